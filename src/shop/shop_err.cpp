/*
 * Shows the shop's message popup and the animated hint that teaches merging. RaiseShopErr replaces
 * the popup on screen and sets its message number; timers then carry it from a growing plate
 * through a hold to a fade, which a click or the shop's closing can bring on sooner.
 * CreateMergeHint ties the hint to an offer and an item, and the hint loops through pointing at
 * the offer, dragging a ghost picture to the item and resting there. It removes itself once the
 * item is gone or the game object marks the hint as shown. The pictures are painted in code and
 * defined on first use.
 */
#include "shop/shop_err.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/input_flags.h"
#include "core/item_mgmt.h"
#include "core/localisation.h"
#include "core/names.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "shop/capsule_prize.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"

namespace glorp {

GLORP_REGISTER(ShopErr)
GLORP_REGISTER(ShopMergeTut)

namespace {

constexpr const char* kGroup = "TxGrp_GUI_General";
constexpr int kPlateW = 460, kPlateH = 170;
// Taken off the whole width, so centred text keeps about 17.5 free on each side.
constexpr double kTextMargin = 35;
constexpr int kTextFont = 3;  // the large layout's body text
constexpr int kHintOutline = rgb(255, 0, 255);
constexpr double kItemPicture = 96;  // the width of a standard item picture

// ---- pictures ----

// The plate: white and greys under an ink rim, so a tint colours it and the black text
// reads on every tint.
void paintPlate(Canvas& c, int) {
  // The margin leaves room around the plate for the rim: of 460 by 170, the face takes 436 by 146.
  const double m = 12, w = c.width() - 2 * m, h = c.height() - 2 * m;
  // Shapes drawn inside the callback have to add dx and dy, the shift that layered() passes in.
  // The stroke after it goes straight onto the canvas and needs none.
  art::layered(c, m, m, m + w, m + h, h, art::Look{}, [&](Canvas& L, double dx, double dy) {
    L.fillRoundRectVertical(m + dx, m + dy, w, h, 28, kWhite, rgb(226, 226, 232));
    L.fillRoundRect(m + dx + 6, m + dy + h - 14, w - 12, 8, 4, rgb(206, 206, 214));
  });
  c.strokeRoundRect(m + 4, m + 4, w - 8, h - 14, 24, 2.5, rgb(196, 196, 206), 0.9);
}

// A gloved hand in the cursor's colours; `open` points a finger, otherwise it grips.
// `frame` nudges the outline a little so the hint wobbles like the rest of the screen.
void paintHand(Canvas& c, bool pointing, int frame) {
  const int skin = rgb(255, 236, 214), crease = rgb(214, 186, 168);
  // Frames 0, 1 and 2 give a nudge of -0.8, 0 and 0.8. The coordinates below are written for an
  // 80-pixel picture, and s scales them to the real width.
  const double j = (frame % 3 - 1) * 0.8, s = c.width() / 80.0;
  art::Look look;
  look.outlineWidth = 3.5 * s;
  art::layered(c, 4, 4, c.width() - 4, c.height() - 4, c.width(), look, [&](Canvas& L, double dx, double dy) {
    auto rr = [&](double x, double y, double w, double h, double r) {
      L.fillRoundRect((x + j) * s + dx, (y - j * 0.5) * s + dy, w * s, h * s, r * s, skin);
    };
    rr(18, 38, 44, 32, 13);  // palm
    if (pointing) {
      rr(24, 6, 14, 42, 7);  // the finger, its tip at the top
      // Three folded fingers beside the pointing one, at x 37, 45.5 and 54, each 1.5 higher than
      // the one before.
      for (int i = 0; i < 3; ++i) rr(37 + i * 8.5, 30 - i * 1.5, 10, 18, 5);
    } else {
      for (int i = 0; i < 4; ++i) rr(19 + i * 10.5, 28, 10, 16, 5);
    }
    rr(8, 42, 16, 12, 6);  // thumb
  });
  const double j2 = j * s;
  if (pointing) {
    c.line(41 * s + j2, 36 * s, 41 * s + j2, 44 * s, 1.6 * s, crease);
    c.line(50 * s + j2, 35 * s, 50 * s + j2, 43 * s, 1.6 * s, crease);
  } else {
    // Starts at 1 because a crease marks the left edge of a finger that has a neighbour before it:
    // x 29.5, 40 and 50.5.
    for (int i = 1; i < 4; ++i) c.line((19 + i * 10.5) * s + j2, 31 * s, (19 + i * 10.5) * s + j2, 41 * s, 1.6 * s, crease);
  }
}

SpriteId plateSprite() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_ShopErrPlate", kPlateW, kPlateH, 1, kGroup, 0),
                                          paintPlate);
  return id;
}

// The pointing hand's fingertip is its hot spot; three wobble frames, picked by JitterFrame.
SpriteId idleHandSprite() {
  // The finger is painted from x 24 with a width of 14, so its middle is 31, and its top is at 6.
  // The origin has to move with those numbers, or the hand would point beside its target.
  static const SpriteId id = defineSprite({.name = "spr_ShopTutHand",
                                           .width = 80,
                                           .height = 80,
                                           .xorigin = 31,
                                           .yorigin = 8,
                                           .frames = 3,
                                           .speed = 0,
                                           .group = kGroup},
                                          [](Canvas& c, int f) { paintHand(c, true, f); });
  return id;
}

SpriteId grabHandSprite() {
  static const SpriteId id =
      defineSprite(centredSpriteDef("spr_ShopTutGrab", 80, 80, 1, kGroup, 0), [](Canvas& c, int) {
        // Frame 1 has no nudge, which suits a picture with a single frame.
        paintHand(c, false, 1);
      });
  return id;
}

const ItemMGMTRecord* items() { return rt().first<ItemMGMTRecord>(); }

// Takes colour and opacity from the pen, so the caller sets both first.
void outlineBox(Gfx& g, double l, double t, double r, double b) {
  const double w = 4;
  g.line(l, t, r, t, w);
  g.line(r, t, r, b, w);
  g.line(r, b, l, b, w);
  g.line(l, b, l, t, w);
}

}  // namespace

// ---------------------------------------------------------------- the popup

int ShopErr::holdFor(double msgCase) {
  // Frames at full strength, before the fade. A number without its own case gets 130.
  if (msgCase == 12) return 180;
  if (msgCase == 6 || msgCase == 11 || msgCase == 13) return 230;
  return 130;
}

std::string ShopErr::textFor(double msgCase) {
  const std::string br = "\n";
  if (msgCase == 1) {
    const GAME* g = game();
    return Text("shoperror1", br, KeyNameInText(g ? g->KBind_SellItem : 2));
  }
  if (msgCase == 4) return Text("shoperror4");
  // These numbers build their text key directly: 9 reads "shoperror9". A new message in this style
  // needs its number in the list, or the popup shows an empty plate.
  for (int n : {6, 7, 8, 9, 10, 11, 12})
    if (msgCase == n) return Text("shoperror" + std::to_string(n), br);
  if (msgCase == 13) {
    // The text belongs to a button on screen. If that button has gone, the result is empty and
    // onDraw stops after the plate.
    Entity* info = firstNamed(named::UnlockCosmeticInfoBtn);
    return info ? getTextNamed(*info, named::UnlockCosmeticInfoBtn_CosmeticUnlockInstructions) : "";
  }
  if (msgCase == 14) return Text("saveExistsWhenPressingTutorialError", br);
  return "";
}

// Follows the plate's final width, not its pop-in size, so line breaks hold still while it grows.
// A plate scale of 1.51 gives 460 * 1.51 - 35 = 659.6.
double ShopErr::wrapWidth() const { return rt().gfx().spriteWidth(sprite) * PlateXScale - kTextMargin; }

void ShopErr::onCreate() {
  sprite = plateSprite();
  imageSpeed = 0;
  OFEXScale = OFEYScale = 0;
  xscale = yscale = 0;
  alpha = 1;
  // The hold depends on OFMsg, which RaiseShopErr sets only after creation, so choosing its length
  // waits one frame.
  setTimer(kStartHold, 1);
  // Keeps the release that raised the popup from also dismissing it in onStep.
  setTimer(kClickGuard, kClickGuardFrames);
  Part_Impact(PartAmt(20), x, y);
}

void ShopErr::onTimer(int n) {
  switch (n) {
    case kStartHold:
      setTimer(kHold, holdFor(OFMsg));
      break;
    case kHold:
      setTimer(kFade, kFadeFrames);
      break;
    case kFade:
      destroy();  // the fade has already taken it to nothing
      break;
    default:
      break;
  }
}

void ShopErr::onStep() {
  const double pop = std::min(1.0, OFEXScale + 1.0 / kPopInFrames);
  // Repeated additions may end a hair away from 1, so the last step snaps to exactly full size.
  OFEXScale = OFEYScale = approxEq(pop, 1) ? 1 : pop;
  // Its box is the plate as drawn.
  xscale = OFEXScale * PlateXScale;
  yscale = OFEYScale * PlateYScale;
  if (timerRunning(kFade)) alpha -= 1.0 / kFadeFrames;
  // A shop popup does not outlive the shop.
  if (const ItemMGMTRecord* im = items(); im && im->InItemSeq == 0) alpha -= 0.1;
  // Fading can end here or in the kFade timer, whichever comes first.
  if (alpha <= kEpsilon) {
    destroy();
    return;
  }
  // A click does not remove the popup at once: it cuts the hold to one frame, and the normal fade
  // follows. ForceKill lets this happen once, so further clicks cannot restart the hold.
  if (B_PressRelease == 1 && ForceKill == 0 && !timerRunning(kClickGuard) && !timerRunning(kFade)) {
    ForceKill = 1;
    setTimer(kHold, 1);
  }
}

void ShopErr::onDraw() {
  Gfx& g = rt().gfx();
  const double a = std::clamp(alpha, 0.0, 1.0);
  g.spriteExt(sprite, 0, x, y, OFEXScale * PlateXScale, OFEYScale * PlateYScale, 0, ShopErrColor, a);
  const std::string s = textFor(OFMsg);
  if (s.empty()) return;
  g.setFont(kTextFont);
  g.setColour(kBlack);
  g.setAlpha(a);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // The text grows with the pop-in alone. The plate scales are left out so that a wider plate does
  // not stretch the letters.
  g.textExtTransformed(x, y, s, g.lineHeight(), wrapWidth(), OFEXScale, OFEYScale, 0);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setAlpha(1);
}

void ShopErr::reflect(FieldVisitor& v) {
  v.field("OFMsg", OFMsg);
  v.field("ShopErrColor", ShopErrColor);
  v.field("OFEXScale", OFEXScale);
  v.field("OFEYScale", OFEYScale);
  v.field("ForceKill", ForceKill);
  v.field("PlateXScale", PlateXScale);
  v.field("PlateYScale", PlateYScale);
}

ShopErr& RaiseShopErr(double msgCase, double x, double y, ShopErrLayer layer) {
  // Done before the new popup exists, so the sweep cannot catch it, and two messages never
  // overlap.
  for (Entity* e : rt().all(ShopErr::classInfo())) e->destroy();
  // A menu screen's popup stands just in front of its buttons: behind them, the one just
  // pressed would hide the text.
  ShopErr* p = layer == ShopErrLayer::UnderCursor
                   ? rt().create<ShopErr>(x, y, "UnderCursor")
                   : rt().createAtDepth<ShopErr>(x, y, rt().layerDepth("Buttons") - 1);
  p->OFMsg = msgCase;
  return *p;
}

// ---------------------------------------------------------------- the merge hint

bool ShopMergeTut::heldBack() {
  return rt().exists<DndMGMT>() || rt().exists<IOCDnd>() || rt().exists<CapIOCDnd>() ||
         existsNamed(named::CafeDoorSlider) || existsNamed(named::CafeMGMT);
}

void ShopMergeTut::onCreate() {
  sprite = kNoSprite;
  ShopTutState = 0;
  ShopTutAlp = 0;
  AnimCoords1X = AnimCoords1Y = 0;
  // The first round is quicker: 25 and 20 steps of waiting here, against the 75 and 30 that rest()
  // sets for later rounds.
  Anim1Timer = 25;
  Anim2Timer = 20;
  setTimer(kStartDrag, kRestartFrames);
}

// Leaves ShopTutState alone, so callers set it to 0 themselves. It also restarts the wait for the
// next drag.
void ShopMergeTut::rest() {
  ShopTutAlp = 0;
  AnimCoords1X = AnimCoords1Y = 0;
  Anim1Timer = 75;
  Anim2Timer = 30;
  setTimer(kStartDrag, kRestartFrames);
}

void ShopMergeTut::onTimer(int n) {
  // The ghost starts from the offer's stored position, which CreateMergeHint fills in after
  // creation and before this timer can fire.
  if (n != kStartDrag) return;
  ShopTutState = 1;
  AnimCoords1X = TutIOCX;
  AnimCoords1Y = TutIOCY;
}

void ShopMergeTut::onStep() {
  const GAME* g = game();
  Entity* target = rt().find(TutItemInst);
  if (!target || (g && g->U_ShopTutShown != 0)) {
    destroy();
    return;
  }
  const bool held = heldBack();
  // Repeated on each step while held back, so the hint stays invisible and its full wait begins
  // when the obstacle is gone.
  if (held) {
    ShopTutState = 0;
    rest();
  }
  if (ShopTutState == 0) {
    // Reaches 0.6 after 12 steps. The other two states leave the opacity as it is.
    if (!held) ShopTutAlp = std::min(0.6, ShopTutAlp + 0.05);
  } else if (ShopTutState == 1) {
    if (pointDistance(AnimCoords1X, AnimCoords1Y, target->x, target->y) >= 4) {
      // Covers a tenth of the remaining way per step: 300 away moves 30, then 27. That alone would
      // never quite arrive, so under 4 the ghost snaps to the item and the wait begins.
      AnimCoords1X += (target->x - AnimCoords1X) / 10;
      AnimCoords1Y += (target->y - AnimCoords1Y) / 10;
    } else {
      AnimCoords1X = target->x;
      AnimCoords1Y = target->y;
      Anim1Timer -= 1;
      if (Anim1Timer <= 0) {
        Part_ColFireworks(*target, PartAmt(30), art::pal::kYellow);
        ShopTutState = 2;
      }
    }
  } else if (ShopTutState == 2) {
    Anim2Timer -= 1;
    if (Anim2Timer <= 0) {
      ShopTutState = 0;
      // A wait that is already running is not started over.
      if (!timerRunning(kStartDrag)) rest();
    }
  }
}

void ShopMergeTut::onDraw() {
  if (ShopTutAlp <= 0) return;
  Gfx& g = rt().gfx();
  Entity* target = rt().find(TutItemInst);
  const double a = ShopTutAlp;
  const int jitter = std::clamp(static_cast<int>(JitterFrame), 0, 2);
  g.setColour(kHintOutline);
  g.setAlpha(a);
  if (ShopTutState == 0) {
    // Looked up on each draw because the offer may vanish. The box then goes, while the hand keeps
    // to the stored position.
    if (Entity* offer = rt().find(TutIOCInst)) {
      const Box b = rt().bbox(*offer);
      outlineBox(g, b.left - 10, b.top - 10, b.right + 10, b.bottom + 10);
    }
    g.spriteExt(idleHandSprite(), jitter, TutIOCX, TutIOCY, 1, 1, 0, kWhite, a);
  } else if (ShopTutState == 1) {
    if (target && target->sprite != kNoSprite)
      g.spriteExt(target->sprite, 0, AnimCoords1X, AnimCoords1Y, 1, 1, 0, kWhite, a);
    // 96 / 2 + 10 = 58, a box 116 wide around the ghost. It assumes the standard picture size,
    // whatever the item's own sprite measures.
    const double half = std::round(kItemPicture / 2) + 10;
    outlineBox(g, AnimCoords1X - half, AnimCoords1Y - half, AnimCoords1X + half, AnimCoords1Y + half);
    g.spriteExt(grabHandSprite(), 0, AnimCoords1X, AnimCoords1Y, 1, 1, 0, kWhite, a);
  } else if (ShopTutState == 2 && target) {
    g.spriteExt(idleHandSprite(), jitter, target->x, target->y, 1, 1, 0, kWhite, a);
  }
  g.setAlpha(1);
}

void ShopMergeTut::reflect(FieldVisitor& v) {
  v.field("TutIOCX", TutIOCX);
  v.field("TutIOCY", TutIOCY);
  v.field("TutIOCInst", TutIOCInst);
  v.field("TutItemInst", TutItemInst);
  v.field("ShopTutState", ShopTutState);
  v.field("ShopTutAlp", ShopTutAlp);
  v.field("AnimCoords1X", AnimCoords1X);
  v.field("AnimCoords1Y", AnimCoords1Y);
  v.field("Anim1Timer", Anim1Timer);
  v.field("Anim2Timer", Anim2Timer);
}

bool mergeHintWanted() {
  // Without a game object the answer is no. The last test keeps a second hint from joining one
  // that is still running.
  const GAME* g = game();
  return g && g->U_ShopTutShown == 0 && !rt().exists<ShopMergeTut>();
}

ShopMergeTut& CreateMergeHint(Entity& offer, Id item) {
  auto* h = rt().create<ShopMergeTut>(offer.x, offer.y, "UnderCursor");
  h->TutIOCX = offer.x;
  h->TutIOCY = offer.y;
  // Ids are kept rather than pointers, so a destroyed offer or item is simply not found later. If
  // the item cannot be found, the hint's first step removes it.
  h->TutIOCInst = offer.id();
  h->TutItemInst = item;
  return *h;
}

}  // namespace glorp
