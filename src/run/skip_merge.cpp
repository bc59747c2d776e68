/*
 * Plays a large count of restocks as timed batches on the cells of the controller's Grid. batch()
 * runs SkipRestockStep over a copy of the cells, writes them back, removes the pegs, pays
 * rewards() and re-arms itself until TtlRestocks reaches 0. Then celebrate() takes over and
 * repeats while CelebAmt lasts. onDestroy() clears BonusRestocks and hands control back to the
 * round.
 */
#include "run/skip_merge.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/board_util.h"
#include "board/coins.h"
#include "board/jumble.h"
#include "board/ladder.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/desc_keys.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "fx/particles_fx.h"
#include "items/game_events.h"
#include "items/item_descriptions.h"
#include "modes/challenges.h"
#include "modes/supervisors.h"
#include "modes/sv_hunter.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/exceptional_txt.h"
#include "presentation/run_screens.h"
#include "presentation/run_sounds.h"
#include "run/continuation.h"

namespace glorp {

GLORP_REGISTER(SkipMerge)

namespace {

constexpr int kTopRung = 111;
constexpr double kCoinX = 960, kCoinY = 220;

// A one-frame carrier at the point so the burst shows there, over the board.
void burstAt(double x, double y, int count, int colour) {
  BlankObj* carrier = rt().createAtDepth<BlankObj>(x, y, 250);
  Part_ColFireworks(*carrier, count, colour);
  carrier->setTimer(BlankObj::kGone, 1);
}

// The colours the reaction banner's word bursts in; the biggest words burst in none.
const std::vector<int>* wordColours(int wordLevel) {
  static const std::vector<int> kMega = {16711680, 8421376, 16776960};
  static const std::vector<int> kGlo = {4235519, 16711935, 6711039};
  static const std::vector<int> kMania = {16711935, 65280, 16777215};
  static const std::vector<int> kWhat = {65280, 65535, 16776960};
  switch (wordLevel) {
    case 6:
      return &kMega;
    case 7:
      return &kGlo;
    case 8:
      return &kMania;
    case 9:
      return &kWhat;
    default:
      return nullptr;
  }
}

int scoreType(double restocks) {
  if (restocks < 1000) return 1;
  if (restocks < 7500) return 2;
  return 3;
}

}  // namespace

// For example, 21 pegs of id 1 make ten of id 2, lose the odd one and leave eleven cells at -1.
void SkipRestockStep(std::array<double, 21>& cells, double fillId, Rng& rng, std::vector<double>& work) {
  work.assign(cells.begin(), cells.end());
  for (double& v : work)
    if (v == -1) v = fillId;
  // Ids outside 0 to 111 are not counted, so their cells end up empty; a fillId of -1 therefore
  // leaves the gaps unfilled.
  std::array<int, kTopRung + 1> count{};
  for (double v : work) {
    const int id = static_cast<int>(v);
    if (id >= 0 && id <= kTopRung) ++count[id];
  }
  std::vector<double> next;
  next.reserve(21);
  for (int id = 0; id <= kTopRung; ++id) {
    // A lone peg survives unchanged. Pairs on rung 111 still merge two into one, but the result
    // stays on 111.
    if (count[id] == 1) {
      next.push_back(id);
    } else if (count[id] >= 2) {
      // Pairs only: the odd one out is lost.
      for (int k = 0; k < count[id] / 2; ++k) next.push_back(std::min(kTopRung, id + 1));
    }
  }
  next.resize(21, -1);
  // Merging shortens the list, so it is full only when all 21 cells held different rungs. With ids
  // 1 to 21, the 1 stays, 2 to 11 go, 12 and 13 become 15, 14 and 15 become 16, and the top six
  // stay, which gives the next step pairs to merge.
  if (std::find(next.begin(), next.end(), -1.0) == next.end()) {
    // A board with nothing left to merge would jam: keep the smallest, raise two pairs
    // near the middle and clear ten.
    std::sort(next.begin(), next.end());
    for (int i = 1; i <= 10; ++i) next[i] = -1;
    next[11] = std::min<double>(kTopRung, next[11] + 3);
    next[12] = next[11];
    next[13] = std::min<double>(kTopRung, next[13] + 2);
    next[14] = next[13];
  }
  // The list was built in rung order; unshuffled, the low rungs would gather in the first cells.
  rng.shuffle(next);
  std::copy(next.begin(), next.end(), cells.begin());
  work.clear();
}

// The counts are zeroed here, so they have to be set after creation. The two-frame timer leaves
// room for that; a batch that finds TtlRestocks at 0 goes on to the celebration.
void SkipMerge::onCreate() {
  sprite = kNoSprite;
  TtlRestocks = 0;
  FrameSkipLimit = 0;
  RestockPegID = -1;
  FastRestocks = 0;
  LvlUpAudPitch = 0.5;
  CelebAmt = 0;
  CelebSpd = 0;
  CelebAuPitch = 0;
  CopyGridList.clear();
  setTimer(kBatch, 2);
}

void SkipMerge::onTimer(int n) {
  switch (n) {
    case kGone:
      destroy();
      break;
    case kBatch:
      batch();
      break;
    case kCelebrate:
      celebrate();
      break;
    default:
      break;
  }
}

void SkipMerge::batch() {
  LvlMGMT* l = lvl();
  // Grid entry 0 is no cell, so the table needs one entry more than there are cells. Without that,
  // or without a controller, the entity ends at once.
  if (!l || static_cast<int>(l->Grid.size()) <= kGridCells) {
    destroy();
    return;
  }
  std::array<double, 21> cells{};
  for (int n = 1; n <= kGridCells; ++n) cells[n - 1] = l->Grid[n];
  // A limit below one would never finish.
  const double limit = std::max(1.0, FrameSkipLimit);
  Rng& rng = rt().rng();
  int steps = 0;
  // Ten restocks with a limit of 4 run as 4, 4 and 2.
  while (steps < limit && TtlRestocks > 0) {
    SkipRestockStep(cells, RestockPegID, rng, CopyGridList);
    FastRestocks += 1;
    l->RestockCount += 1;
    TtlRestocks -= 1;
    ++steps;
  }
  if (steps > 0) UpdateDesc(DescKeyRestocks, true);
  for (int n = 1; n <= kGridCells; ++n) l->Grid[n] = cells[n - 1];

  // The cells put every peg back from the model in their next update, without a fall.
  for (Entity* e : rt().all(AnyPeg::classInfo()))
    if (e->alive() && !e->isA(ParWall::classInfo())) e->destroy();
  for (Entity* e : rt().all(PegNumber::classInfo()))
    if (e->alive()) e->destroy();
  rt().forEach<GridCell>([](GridCell& c) { c.ImEmpty = true; });

  if (ReactTxt* react = rt().first<ReactTxt>()) {
    react->DispLevelUp += FastRestocks;
    // A banner without a word level of its own gets one worked out from BonusRestocks, which is
    // why that count must last until onDestroy().
    const int word =
        react->WordLevel > 0 ? clampToInt(react->WordLevel, 1, INT_MAX) : reactWordLevel(l->BonusRestocks);
    if (const std::vector<int>* colours = wordColours(word)) {
      double left = 0, right = 0;
      bannerEdges(*react, left, right);
      Rng& look = rt().cosmeticRng();
      burstAt(left, react->y, PartAmt(15), look.choose(*colours));
      burstAt(right, react->y, PartAmt(15), look.choose(*colours));
    }
    // Each batch restarts these 60 frames, and batches come 3 frames apart, so the banner stays up
    // while they run.
    react->setTimer(ReactTxt::kGone, 60);
  }

  static const std::vector<double> kWobble = {-0.15, -0.1, 0, 0.1, 0.15};
  rt().audio().play(run_snd::levelUp(), 1, false, 0.8, LvlUpAudPitch + rt().cosmeticRng().choose(kWobble));
  // The stored pitch rises without the random wobble, from 0.5 to its ceiling of 4 after 70
  // batches.
  LvlUpAudPitch = std::clamp(LvlUpAudPitch + 0.05, 0.0, 4.0);

  rewards(clampToInt(FastRestocks, INT_MIN, INT_MAX));

  // Three batches fall on frames 2, 5 and 8 after creation, and the celebration on frame 13.
  if (TtlRestocks > 0)
    setTimer(kBatch, 3);
  else
    setTimer(kCelebrate, 5);
  // Reset only now, because the banner count and rewards() both read this batch's total.
  FastRestocks = 0;
}

void SkipMerge::rewards(int steps) {
  LvlMGMT* l = lvl();
  // Coins pay only on arrival, so the cap is judged once for the whole batch.
  const bool coins = Money < l->MaxMoney;
  const bool sv6 = rt().exists<SV6Manager>(), sv3 = rt().exists<SV3Manager>();
  CH5Manager* ch5 = rt().first<CH5Manager>();
  for (int i = 0; i < steps; ++i) {
    if (coins) {
      if (!sv6) rt().create<GhostCoin>(kCoinX, kCoinY, "Prompts");
      if (sv3) {
        Rng& r = rt().rng();
        for (double below : {1.0, 2.0}) {
          // With MaxMoney 50, Money 47 gives both extra coins, 48 gives one and 49 none.
          if (!(Money < l->MaxMoney - below)) continue;
          const double dx = r.randomRange(0, 20) * r.sign(), dy = r.randomRange(0, 20) * r.sign();
          rt().create<GhostCoin>(kCoinX + dx, kCoinY + dy, "Prompts");
        }
      }
    }
    bool life = true;
    // The first step to get here uses up UpOneLife, even when lives are already full. Nothing here
    // clears it, so the rest of the batch grants no life.
    if (ch5) {
      life = !ch5->UpOneLife;
      ch5->UpOneLife = true;
    }
    // Lives is compared again on every step, so a batch stops granting lives once MaxLives is
    // reached.
    if (life && Lives < MaxLives) {
      GameEv(ev::GainLife);
      EditLives(true, false, false, 1);
    }
  }
}

void SkipMerge::celebrate() {
  LvlMGMT* l = lvl();
  const double restocks = l ? l->BonusRestocks : 0;
  if (ReactTxt* react = rt().first<ReactTxt>()) react->setTimer(ReactTxt::kGone, 30);
  ExceptionalTxt* banner = rt().first<ExceptionalTxt>();
  if (banner) banner->setTimer(ExceptionalTxt::kBurst, 30);
  const int type = scoreType(restocks);
  // Later bursts reuse the banner and only renew its 30-frame timer above; its type is set once,
  // when it is made here.
  if (!banner) {
    // Over the board and its coins, under the buttons and the cursor.
    banner = rt().createAtDepth<ExceptionalTxt>(960, 1147, World::layerDepthOf("Prompts") - 1);
    banner->ExceptTxtType = type;
    banner->setTimer(ExceptionalTxt::kBurst, 30);
  }
  rt().audio().play(jumble_art::sound(), 1, false, 1, CelebAuPitch);
  double left = 0, right = 0;
  bannerEdges(*banner, left, right);
  const int colour = exceptionalColour(type);
  burstAt(left, banner->y, PartAmt(30), colour);
  burstAt(right, banner->y, PartAmt(30), colour);
  if (type == 3) {
    burstAt(left - 400, banner->y, PartAmt(30), colour);
    burstAt(right + 400, banner->y, PartAmt(30), colour);
  }
  // Counted down after playing, so even a CelebAmt of 0 gives one burst. With 3 and a CelebSpd of
  // 10, bursts come at frames 0, 10 and 20.
  CelebAmt -= 1;
  if (CelebAmt > 0) setTimer(kCelebrate, static_cast<int>(CelebSpd));
}

void SkipMerge::onDestroy() {
  CopyGridList.clear();
  // Cleared before the round continues, so the next pile does not start from this one's count.
  if (LvlMGMT* l = lvl()) l->BonusRestocks = 0;
  ContinueAfterSkippedRestocks();
}

void SkipMerge::reflect(FieldVisitor& v) {
  v.field("TtlRestocks", TtlRestocks);
  v.field("FrameSkipLimit", FrameSkipLimit);
  v.field("RestockPegID", RestockPegID);
  v.field("FastRestocks", FastRestocks);
  v.field("LvlUpAudPitch", LvlUpAudPitch);
  v.field("CelebAmt", CelebAmt);
  v.field("CelebSpd", CelebSpd);
  v.field("CelebAuPitch", CelebAuPitch);
  v.field("CopyGridList", CopyGridList);
}

}  // namespace glorp
