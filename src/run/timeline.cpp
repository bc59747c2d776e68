/*
 * Fills a table with one event code per round and shows the rounds around the current one as a
 * strip of icons. TimeLineMGMT writes the codes first and builds the strip a frame later. When
 * kSlide fires, an IconShifter moves the icons left, and its destruction sets the manager's timer
 * to rebuild the strip around CurrentRnd. The badge pictures are painted in code and registered
 * once through tlArt().
 */
#include "run/timeline.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "fx/flash_fx.h"
#include "modes/trials_run.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr const char* kGroup = "TxGrp_General";

// Rounds 1..20 of each block of 20; rounds 15 and 55 hold the claw machine.
constexpr int kBlock[20] = {5, 0, 0, 0, 1, 0, 2, 0, 5, 1, 0, 2, 0, 0, 1, 0, 2, 0, 1, 3};

// The order is shared with the fill colours in paintBadge() and the names in tlArt(), and
// kIconKinds sizes all three arrays. A new kind goes before kIconKinds and needs an entry in both,
// plus a case in ReturnTlIcon().
enum IconKind { kNormal, kShop, kSpecial, kBoss, kEnd, kGift, kClaw, kIconKinds };

// A round badge: bigger and brighter for the current round, smaller further away.
void paintBadge(Canvas& c, int frame, int kind) {
  // The frame is the distance in rounds from the current one: 0, 1 or 2, giving radii of 19, 15.2
  // and 12.16. It indexes this array directly, so a wider strip would need more entries.
  const double scale[3] = {1.0, 0.8, 0.64};
  double cx = 22, cy = 22, r = 19 * scale[frame];
  const int fills[kIconKinds] = {art::pal::kPanelLight, art::pal::kGreen, art::pal::kPurple, art::pal::kRed,
                                 art::pal::kGold,       art::pal::kPink,  art::pal::kCyan};
  int fill = frame == 0 ? fills[kind] : art::mix(fills[kind], art::pal::kPanel, 0.25 * frame);
  art::Look look;
  look.outlineWidth = 3;
  art::paintGlossyDisc(c, cx, cy, r, fill, look);
  double s = r * 0.55;
  int ink = art::pal::kInk;
  switch (kind) {
    case kNormal:
      c.fillCircle(cx, cy, s * 0.45, kWhite, 0.9);
      break;
    case kShop:  // a coin bag
      c.fillCircle(cx, cy + s * 0.2, s * 0.75, art::pal::kGold);
      c.strokeCircle(cx, cy + s * 0.2, s * 0.75, 2, ink);
      c.fillPolygon({cx - s * 0.4, cy - s * 0.9, cx + s * 0.4, cy - s * 0.9, cx, cy - s * 0.4},
                    art::pal::kGold);
      break;
    case kSpecial:  // a question spark
      art::paintStar(c, cx, cy, s, kWhite, 4);
      break;
    case kBoss:  // horns over a brow
      c.fillPolygon({cx - s, cy - s * 0.9, cx - s * 0.3, cy, cx - s * 0.9, cy + s * 0.1}, kWhite);
      c.fillPolygon({cx + s, cy - s * 0.9, cx + s * 0.3, cy, cx + s * 0.9, cy + s * 0.1}, kWhite);
      c.fillRect(cx - s * 0.8, cy + s * 0.15, s * 1.6, s * 0.45, ink);
      break;
    case kEnd:  // a chequered flag
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          c.fillRect(cx - s + i * s * 0.66, cy - s + j * s * 0.66, s * 0.66, s * 0.66,
                     (i + j) % 2 ? ink : kWhite);
      break;
    case kGift:  // a wrapped box
      c.fillRect(cx - s * 0.8, cy - s * 0.5, s * 1.6, s * 1.3, kWhite);
      c.fillRect(cx - s * 0.15, cy - s * 0.5, s * 0.3, s * 1.3, art::pal::kRed);
      c.fillCircle(cx - s * 0.3, cy - s * 0.7, s * 0.3, art::pal::kRed);
      c.fillCircle(cx + s * 0.3, cy - s * 0.7, s * 0.3, art::pal::kRed);
      break;
    case kClaw:  // a three-fingered grabber
      c.line(cx, cy - s, cx, cy - s * 0.2, 3, ink);
      c.line(cx, cy - s * 0.2, cx - s * 0.7, cy + s * 0.7, 3, ink);
      c.line(cx, cy - s * 0.2, cx + s * 0.7, cy + s * 0.7, 3, ink);
      c.line(cx, cy - s * 0.2, cx, cy + s * 0.8, 3, ink);
      break;
    default:
      break;
  }
}

void paintRainbowGift(Canvas& c, int) {
  // Pale so the rainbow tint shows through.
  art::Look look;
  look.outlineWidth = 3;
  art::paintGlossyDisc(c, 22, 22, 19, rgb(245, 245, 245), look);
  art::paintStar(c, 22, 22, 12, kWhite, 5);
  c.strokeCircle(22, 22, 15, 2, rgb(200, 200, 200));
}

void paintLine(Canvas& c, int) {
  double w = c.width(), h = c.height();
  c.fillRoundRect(0, h / 2 - 4, w, 8, 4, art::pal::kInk, 0.9);
  c.fillRoundRect(2, h / 2 - 2, w - 4, 4, 2, art::pal::kPanelLight);
}

struct Art {
  SpriteId icon[kIconKinds];
  SpriteId rainbow, line;
};

const Art& tlArt() {
  static const Art a = [] {
    Art out{};
    static const char* kNames[kIconKinds] = {"spr_TLNormal", "spr_TLShop", "spr_TLSpecial", "spr_TLBoss",
                                             "spr_TLEnd",    "spr_TLGift", "spr_TLClaw"};
    for (int k = 0; k < kIconKinds; ++k) {
      SpriteDef d;
      d.name = kNames[k];
      d.width = d.height = 44;
      d.xorigin = d.yorigin = 22;
      d.frames = 3;
      d.speed = 0;
      d.group = kGroup;
      // k is captured by value because the painter is kept in the sprite and outlives this loop.
      d.paint = [k](Canvas& c, int f) { paintBadge(c, f, k); };
      out.icon[k] = Sprites::add(std::move(d));
    }
    SpriteDef r;
    r.name = "spr_TLGiftRainbow";
    r.width = r.height = 44;
    r.xorigin = r.yorigin = 22;
    r.speed = 0;
    r.group = kGroup;
    r.paint = paintRainbowGift;
    out.rainbow = Sprites::add(std::move(r));
    SpriteDef l;
    l.name = "spr_TLBlankLine";
    l.width = 200;
    l.height = 12;
    l.xorigin = 100;
    l.yorigin = 6;
    l.group = kGroup;
    l.paint = paintLine;
    out.line = Sprites::add(std::move(l));
    return out;
  }();
  return a;
}

// Calls tlArt() during static initialisation, so the sprites are registered before an icon first
// asks for one.
[[maybe_unused]] const bool kRegistered = (tlArt(), true);

TimeLineMGMT* manager() { return rt().first<TimeLineMGMT>(); }

double roundLimit() {
  LvlMGMT* l = lvl();
  // Without a controller the standard length is assumed, with the end marker at round 81.
  return l ? l->RoundLimit : 81;
}

}  // namespace

// Fixed rounds are settled before the repeating block. Round 21 reads entry 0 and is a perk gift,
// while round 1 would read the same entry and is forced to normal. Rounds 35 and 75 are shops, but
// 15 and 55 in the same place become claw machines. Rounds 20, 40, 60 and 80 are bosses.
int standardRoundCode(int r) {
  if (r == 81) return 4;
  if (r < 1 || r > 80) return 0;
  if (r == 1) return 0;
  if (r == 15 || r == 55) return 6;
  return kBlock[(r - 1) % 20];
}

SpriteId ReturnTlIcon(double code) {
  switch (static_cast<int>(code)) {
    // Code 9 shares the plain picture and 7 the shop's; a code of -1 falls through to no picture.
    case 0:
    case 9:
      return tlArt().icon[kNormal];
    case 1:
    case 7:
      return tlArt().icon[kShop];
    case 2:
      return tlArt().icon[kSpecial];
    case 3:
      return tlArt().icon[kBoss];
    case 4:
      return tlArt().icon[kEnd];
    case 5:
      return tlArt().icon[kGift];
    case 6:
      return tlArt().icon[kClaw];
    default:
      return kNoSprite;
  }
}

// ---- the manager ----

void TimeLineMGMT::onCreate() {
  visible = false;
  rt().createAtDepth<TLBlankLine>(kStripLineX, kStripLineY, World::layerDepthOf("LevelEnt2") - 2);
  TimeLine.assign(static_cast<std::size_t>(std::max(0.0, roundLimit())), 0);
  // Indexed by code: 1, 6, 7 and 8 count as shop visits, so entering a claw machine round does
  // too.
  IsShop = {0, 1, 0, 0, 0, 0, 1, 1, 1, 0};
  // The fill must come before the strip, which reads the codes it writes. The one-frame wait also
  // lets FromRecord be set before fill() tests it.
  setTimer(kFill, 1);
  setTimer(kBuildStrip, 2);
}

void TimeLineMGMT::onTimer(int n) {
  if (n == kFill) fill();
  if (n == kSlide) startSlide();
  if (n == kBuildStrip) buildStrip();
}

void TimeLineMGMT::fill() {
  // This also skips the trials pass below, so saved codes stand exactly as they were loaded.
  if (FromRecord == 1) return;
  // Index 81 is written below, so a table made for a shorter run has to grow first.
  if (TimeLine.size() < 82) TimeLine.resize(82, 0);
  for (int r = 1; r <= 81; ++r) TimeLine[r] = standardRoundCode(r);
  // A trials boss tier opens its event instead of its round's own; the strip still shows
  // the plain round's icon, so the boss is not announced.
  const GlorpTrialsMGMT* t = trialsMgmt();
  if (!t) return;
  for (int i = 0; i < kTrialTiers && i < static_cast<int>(t->GX_TierFaceBossBool.size()); ++i) {
    if (t->GX_TierFaceBossBool[static_cast<std::size_t>(i)] == 0) continue;
    const int round = static_cast<int>(t->GX_TRound[static_cast<std::size_t>(i)]);
    if (round < 1) continue;
    // A boss tier may lie past the standard rounds: round 90 grows the table to 91 entries, with
    // plain rounds filling the gap.
    if (static_cast<int>(TimeLine.size()) <= round) TimeLine.resize(round + 1, 0);
    TimeLine[round] = 9;
  }
}

void TimeLineMGMT::buildStrip() {
  for (Entity* e : rt().all(TimeLineIcon::classInfo()))
    if (e->alive()) e->destroy();
  // Clamped to half the int range so that adding or subtracting 2 below cannot overflow.
  const int r = clampToInt(CurrentRnd, INT_MIN / 2, INT_MAX / 2);
  const double limit = roundLimit();
  const double depth = World::layerDepthOf("LevelEnt2") - 3;
  for (int k = -2; k <= 2; ++k) {
    int round = r + k;
    // Rounds outside the run leave a gap: at round 1 only three icons appear, from the middle to
    // the right.
    if (round < 1 || round > limit) continue;
    // A round past the end of the table gets -1, so its icon has no picture.
    double code = round < static_cast<int>(TimeLine.size()) ? TimeLine[round] : -1;
    // The five places are 1130, 1169, 1208, 1247 and 1286, with the current round in the middle.
    auto* icon = rt().createAtDepth<TimeLineIcon>(kStripX + kStripStep * k, kStripY, depth);
    icon->sprite = ReturnTlIcon(code);
    icon->imageIndex = std::abs(k);
  }
}

void TimeLineMGMT::startSlide() {
  rt().create<IconShifter>(x, y, layer());
  // A time limit for the slide. If there were no icons, none could arrive, and without this timer
  // the shifter would stay and the strip would not be rebuilt.
  rt().forEach<IconShifter>([](IconShifter& s) { s.setTimer(IconShifter::kGone, 30); });
}

void TimeLineMGMT::reflect(FieldVisitor& v) {
  v.field("TimeLine", TimeLine);
  v.field("IsShop", IsShop);
  v.field("FromRecord", FromRecord);
}

// ---- icons ----

void TimeLineIcon::onCreate() {
  imageSpeed = 0;
  // Fixed at creation, so the slide covers 30 of the 39 pixels between places; the rebuild makes
  // up the rest.
  ShiftTar = x - kIconShift;
  // buildStrip() assigns the sprite only after creation, so the check for a perk gift has to wait
  // a frame.
  setTimer(kSpecial, 1);
}

void TimeLineIcon::onTimer(int n) {
  if (n != kSpecial || sprite != ReturnTlIcon(5)) return;
  // The frame index is not carried over, so a rainbow gift shows at full size even two rounds
  // away.
  rt().createAtDepth<TimeLineIconSpecial>(x, y, depth());
  destroy();
}

void TimeLineIcon::reflect(FieldVisitor& v) { v.field("ShiftTar", ShiftTar); }

void TimeLineIconSpecial::onCreate() {
  sprite = tlArt().rainbow;
  imageSpeed = 0;
  imageIndex = 0;
  ShiftTar = x - kIconShift;
}

void TimeLineIconSpecial::onStep() { blend = RainbowFade(6); }

// ---- the slide ----

void IconShifter::onCreate() { visible = false; }

void IconShifter::onStep() {
  bool arrived = false;
  rt().forEach<TimeLineIcon>([&](TimeLineIcon& icon) {
    // Halving 30 leaves 15, 7.5, 3.75, 1.875 and 0.9375, so an icon snaps into place on the fifth
    // update, well inside the 30-frame limit.
    icon.x += (icon.ShiftTar - icon.x) / 2;
    if (std::fabs(icon.ShiftTar - icon.x) < 1) {
      icon.x = icon.ShiftTar;
      arrived = true;
    }
  });
  if (!arrived) return;
  // One arrival ends the slide for all, since the icons have equal distances to cover. If several
  // shifters exist they all go, and each sets the same rebuild timer.
  for (Entity* e : rt().all(IconShifter::classInfo()))
    if (e->alive()) e->destroy();
}

void IconShifter::onTimer(int n) {
  if (n == kGone) destroy();
}

// The rebuild is tied to destruction, so it follows both an arrival and the time limit. The
// manager may already be gone, hence the test.
void IconShifter::onDestroy() {
  if (TimeLineMGMT* m = manager()) m->setTimer(TimeLineMGMT::kBuildStrip, 1);
}

void TLBlankLine::onCreate() {
  sprite = tlArt().line;
  imageSpeed = 0;
}

GLORP_REGISTER(TimeLineMGMT)
GLORP_REGISTER(TimeLineIcon)
GLORP_REGISTER(TimeLineIconSpecial)
GLORP_REGISTER(IconShifter)
GLORP_REGISTER(TLBlankLine)

}  // namespace glorp
