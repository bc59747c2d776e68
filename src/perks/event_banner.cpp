/*
 * Announces a round's event, waits for the click and then puts the event on the board. EventPrompt
 * slides in, builds its rockets and its picture a frame after creation, and turns a click into its
 * own destruction, whose handler lays the enchantments or creates the final boss. The rockets and
 * the picture keep no pointer to the banner: they look up the first EventPrompt as they update and
 * destroy themselves when there is none. The picture also writes the tooltip's place and opacity
 * into the banner, which draws it in the GUI pass.
 */
#include "perks/event_banner.h"

#include <algorithm>
#include <cmath>

#include "board/board_art.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/tooltip.h"
#include "perks/enchantments.h"
#include "perks/event_art.h"
#include "perks/event_mgmt.h"
#include "perks/event_sounds.h"
#include "perks/final_bosses.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Rows go by event type. Special and boss events read column 0 alone; for a final boss the column
// is its number, so boss 2 gets 13260.
constexpr int kNameColour[3][4] = {{13390336, 0, 0, 0}, {128, 0, 0, 0}, {0, 6784, 13260, 255}};
constexpr int kTipColour[3] = {1759743, 11777023, 16757721};
constexpr double kPreviewDy[3] = {kEvPreviewDy, kEvPreviewDy, kFinalThumbDy};
constexpr double kPreviewDx = -22;

EventPrompt* banner() { return rt().first<EventPrompt>(); }

// Type 2 reads the boss table too, since the final bosses are rows of it.
EventTable tableOf(const EventPrompt& b) { return b.EvPromptType == 0 ? EventTable::Special : EventTable::Boss; }

Entity* pointer() { return rt().first<CursorRecord>(); }

// The peg standing on the cell, if any.
ParPeg* pegOnCell(const GridCell& cell) {
  for (Entity* e : rt().instancesAt(ParPeg::classInfo(), cell.x, cell.y, Precision::BoundingBox))
    if (e->alive()) return static_cast<ParPeg*>(e);
  return nullptr;
}

// Looks for the instance and not just a stored id, so a peg whose enchantment has since gone
// counts as free.
bool enchanted(const ParPeg& p) { return rt().exists(p.MyEnchInst); }

int pegsOnBoard() {
  int n = 0;
  rt().forEach<ParPeg>([&](ParPeg& p) { n += p.PegDead ? 0 : 1; });
  return n;
}

// Lays the kind on the peg, hidden until its bolt arrives from above the board.
void enchantThroughBolt(ParPeg& peg, double kind, bool boss) {
  EnchantPeg(peg, kind, false);
  // Without a bound enchantment a bolt would have nothing to reveal and would only hold
  // the launcher.
  if (!enchanted(peg)) return;
  Rng& r = rt().rng();
  const double x = static_cast<double>(r.irandomRange(524, 1380));
  const double y = static_cast<double>(r.irandomRange(-150, 0));
  auto* bolt = rt().create<EnchanterBolt>(x, y, "Prompts");
  bolt->EnchantBoltBoss = boss ? 1 : 0;
  bolt->TargetPeg = peg.id();
}

}  // namespace

// ---- the banner ----

void EventPrompt::onCreate() {
  setTimer(kRockets, 60);
  // The fill-in waits a frame so that the type, kind and boss number a creator assigns after
  // creation are there when it reads them.
  setTimer(kFillIn, 1);
  setTimer(kFlame, 5);
  RocketFire = 1;
  FlameFrame = 0;
  PromptBGAlp = 0;
  if (existsNamed(named::LastShotIndic)) {
    destroyNamed(named::LastShotIndic);
    PostDestroyLS = 1;
  }
  rt().forEach<BoardClearTxt>([](BoardClearTxt& t) { t.visible = false; });
}

void EventPrompt::onTimer(int n) {
  if (n == kRockets) {
    RocketFire = 0;
  } else if (n == kFlame) {
    FlameFrame = std::min(FlameFrame + 1, 9999.0);
    setTimer(kFlame, 5);
  } else if (n == kFillIn) {
    const int type = static_cast<int>(EvPromptType);
    sprite = event_spr::banner(type);
    const double d = depth();
    for (double side : {-1.0, 1.0}) {
      auto* r = rt().createAtDepth<RocketEmitter>(x + side * kRocketDx, y + kRocketDy, d + 1);
      r->Side = side;
    }
    // The picture goes in front of the banner (d - 5), because the banner itself draws the plate
    // behind it. A type outside 0 to 2 takes the first offset instead of reading past the array.
    const double px = x + kPreviewDx, py = y + kPreviewDy[type < 0 || type > 2 ? 0 : type];
    if (type == 2) {
      auto* t = rt().createAtDepth<FBossThumbnail>(px, py, d - 5);
      t->FBossNum = StoreFBossNum;
    } else {
      auto* p = rt().createAtDepth<EvPegPreview>(px, py, d - 5);
      const EnchantMGMT* em = rt().first<EnchantMGMT>();
      const auto k = static_cast<std::size_t>(std::max(0.0, StoreEvPeg));
      const SpriteId look = StoreEvPeg >= 1 && em && k < em->EnchantSpr.size() ? em->EnchantSpr[k] : kNoSprite;
      p->sprite = look != kNoSprite ? look : event_spr::unknownPreview();
      p->imageSpeed = 0;
    }
  }
}

void EventPrompt::onStep() {
  // Each step covers a sixth of the way left, rounded: 500 goes to 510. Near the end 557 gives
  // 557.5 and rounds to 558, where the next third of a pixel is rounded away, so a banner coming
  // from above rests at 558.
  if (timerRunning(kRockets)) y = roundHalfEven(y + (kBannerRestY - y) / 6);
  PromptBGAlp = std::min(PromptBGAlp + 0.05, 0.5);
  imageSpeed = 0;
  imageIndex = CursTar == id() ? 1 : 0;
  // A click counts from the first step on, even while the banner still slides. It only destroys
  // the banner; onDestroy() applies the event, so other code that destroys the banner applies it
  // too.
  if (B_PressRelease == 1 && CursTar == id()) destroy();
}

void EventPrompt::onDestroy() { apply(); }

void EventPrompt::apply() {
  Applied = true;
  Part_SunExplode(*this, PartAmt(50));
  Rng& r = rt().rng();
  // Setting the seed to its current value restarts the generator's sequence, so the shuffle, picks
  // and bolt positions below follow from the seed and not from how many draws came before.
  r.setSeed(r.seed());
  LvlMGMT* l = lvl();
  const int type = static_cast<int>(EvPromptType);
  const EventRow* row = eventRow(tableOf(*this), static_cast<int>(EvRoundType));

  if (type == 2) {
    rt().audio().play(event_snd::bossRoundStart2(), 5, false);
    // Takes the event's id, not StoreFBossNum. An id without a boss creates nothing, and the rest
    // of the routine still runs.
    CreateFinalBoss(static_cast<int>(EvRoundType));
  } else if (row && row->kind >= 1 && l) {
    const double kind = StoreEvPeg;
    const bool boss = type == 1;
    auto cellAt = [&](int n) -> GridCell* {
      if (n < 1 || n >= static_cast<int>(l->GridInst.size())) return nullptr;
      Entity* c = rt().find(l->GridInst[static_cast<std::size_t>(n)]);
      return c ? c->as<GridCell>() : nullptr;
    };
    if (!PreloadedEnchantGrid.empty()) {
      // A restored round lays the event's own kind on the marked cells.
      for (int n = 1; n < static_cast<int>(PreloadedEnchantGrid.size()); ++n) {
        if (PreloadedEnchantGrid[static_cast<std::size_t>(n)] == -1) continue;
        GridCell* c = cellAt(n);
        if (ParPeg* p = c ? pegOnCell(*c) : nullptr) enchantThroughBolt(*p, kind, boss);
      }
    } else if (row->pegs != 0) {
      // Gathers only pegs that carry no enchantment, which EnchantPeg() demands of its callers.
      std::vector<ParPeg*> free;
      for (int n = 1; n < kBoardCells; ++n) {
        if (n >= static_cast<int>(l->Grid.size()) || !(l->Grid[static_cast<std::size_t>(n)] > 0)) continue;
        GridCell* c = cellAt(n);
        if (!c || c->ImEmpty) continue;
        ParPeg* p = pegOnCell(*c);
        if (p && !enchanted(*p)) free.push_back(p);
      }
      if (!free.empty()) r.shuffle(free);
      // The quarter is taken of all living pegs, enchanted ones included: 10 pegs give 2.5 and so
      // 2, 14 give 3.5 and so 4. The count can therefore exceed the free pegs.
      const int count = eventPegCount(row->pegs, pegsOnBoard());
      for (int i = 0; i < count && !free.empty(); ++i) {
        // Laid pegs stay in the list and are passed over by drawing again. This test must come
        // before that redraw loop, which would never end with every peg enchanted: with 3 free
        // pegs and a count of 5, the fourth pass stops here.
        if (std::all_of(free.begin(), free.end(), [](ParPeg* p) { return enchanted(*p); })) break;
        ParPeg* pick = r.choose(free);
        while (enchanted(*pick)) pick = r.choose(free);
        enchantThroughBolt(*pick, kind, boss);
        // A kind that binds nothing would draw the same cell forever: count it as laid.
        if (!enchanted(*pick)) free.erase(std::find(free.begin(), free.end(), pick));
      }
    }
  }

  if (PostDestroyLS == 1 && l) {
    // Under SV3 two lives already count as the last one. The indicator returns only if onCreate()
    // took one away and no bonus restocks remain.
    const bool lastLife = Lives == 1 || (Lives == 2 && modifierInForce(RunModifier::SV3));
    if (lastLife && l->BonusRestocks == 0) {
      seams::ZaruEmote("Angry", 3, false);
      if (Entity* ls = createNamed(named::LastShotIndic, -250, 420, "GAME")) ls->setTimer(0, 80);
    }
  }
  seams::Save_AutoSave(true);
}

void EventPrompt::onDraw() {
  Gfx& g = rt().gfx();
  const int type = std::clamp(static_cast<int>(EvPromptType), 0, 2);
  const EventRow* row = eventRow(tableOf(*this), static_cast<int>(EvRoundType));
  if (row && row->tint >= 0) {
    g.setColour(row->tint);
    g.setAlpha(PromptBGAlp);
    g.rect(606, 272, 1285, 1080);
  }
  g.setAlpha(1);
  if (sprite == kNoSprite) return;
  drawSelf();
  // RocketEmitter draws nothing itself, so its flame is drawn here, over the banner's own look.
  rt().forEach<RocketEmitter>([&](RocketEmitter& r) {
    g.spriteExt(event_spr::rocketFlame(), std::fmod(FlameFrame, 4), r.x, r.y, 1, 1, 0, kWhite, 1);
  });
  const double px = x + kPreviewDx, py = y + kPreviewDy[type];
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setFont(LocalEqualFont(0));
  const int fb = std::clamp(static_cast<int>(StoreFBossNum), 0, 3);
  g.setColour(type == 2 ? kNameColour[2][fb] : kNameColour[type][0]);
  const std::string name = row ? Text(row->nameKey) : std::string();
  g.text(px, py - (type == 2 ? 112 : 86), "\"" + name + "\"");
  const bool previewUp = type == 2 ? rt().exists<FBossThumbnail>() : rt().exists<EvPegPreview>();
  if (type != 2) g.sprite(event_spr::previewBacking(), 0, px, py);
  // The call to click in white, then the hint to point at the picture while it shows.
  // Centred on the plate's dark strip, which the art centres on the banner.
  g.setFont(LocalEqualFont(3));
  g.setColour(kWhite);
  const std::string click = Text("btn_click");
  const double clickRoom = 340, clickW = g.textWidth(click);
  // Shrinks a text wider than 340 to fit and never enlarges one: a width of 425 is scaled by 0.8.
  const double k = clickW > clickRoom ? clickRoom / clickW : 1;
  g.textTransformed(x, type != 2 ? py + 68 : py + 105, click, k, k, 0);
  if (previewUp) {
    g.setFont(LocalEqualFont(7));
    g.setColour(16711680);
    if (type != 2) {
      g.setHAlign(HAlign::Left);
      g.textExt(px + 72, py - 12, Text("hoverdirection", "\n"), 27, 140);
    } else {
      g.setVAlign(VAlign::Top);
      g.textExt(px, py + 128, Text("hoverdirection_finalboss"), 27, 460);
    }
  }
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void EventPrompt::onDrawGui() {
  if (!DrawEvPegDesc) return;
  const int type = std::clamp(static_cast<int>(EvPromptType), 0, 2);
  std::string name, body;
  if (type == 2) {
    const int fb = std::clamp(static_cast<int>(StoreFBossNum), 1, 3);
    name = Text("finalbossevent_name" + std::to_string(fb));
    body = fb == 2 ? Text("finalboss_desc2", 25) : Text("finalboss_desc" + std::to_string(fb));
  } else if (const EnchantMGMT* em = rt().first<EnchantMGMT>(); em && StoreEvPeg >= 1) {
    const auto k = static_cast<std::size_t>(StoreEvPeg);
    if (k < em->Enchant.size()) name = em->Enchant[k];
    if (k < em->EnchantDesc.size()) body = em->EnchantDesc[k];
  }
  // With no manager, or a kind beyond its tables, both strings stay empty and no box is drawn.
  if (name.empty() && body.empty()) return;
  TooltipStyle style;
  style.badges = {event_spr::typeBadge()};
  style.badgeFrame = type;
  DrawTooltip(name, kTipColour[type], body, EvPegDrawDescX, EvPegDrawDescY, 400, event_spr::descBox(type),
              EvPegDescAlp, style);
  rt().gfx().setAlpha(1);
}

void EventPrompt::reflect(FieldVisitor& v) {
  v.field("EvPromptType", EvPromptType);
  v.field("EvRoundType", EvRoundType);
  v.field("StoreEvPeg", StoreEvPeg);
  v.field("StoreFBossNum", StoreFBossNum);
  v.field("PreloadedEnchantGrid", PreloadedEnchantGrid);
  v.field("RocketFire", RocketFire);
  v.field("FlameFrame", FlameFrame);
  v.field("PromptBGAlp", PromptBGAlp);
  v.field("PostDestroyLS", PostDestroyLS);
  v.field("DrawEvPegDesc", DrawEvPegDesc);
  v.field("EvPegDescAlp", EvPegDescAlp);
  v.field("EvPegDrawDescX", EvPegDrawDescX);
  v.field("EvPegDrawDescY", EvPegDrawDescY);
}

// ---- the rockets ----

void RocketEmitter::onCreate() { setTimer(kPuff, 3); }

void RocketEmitter::onBeginStep() {
  EventPrompt* b = banner();
  if (!b) {
    destroy();
    return;
  }
  // The emitters move with the banner only while the rockets fire. The banner's slide ends on the
  // same timer, so they still sit at its corners afterwards.
  if (b->RocketFire == 1) {
    x = b->x + Side * kRocketDx;
    y = b->y + kRocketDy;
  }
}

void RocketEmitter::onTimer(int n) {
  if (n != kPuff) return;
  EventPrompt* b = banner();
  if (!b || b->RocketFire != 1) return;
  Part_PromptRocket(*this, PartAmt(2));
  setTimer(kPuff, 3);
}

void RocketEmitter::reflect(FieldVisitor& v) { v.field("Side", Side); }

// ---- the preview and the thumbnail ----

void EvPreviewBase::follow(double dy) {
  EventPrompt* b = banner();
  if (!b) {
    destroy();
    return;
  }
  x = b->x + kPreviewDx;
  y = b->y + dy;
  // Loses 0.1 every step and gains 0.2 under the pointer, a net rise of 0.1: from 0 it goes 0.2,
  // 0.3 and so on, reaching 1 in nine steps. Leaving the picture hides the tooltip at once, but
  // the opacity falls step by step, so a quick return resumes part-way.
  b->EvPegDescAlp = std::max(0.0, b->EvPegDescAlp - 0.1);
  b->DrawEvPegDesc = false;
  Entity* p = pointer();
  if (p && rt().containsPoint(*this, p->x, p->y)) {
    b->EvPegDescAlp = std::min(1.0, b->EvPegDescAlp + 0.2);
    b->DrawEvPegDesc = true;
    b->EvPegDrawDescX = p->x;
    b->EvPegDrawDescY = p->y;
  }
}

void FBossThumbnail::onCreate() {
  sprite = event_spr::finalBossThumb();
  imageSpeed = 0;
  // FBossNum is assigned after creation, so the frame is chosen one step later; boss 3 takes frame
  // 2.
  setTimer(kLook, 1);
}

void FBossThumbnail::onTimer(int n) {
  if (n == kLook) imageIndex = std::clamp(FBossNum - 1, 0.0, 2.0);
}

void FBossThumbnail::reflect(FieldVisitor& v) { v.field("FBossNum", FBossNum); }

GLORP_REGISTER(EventPrompt)
GLORP_REGISTER(RocketEmitter)
GLORP_REGISTER_ABSTRACT(EvPreviewBase)
GLORP_REGISTER(EvPegPreview)
GLORP_REGISTER(FBossThumbnail)

}  // namespace glorp
