#include "play_through.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "items/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "perks/event_banner.h"
#include "perks/events.h"
#include "perks/gift_screen.h"
#include "perks/loot_chest.h"
#include "meta/tutorial.h"
#include "persistence/autosave.h"
#include "platform/probe.h"
#include "presentation/game_win.h"
#include "run/zone_door.h"
#include "shell/title.h"
#include "shop/black_market.h"
#include "shop/bm_door.h"
#include "shop/capsule_prize.h"
#include "shop/claw_machine.h"
#include "shop/shop_buttons.h"

namespace glorp {
namespace {

// A round that has not moved on in this many frames is stuck (the slowest venues, a gift
// and a zone door together, take well under it).
constexpr long kStuckFrames = 20000;
// Frames between one press and the next look, so a screen can answer before it is asked again.
constexpr int kSettleFrames = 8;
// Aim points in the play area, taken in turn so the shots fall on different pegs.
constexpr double kAimX[] = {960, 760, 1160, 860, 1060};
constexpr double kAimY = 800;
constexpr double kPeakStepMiB = 4;

// The resident and peak resident memory of this process, in MiB, as the kernel counts them.
void memoryMiB(double& rss, double& hwm) {
  rss = hwm = 0;
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) rss = std::stod(line.substr(6)) / 1024.0;
    if (line.rfind("VmHWM:", 0) == 0) hwm = std::stod(line.substr(6)) / 1024.0;
  }
}

// The board waits for a shot and nothing stands over it.
bool readyToShoot(const World& w) {
  const GlorpLauncher* g = w.first<GlorpLauncher>();
  const LvlMGMT* l = lvl();
  if (!g || !l || !g->fullSize() || !g->visible || g->timerRunning(0) || l->RGReady == 0 || Goal <= 0 ||
      l->GameFader != 0 || PauseGame != 0 || l->timerRunning(LvlMGMT::kVenue))
    return false;
  if (w.exists<FakePegPar>() || w.exists<FactoryDoor>() || w.exists<AutoSaver>() || w.exists<ParGlorp>() ||
      w.exists<EventMGMT>() || w.exists<EventPrompt>() || w.exists<GiftMGMT>() || w.exists<ClawMachineMGMT>() ||
      w.exists<BlackMarketMGMT>() || w.exists<BMLock>() || w.exists<DoneBtn>())
    return false;
  const ItemMGMT* im = w.first<ItemMGMT>();
  return !im || (im->InItemSeq == 0 && im->InBMSeq == 0 && im->InCafeSeq == 0);
}

}  // namespace

void PlayThrough::pressOn(const World& w, const Entity& e, int holdFrames) {
  const Box b = w.bbox(e);
  ++pressed_[e.cls().name];
  moves_.push_back({Act::Point, (b.left + b.right) / 2, (b.top + b.bottom) / 2});
  moves_.push_back({Act::Down});
  for (int i = 1; i < holdFrames; ++i) moves_.push_back({Act::Idle});
  moves_.push_back({Act::Up});
  for (int i = 0; i < kSettleFrames; ++i) moves_.push_back({Act::Idle});
}

// As a player aims with the default bindings: point, hold the right button to aim, hold the
// left one for 0.4 s and let both go.
void PlayThrough::shoot(double x, double y) {
  moves_.push_back({Act::Point, x, y});
  moves_.push_back({Act::DownRight});
  moves_.push_back({Act::Idle});
  moves_.push_back({Act::Down});
  for (int i = 0; i < 23; ++i) moves_.push_back({Act::Idle});
  moves_.push_back({Act::Up});
  moves_.push_back({Act::UpRight});
  for (int i = 0; i < kSettleFrames; ++i) moves_.push_back({Act::Idle});
}

// The next screen's answer, pressed where its button is drawn once the button takes
// presses. False when nothing asks for one.
bool PlayThrough::pressSomething(const World& w) {
  const LvlMGMT* l = lvl();
  const bool faded = l && l->GameFader == 0;
  if (auto* b = w.first<PlayBtn>(); b && faded && w.exists<TitleBG>()) {
    pressOn(w, *b);
    return true;
  }
  if (auto* b = w.first<SkipTutBtn>(); b && faded && b->SkipTutMode == 0) {
    pressOn(w, *b);
    return true;
  }
  if (auto* b = w.first<FactoryDoorInput>()) {
    pressOn(w, *b);
    return true;
  }
  if (auto* b = w.first<EventPrompt>(); b && (!b->timerRunning(EventPrompt::kRockets) || std::abs(b->y - kBannerRestY) < 4)) {
    pressOn(w, *b);
    return true;
  }
  if (w.exists<GiftMGMT>()) {
    auto* chest = w.first<Chest>();
    auto* choice = w.first<PerkPrev1>();
    if (chest && chest->alpha >= 1 && chest->ChestState == 0) {
      pressOn(w, *chest);
      return true;
    }
    if (choice && choice->ReadyToPrev) {
      pressOn(w, *choice, 32);  // held past the half second a choice takes
      return true;
    }
    return false;
  }
  if (w.exists<ClawMachineMGMT>()) {
    auto* exit = w.first<CMExitBtn>();
    auto* claw = w.first<CMClaw>();
    if (exit && claw && exit->Shown && exit->InputAllowed && !exit->CMTickExit && claw->ClawState == CMClaw::kIdle &&
        !w.exists<CapInfoBox>()) {
      pressOn(w, *exit);
      return true;
    }
    return false;
  }
  if (auto* b = w.first<SkipRewardBtn>(); b && b->alpha >= 1) {
    pressOn(w, *b);
    return true;
  }
  if (auto* b = w.first<SkipBMBtn>(); b && b->alpha >= 1 && !b->SkippedBM) {
    pressOn(w, *b);
    return true;
  }
  if (auto* b = w.first<DoneBtnBM>(); b && b->alpha >= 1 && !b->timerRunning(DoneBtnBM::kFadeOut)) {
    pressOn(w, *b);
    return true;
  }
  const ItemMGMT* im = w.first<ItemMGMT>();
  if (auto* b = w.first<DoneBtn>(); b && b->alpha >= 1 && !b->timerRunning(DoneBtn::kFadeOut) && im &&
                                    im->AllowChoose == 1) {
    pressOn(w, *b);
    return true;
  }
  return false;
}

void PlayThrough::beforeFrame(World& w, RawInput& raw) {
  if (moves_.empty() && !won() && failure_.empty()) {
    if (!pressSomething(w) && readyToShoot(w)) shoot(kAimX[shots_++ % std::size(kAimX)], kAimY);
  }
  if (moves_.empty()) return;
  const Move m = moves_.front();
  moves_.pop_front();
  switch (m.act) {
    case Act::Point:
      placePointer(raw, w, m.x, m.y);
      break;
    case Act::Down:
    case Act::Up:
      raw.mouse[kMouseLeft] = m.act == Act::Down;
      break;
    case Act::DownRight:
    case Act::UpRight:
      raw.mouse[kMouseRight] = m.act == Act::DownRight;
      break;
    case Act::Idle:
      break;
  }
}

void PlayThrough::afterFrame(World& w, long frame) {
  LvlMGMT* l = lvl();
  double rss, hwm;
  memoryMiB(rss, hwm);
  if (rss > peakMiB_) {
    peakMiB_ = rss;
    peakFrame_ = frame;
    peakWhere_ = w.room() + (l ? ", round " + std::to_string(static_cast<int>(CurrentRnd)) + ", zone " +
                                     std::to_string(static_cast<int>(Zone))
                               : std::string());
  }
  // Where the peak climbs: every rise of a few MiB, with the frame that made it.
  if (hwm >= loggedHwm_ + kPeakStepMiB) {
    loggedHwm_ = hwm;
    std::printf("glorp-sim: frame %ld peak rose to %.1f MiB (%.1f resident) in %s, round %d, zone %d\n", frame, hwm,
                rss, w.room().c_str(), static_cast<int>(CurrentRnd), static_cast<int>(Zone));
  }
  // The zone door's frames are the biggest picture a run paints and frees again.
  if (const bool door = w.exists<FactoryDoor>(); door != doorShown_) {
    doorShown_ = door;
    std::printf("glorp-sim: frame %ld zone door %s: %.1f MiB resident, %.1f MiB peak\n", frame,
                door ? "shown" : "gone", rss, hwm);
  }
  if (won()) return;
  if (w.exists<VictoryTxt>()) {
    wonAt_ = frame;
    std::printf("glorp-sim: play-through reached the win screen at frame %ld after %d shots; peak %.1f MiB; "
                "most resident between frames %.1f MiB at frame %ld (%s)\n",
                frame, shots_, hwm, peakMiB_, peakFrame_, peakWhere_.c_str());
    std::string answered;
    for (const auto& [cls, n] : pressed_) answered += " " + cls + " " + std::to_string(n);
    std::printf("glorp-sim: play-through pressed:%s\n", answered.c_str());
    return;
  }
  if (!l || w.room() != "Roo_Main") {
    roundSince_ = frame;
    return;
  }
  if (l->GameOver != 0) {
    failure_ = "the run was lost in round " + std::to_string(static_cast<int>(CurrentRnd));
    return;
  }
  // The one shot of the round meets what the round still asks for.
  if (w.exists<ParGlorp>()) l->PotentialNum = std::max(l->PotentialNum, Goal - l->TotalNum);
  if (CurrentRnd != round_ || Zone != zone_) {
    round_ = CurrentRnd;
    zone_ = Zone;
    roundSince_ = frame;
    std::printf("glorp-sim: frame %ld round %d zone %d: %.1f MiB resident, %.1f MiB peak\n", frame,
                static_cast<int>(round_), static_cast<int>(zone_), rss, hwm);
    std::fflush(stdout);
  } else if (frame - roundSince_ > kStuckFrames) {
    failure_ = "round " + std::to_string(static_cast<int>(CurrentRnd)) + " did not move on in " +
               std::to_string(kStuckFrames) + " frames";
  }
}

}  // namespace glorp
