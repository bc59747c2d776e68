#include "core/cursor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/board_util.h"
#include "board/jumble.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "cafe/cafe.h"
#include "core/autosave.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/supervisors.h"
#include "perks/enchantments.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/synth/synth.h"
#include "platform/world.h"
#include "shop/item_drag.h"
#include "shop/offer_cells.h"

namespace glorp {

GLORP_REGISTER(Interactable)
GLORP_REGISTER(Cursor)

const Describable* describerOf(const Entity& e) { return dynamic_cast<const Describable*>(&e); }

namespace {

constexpr double kParkX = -1000, kParkY = -1000;

bool gTouchScreen = false;
SellItemRoutine gSell;

// ---- fields of classes the shell knows only by name ----

ItemParent* itemAtCursor(double x, double y) {
  Entity* e = rt().instanceAt(ItemParent::classInfo(), x, y);
  return e ? e->as<ItemParent>() : nullptr;
}

// The thing's own description, when it gives one.
bool answers(const Entity& e, Tooltip& out) {
  const Describable* d = describerOf(e);
  return d && d->describe(out);
}

bool runLost() {
  const LvlMGMT* l = lvl();
  return l && l->GameOver != 0;
}
bool runOver() {
  const LvlMGMT* l = lvl();
  return l && (l->GameOver != 0 || l->GameWin != 0);
}

bool ballInPlay() { return GameMode == 1; }

bool isEvil(const ItemParent& item, const ItemMGMT& im) { return im.isEvil(item.MyItemID); }

// ---- looks, drawn by our own painters ----

struct Look {
  SpriteId sprite;
  bool animated;
};

void paintArrow(Canvas& c, int fill) {
  const std::vector<double> arrow = {4, 3, 4, 34, 12, 27, 18, 40, 24, 37, 18, 25, 29, 25};
  c.fillPolygon(arrow, fill);
  c.outlineSilhouette(2.5, rgb(30, 18, 48));
}

void paintHand(Canvas& c, bool pointing, bool closed) {
  const int skin = rgb(255, 236, 214), line = rgb(30, 18, 48);
  c.fillRoundRect(9, 20, 26, 20, 8, skin);
  if (pointing) {
    c.fillRoundRect(12, 2, 9, 26, 4.5, skin);
    for (int i = 0; i < 3; ++i) c.fillRoundRect(21 + i * 5, 16 - i, 6, 12, 3, skin);
  } else if (!closed) {
    for (int i = 0; i < 4; ++i) c.fillRoundRect(10 + i * 6.5, 6 + (i == 0 || i == 3 ? 4 : 0), 6, 20, 3, skin);
  } else {
    for (int i = 0; i < 4; ++i) c.fillRoundRect(10 + i * 6.5, 16, 6, 10, 3, skin);
  }
  c.fillRoundRect(3, 22, 10, 8, 4, skin);  // thumb
  c.outlineSilhouette(2.5, line);
}

// (ox, oy) is the hot spot: the arrow's tip, the finger's tip, or the centre.
SpriteId lookSprite(const char* name, int frames, double ox, double oy, void (*paint)(Canvas&, int)) {
  SpriteId s = Sprites::find(name);
  if (s != kNoSprite) return s;
  SpriteDef d;
  d.name = name;
  d.width = d.height = 44;
  d.xorigin = ox;
  d.yorigin = oy;
  d.frames = frames;
  d.speed = frames > 1 ? 0.15 : 0;
  d.group = "TxGrp_GUI_General";
  d.paint = paint;
  return Sprites::add(std::move(d));
}

const Look& lookFor(int state) {
  static const Look looks[6] = {
      {lookSprite("spr_Cursor", 1, 4, 3, [](Canvas& c, int) { paintArrow(c, rgb(255, 255, 255)); }), true},
      {lookSprite("spr_CursorPoint", 1, 16, 3, [](Canvas& c, int) { paintHand(c, true, false); }), true},
      {lookSprite("spr_CursorGrab", 1, 22, 26, [](Canvas& c, int) { paintHand(c, false, true); }), true},
      {lookSprite("spr_CursorAim", 2, 22, 22,
                  [](Canvas& c, int f) {
                    const int col = f == 0 ? rgb(255, 255, 255) : rgb(255, 240, 150);
                    c.strokeCircle(22, 22, 12, 3, col);
                    c.line(22, 2, 22, 14, 3, col);
                    c.line(22, 30, 22, 42, 3, col);
                    c.line(2, 22, 14, 22, 3, col);
                    c.line(30, 22, 42, 22, 3, col);
                    c.fillCircle(22, 22, 2.5, col);
                    c.outlineSilhouette(1.5, rgb(30, 18, 48));
                  }),
       true},
      {lookSprite("spr_CursorJumble", 2, 4, 3,
                  [](Canvas& c, int f) {
                    paintArrow(c, rgb(255, 255, 255));
                    const double a = f * 0.8;
                    for (int i = 0; i < 3; ++i) {
                      const double t = a + i * 2.094;
                      c.fillCircle(32 + 7 * std::cos(t), 32 + 7 * std::sin(t), 3.5,
                                   i == 0   ? rgb(255, 120, 120)
                                   : i == 1 ? rgb(120, 220, 255)
                                            : rgb(255, 230, 90));
                    }
                  }),
       true},
      {lookSprite("spr_CursorClaw", 2, 22, 22, [](Canvas& c, int f) { paintHand(c, false, f == 1); }), false},
  };
  return looks[std::clamp(state, 0, 5)];
}

SoundId defineUiSound(const char* name, void (*make)(synth::Buffer&)) {
  SoundId s = Audio::find(name);
  if (s != kNoSound) return s;
  SoundDef d;
  d.name = name;
  d.synth = [make] {
    synth::Buffer b;
    make(b);
    synth::normalize(b, 0.6);
    return synth::toPcm(b);
  };
  return Audio::define(std::move(d));
}

}  // namespace

// ---- shared sounds ----

SoundId uiPressSound() {
  static SoundId s = defineUiSound("snd_BtnPress", [](synth::Buffer& b) {
    synth::Tone t;
    t.wave = synth::Wave::Triangle;
    t.freq = 660;
    t.freqEnd = 990;
    t.held = 0.05;
    t.env = {0.002, 0.05, 0.3, 0.06};
    synth::add(b, t, 0);
  });
  return s;
}

SoundId uiHoverSound() {
  static SoundId s = defineUiSound("snd_BtnHover", [](synth::Buffer& b) {
    synth::Tone t;
    t.wave = synth::Wave::Sine;
    t.freq = 1240;
    t.held = 0.02;
    t.env = {0.002, 0.03, 0.2, 0.03};
    synth::add(b, t, 0);
  });
  return s;
}

SoundId quackSound() {
  static SoundId s = defineUiSound("snd_Quack", [](synth::Buffer& b) {
    synth::Tone t;
    t.wave = synth::Wave::Saw;
    t.freq = 520;
    t.freqEnd = 300;
    t.held = 0.12;
    t.env = {0.004, 0.05, 0.7, 0.05};
    t.filter = {synth::Filter::Type::BandPass, 1400, 900, 2.5};
    synth::add(b, t, 0);
    t.freq = 480;
    t.freqEnd = 260;
    synth::add(b, t, 0.14);
  });
  return s;
}
[[maybe_unused]] const bool kUiSounds = (uiPressSound(), uiHoverSound(), quackSound(), true);

// ---- routines ----

Entity* hoverTargetAt(double x, double y) {
  if (Entity* e = rt().instanceAt(Interactable::classInfo(), x, y)) return e;
  return rt().instanceAt(ParWall::classInfo(), x, y);
}

void cursor_moveOffScreenOnMobiles() {
  if (!gTouchScreen) return;
  for (Entity* e : rt().all(Cursor::classInfo())) {
    auto* c = static_cast<Cursor*>(e);
    if (!c->alive()) continue;
    logLine("Moving cursor offscreen to avoid unnecessary UI highlights");
    c->moveMouseOffScreen = true;
    c->x = kParkX;
    c->y = kParkY;
  }
}

bool usingTouchScreen() { return gTouchScreen; }
void setUsingTouchScreen(bool on) { gTouchScreen = on; }
void setSellItemRoutine(SellItemRoutine r) { gSell = std::move(r); }

// ---- the cursor ----

void Cursor::onCreate() {
  persistent = true;
  rt().input().pointerHidden = true;
  CursState = 0;
  moveMouseOffScreen = false;
  applyLook();
}

void Cursor::onBeginStep() {
  const Input& in = rt().input();
  if (in.touchDown(0)) gTouchScreen = true;
  if (moveMouseOffScreen) {
    x = kParkX;
    y = kParkY;
  } else if (in.touchDown(0)) {
    x = in.touchX(0);
    y = in.touchY(0);
  } else {
    x = in.mouseX();
    y = in.mouseY();
  }
}

void Cursor::onRoomStart() { cursor_moveOffScreenOnMobiles(); }

void Cursor::applyLook() {
  const int state = static_cast<int>(CursState);
  if (state == 6) {
    imageSpeed = 0;
    return;
  }
  if (state < 0) {
    sprite = kNoSprite;
    return;
  }
  const Look& look = lookFor(state);
  if (sprite != look.sprite) imageIndex = 0;
  sprite = look.sprite;
  imageSpeed = look.animated ? 1 : 0;
}

void Cursor::updateLooks() {
  if (runLost() && RestartReady != 1) return;
  if (Entity* e = hoverTargetAt(x, y); e && !rt().exists<DndMGMT>()) {
    if (!e->isA<ParWall>() && e->visible) {
      CursState = 1;
      if (PauseGame == 0 && e->isA<JumbleBtn>() && (TutSeq == -1 || TutSeq >= 22)) CursState = 4;
    }
  }
  if (const GlorpLauncher* launcher = rt().first<GlorpLauncher>())
    if (B_AimKeyDown == 1 && !ballInPlay() && launcher->CanFire != 0 && launcher->visible) CursState = 3;
}

void Cursor::sellKey(ItemParent& item) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || B_SellItemKeyPressed != 1 || im->PostSellDel != 0 || ballInPlay() || rt().exists<DndMGMT>())
    return;
  if (isEvil(item, *im)) {
    static const std::vector<double> pitches = {0.9, 1.0, 1.1};
    rt().audio().play(quackSound(), 1, false, 1, rt().cosmeticRng().choose(pitches));
    return;
  }
  // Without a way to sell, a request would only hide the descriptions.
  if (!gSell) return;
  gSell(item, static_cast<int>(item.WhatSlot));
}

void Cursor::updateDescriptions() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  PerkMGMT* pm = rt().first<PerkMGMT>();
  // Held items are described whether or not perks exist yet in this room.
  if (!im) return;
  if (runOver()) {
    im->DrawItemName.clear();
    im->DrawTrigger.clear();
    im->DrawDesc.clear();
    im->DrawDescX = im->DrawDescY = im->DrawType = im->DrawTier = -1;
    im->DescAlp = 0;
    if (!pm) return;
    // The perk panel rests at 0, not -1.
    pm->DrawPerkPrev = pm->DescAlp = 0;
    pm->DescTar = 0;
    pm->DrawPerkName.clear();
    pm->DrawDesc.clear();
    pm->DrawAltDescVal = pm->DrawTier = pm->DrawType = pm->DrawDescX = pm->DrawDescY = 0;
    return;
  }

  im->DrawItemName.clear();
  im->DrawTrigger.clear();
  im->DrawDesc.clear();
  im->DrawDescX = im->DrawDescY = im->DrawType = im->DrawTier = -1;

  const bool offerDragged = rt().exists<IOCDnd>();
  ItemParent* owned = nullptr;
  Entity* offer = nullptr;
  if (ItemParent* item = itemAtCursor(x, y); item && !offerDragged) {
    im->DescAlp = std::min(1.0, im->DescAlp + 0.1);
    sellKey(*item);
    if (im->SelectItem == kNone) owned = item;
  }

  if (pm) pm->DescAlp = std::max(0.0, pm->DescAlp - 0.1);
  if (pm && CursState != 2 && SelectI == kNone && !offerDragged) {
    Tooltip tip;
    if (Entity* perk = rt().instanceAt(ParPerk::classInfo(), x, y); perk && answers(*perk, tip)) {
      pm->DrawPerkPrev = 1;
      pm->DescAlp = std::min(1.0, pm->DescAlp + 0.2);
      pm->DescTar = perk->id();
      pm->DrawPerkName = tip.name;
      pm->DrawAltDescVal = tip.altValue;
      pm->DrawDesc = tip.text;
      pm->DrawTier = tip.tier;
      pm->DrawType = tip.type;
      pm->DrawDescX = x;
      pm->DrawDescY = y;
    }
  }

  const ClassInfo* cells[] = {&ItemOfferCell::classInfo(), &ItemOfferCellBM::classInfo(),
                              &ItemOfferCellCafe::classInfo()};
  if (!owned && !inputBlocked() && rt().instanceAt(ItemOfferCell::classInfo(), x, y)) {
    im->DescAlp = std::min(1.0, im->DescAlp + 0.1);
    const IOCDnd* drag = rt().first<IOCDnd>();
    for (const ClassInfo* kind : cells) {
      // The shop cell class is the base of the other two: match the exact kind.
      Entity* here = nullptr;
      for (Entity* e : rt().instancesAt(*kind, x, y))
        if (&e->cls() == kind) here = e;
      if (!here) continue;
      if (drag) {
        Entity* best = nullptr;
        double bd = 0;
        for (Entity* e : rt().all(*kind)) {
          if (&e->cls() != kind || !e->alive()) continue;
          const double d = pointDistance(drag->x, drag->y, e->x, e->y);
          if (!best || d < bd) best = e, bd = d;
        }
        offer = best;
      } else {
        offer = here;
      }
    }
  }

  // An owned item's panel sits below right of the pointer, an offer's at it.
  Entity* target = owned ? owned : offer;
  Tooltip tip;
  if (target && answers(*target, tip)) {
    im->DescTar = target->id();
    im->DrawItemName = tip.name;
    im->DrawTrigger = tip.trigger;
    im->DrawType = tip.type;
    im->DrawTier = tip.tier;
    im->DrawDesc = tip.text;
    im->DrawDescX = owned ? x + 32 : x;
    im->DrawDescY = owned ? y + 30 : y;
  } else {
    im->DescAlp = 0;
  }
}

void Cursor::updateGemTooltip() {
  if (!rt().exists<SV11Manager>()) return;
  SV11DrawEnchDesc* tip = rt().first<SV11DrawEnchDesc>();
  if (tip) tip->reset();
  if (!rt().exists<ParEnchant>() || !rt().exists<ParPeg>() || runOver()) return;
  auto* ench = static_cast<ParEnchant*>(rt().instanceAt(ParEnchant::classInfo(), x, y));
  if (!ench) return;
  const double k = ench->MyEnchantID;
  // A kind number names no entity, so nothing acts on this press.
  CursTar = static_cast<Id>(k);
  CursState = 1;
  applyLook();
  Tooltip said;
  if (!tip || !ench->describe(said)) return;
  tip->DrawDescBool = true;
  tip->DescTar = k;
  tip->DrawEnchName = said.name;
  tip->DrawDesc = said.text;
  tip->DrawDTEnchType = said.type;
  tip->DrawDescX = x;
  tip->DrawDescY = y;
}

void Cursor::updateDrag() {
  if (rt().exists<ParGlorp>() || rt().exists<FakePegPar>() || ballInPlay()) SelectI = kNone;
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!ballInPlay() && !inputBlocked() && im) {
    ItemParent* item = itemAtCursor(x, y);
    if (item && B_Press == 1 && !isEvil(*item, *im) && !rt().exists<FakePegPar>() &&
        !rt().exists<AutoSaver>())
      SelectI = item->id();
  }
  Entity* picked = SelectI == kNone ? nullptr : rt().find(SelectI);
  auto* item = picked ? picked->as<ItemParent>() : nullptr;
  if (!item) return;
  item->x = x;
  item->y = y;
  item->setDepth(depth() + 2);
  DndMGMT* dnd = rt().first<DndMGMT>();
  if (dnd) dnd->DndTime += 1;
  if (Entity* plate = rt().find(item->MyItemBacker)) {
    plate->x = x;
    plate->y = y;
    if (dnd) {
      plate->alpha = (1 + std::sin(2 * synth::kPi * dnd->DndTime / 100)) / 2;
      plate->imageIndex = 2;
    }
  }
  CursState = 2;
  if (!dnd) {
    auto* d = rt().create<DndMGMT>(0, 0, "GAME");
    d->StoreSelI = SelectI;
    d->OldSlot = item->WhatSlot;
  }
}

void Cursor::onStep() {
  updateLooks();
  applyLook();
  CursTar = kNone;
  if (Entity* e = hoverTargetAt(x, y)) CursTar = e->id();
  updateDescriptions();
  updateGemTooltip();
  CursState = 0;
  updateDrag();
}

void Cursor::onEndStep() {
  if (!ballInPlay() && SelectI != kNone && B_PressRelease == 1) SelectI = kNone;
  if (B_PressDown == 1) moveMouseOffScreen = false;
}

void Cursor::onDrawGui() {
  // The platform pointer is hidden; ours shows the look instead.
  if (moveMouseOffScreen || sprite == kNoSprite || x <= kParkX) return;
  const Input& in = rt().input();
  const double gx = in.touchDown(0) ? x : in.guiX(), gy = in.touchDown(0) ? y : in.guiY();
  rt().gfx().sprite(sprite, imageIndex, gx, gy);
}

void Cursor::reflect(FieldVisitor& v) {
  v.field("CursState", CursState);
  v.field("moveMouseOffScreen", moveMouseOffScreen);
}

}  // namespace glorp
