/*
 * Turns the launcher toward the pointer, shows where a shot would go and fires the ball on a valid
 * release. The step works in a fixed order: aim and size, then whether firing is allowed, then how
 * the current press is judged, and last the shot, the rings on the highest pegs, the aiming sound
 * and the preview. A refused press ends the step before any of those last parts. The preview is
 * simulated with a hidden ball and rebuilt from nothing each time, and its dots are what the peg
 * rings look for. Firing changes the game mode and the target ball, which closes the gates that
 * both the shot and the preview test.
 */
#include "board/launcher.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/board_util.h"
#include "board/jumble.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/cursor.h"
#include "core/debug.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/play_space.h"
#include "core/seams.h"
#include "fx/particles_fx.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr double kMarginPx = 100;
constexpr double kShortPressMs = 300;

// Takes the first live peg's value as it stands instead of comparing it with 0, so a board holding
// nothing but negative values still yields its largest. With no live peg the result is -1.
double highestLivePegValue() {
  double best = 0;
  bool any = false;
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    auto* p = static_cast<ParPeg*>(e);
    if (!p->alive() || p->PegDead) continue;
    best = any ? std::max(best, p->PegNum) : p->PegNum;
    any = true;
  }
  return any ? best : -1;
}

}  // namespace

void GlorpLauncher::onCreate() {
  sprite = launcherImage();
  imageSpeed = 0;
  xscale = yscale = 0;
}

// The aim is in degrees with 270 pointing down the screen, so a straight shot starts half a sprite
// width below the launcher's own position.
double GlorpLauncher::launchX() const {
  return x + lengthdirX(Sprites::def(sprite).width / 2.0, GloLaunchDir);
}

double GlorpLauncher::launchY() const {
  return y + lengthdirY(Sprites::def(sprite).width / 2.0, GloLaunchDir);
}

// Ten additions of 0.1 end at 0.9999999999999999, so an exact comparison with 1 would keep the
// launcher from firing.
bool GlorpLauncher::fullSize() const { return approxEq(xscale, 1) && approxEq(yscale, 1); }

// The jumble button lies outside the play area for this test, so a release on it doesn't also
// launch a ball. Without a cursor record the answer is false.
bool GlorpLauncher::pointerInPlayArea() const {
  CursorRecord* c = rt().first<CursorRecord>();
  if (!c) return false;
  if (c->y <= PlaySpaceTop()) return false;
  return !rt().instanceAt(JumbleBtn::classInfo(), c->x, c->y);
}

// Reads CanFire, so onStep must work that out first.
bool GlorpLauncher::firstGatesOpen() const {
  LvlMGMT* l = lvl();
  return TargetGlorp == kNoneTarget && GameMode == 0 && l && l->GameOver == 0 && l->GameWin == 0 &&
         !rt().exists<FakePegPar>() && !existsNamed(named::AutoSaver) && CanFire == 1 && visible;
}

// In single-button mode holding the launch key over the play area is the aim; otherwise the
// separate aim key decides, wherever the pointer is.
bool GlorpLauncher::aiming() const {
  if (isUsingSingleButtonLaunch) return B_LaunchKeyDown == 1 && pointerInPlayArea();
  return B_AimKeyDown == 1;
}

void GlorpLauncher::onStep() {
  if (consume_B_PressRelease) return;
  LvlMGMT* l = lvl();
  LauncherAlive = GameMode == 0 && TargetGlorp == kNoneTarget ? 1 : 0;

  // Aim: only a pointer below the launcher turns it.
  if (CursorRecord* c = rt().first<CursorRecord>(); c && c->y > y)
    GloLaunchDir = pointDirection(x, y, c->x, c->y);
  // Lifts the starting -1 to 180. The upper limit keeps the frame below 20: (359 - 180) / 9 is
  // about 19.9, while 360 would give 20 and wrap round to frame 0, the opposite aim.
  GloLaunchDir = std::clamp(GloLaunchDir, 180.0, 359.0);
  if (l) l->InitialShotDir = GloLaunchDir;

  // The launcher shrinks to nothing while a ball is out and grows back over ten steps once the
  // mode and target are clear again.
  if (LauncherAlive == 0) {
    xscale = yscale = 0;
  } else if (l && l->GameOver == 0 && l->GameWin == 0) {
    if (xscale <= 0.9) xscale += 0.1;
    if (yscale <= 0.9) yscale += 0.1;
  }
  imageIndex = std::fmod((GloLaunchDir - 180) / 9, kLauncherFrames);

  // Starts open each step; the tests below can only close it, so their order doesn't matter.
  CanFire = 1;
  if (seams::TutorialActive() && TutSeq != 8 && TutSeq != 19 && TutSeq != 23 && TutSeq != -1) CanFire = 0;
  if (PauseGame != 0) CanFire = 0;
  for (const ClassName* blocker : {&named::ReactTxt, &named::SkipMerge, &named::FactoryDoor})
    if (existsNamed(*blocker)) CanFire = 0;
  if (timerRunning(kHoldFire) || SelectI != kNone) CanFire = 0;

  const bool inPlay = pointerInPlayArea();
  // The mode outlasts the press: it stays single-button until the aim key goes down.
  if (B_AimKeyDown != 1 && B_LaunchKeyPressed == 1 && inPlay) isUsingSingleButtonLaunch = true;
  if (B_AimKeyDown == 1) isUsingSingleButtonLaunch = false;

  // Every press, mouse or touch, must last and must start away from the screen's edges.
  Input& in = rt().input();
  const double now = rt().clock().msSinceStart();
  if (B_LaunchKeyPressed == 1) {
    timeTouchedScreen = now;
    // A new press is the one place that can lift an earlier refusal. Once refused, a press stays
    // refused until the next one goes down, even if the pointer moves away from the left or right
    // edge.
    isDiscardingThisLaunch = in.guiX() < kMarginPx || in.guiX() > rt().gfx().guiWidth() - kMarginPx;
  }
  // The press time isn't reset on release, so this keeps growing until the next press; -1 means no
  // press has been seen and counts as 0.
  const double held = timeTouchedScreen < 0 ? 0 : now - timeTouchedScreen;
  // A release counts only after a press this launcher saw go down and that lasted.
  const bool longEnough = timeTouchedScreen >= 0 && (held > kShortPressMs || approxEq(held, kShortPressMs));
  // Before any press there is no press to wait for: the preview shows in full.
  int tint = kWhite;
  double previewAlpha = 1;
  if (timeTouchedScreen >= 0 && !longEnough) {
    tint = ghostColorWhenTouchIsNotLongEnough;
    // Halfway through, at 150 ms, the preview is half opaque.
    previewAlpha = std::clamp(held / kShortPressMs, 0.0, 1.0);
  }
  if (B_LaunchKeyReleased == 1 && !isDiscardingThisLaunch && !longEnough) isDiscardingThisLaunch = true;
  if (numTouches > 1) isDiscardingThisLaunch = true;
  if (isDiscardingThisLaunch) {
    // A refused press shows no preview: the dots of its short hold would stay frozen.
    clearPreview();
    return;
  }

  ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  // No shot may be scored against a goal that is not known yet or not above zero.
  const bool goalReady = l && l->RGReady != 0 && Goal > 0;
  // goalReady also proves that the run controller exists, which launch() relies on without
  // checking again.
  if (firstGatesOpen() && goalReady && !existsNamed(named::DndMGMT) && fullSize() &&
      !existsNamed(named::EnchanterBolt) && (!im || im->shopFadeClear()) &&
      !existsNamed(named::EventPrompt) && !existsNamed(named::EventMGMT) && B_LaunchKeyReleased == 1 &&
      inPlay) {
    launch();
  }

  // Runs before this step's preview is built, so it sees the dots of the step before; the rings
  // follow the first dots one step later.
  highlightHighest();

  if (CanFire == 1) {
    const bool starts =
        isUsingSingleButtonLaunch ? (B_LaunchKeyPressed == 1 && inPlay) : B_AimKeyPressed == 1;
    if (starts) {
      static const std::vector<double> pitches = {0.9, 0.95, 1.0, 1.05, 1.1};
      // The pitch comes from cosmeticRng(), not from rng(), which draws the layout and the
      // jumbles.
      rt().audio().play(board_snd::aim(), 1, false, 1, rt().cosmeticRng().choose(pitches));
    }
  }

  if (firstGatesOpen() && fullSize() && aiming()) preview(tint, previewAlpha);
}

void TakeLaunchSnapshot() {
  if (ItemMGMTRecord* im = rt().first<ItemMGMTRecord>()) {
    // Grows the list so that slots 1 to 7 exist and never shrinks it. A slot that ItemInst doesn't
    // reach keeps its earlier entry: with 5 entries in ItemInst, slots 1 to 4 are copied.
    im->RemItem.resize(std::max<std::size_t>(im->RemItem.size(), 8), kNone);
    for (int s = 1; s <= 7 && s < static_cast<int>(im->ItemInst.size()); ++s)
      im->RemItem[s] = im->ItemInst[s];
  }
}

// The item snapshot is taken before the launch event is raised, so it holds the slots as they were
// before anything reacts. The ball's speed is read after the event, so a change made to it there
// counts for this shot.
void GlorpLauncher::launch() {
  LvlMGMT* l = lvl();
  Part_SmokeExplosion(*this, PartAmt(15));
  rt().audio().play(board_snd::launch(), 1, false);
  TakeLaunchSnapshot();
  l->ForceEndRound = 0;
  auto* ball = rt().create<ParGlorp>(launchX(), launchY(), "Ent");
  seams::GameEv(ev::GlorpLaunchPerk);
  l->ShotsTaken += 1;
  ball->setMotion(GloLaunchDir, l->GlorpLaunchSpd);
  // A shot in the tutorial or in god mode leaves the lives alone.
  if (TutSeq == -1 && !godMode()) EditLives(false, true, false, modifierInForce(RunModifier::SV3) ? 2 : 1);
  // These two assignments close firstGatesOpen(), so the rest of this step draws no preview and no
  // second ball can follow while this one is the target.
  GameMode = 1;
  TargetGlorp = ball->id();
  if (TutSeq == -1 || TutSeq >= 19) {
    if (Entity* frame = firstNamed(named::GameFrame)) {
      SpriteId active = Sprites::find("spr_GameFrameActive");
      if (active != kNoSprite) frame->sprite = active;
    }
    if (Entity* pipes = firstNamed(named::PipesL)) pipes->imageIndex = 1;
  }
  if (TutSeq == 19) seams::TutorialLaunch();
  // The counters and time marks cover a single shot. They are cleared after the launch event, so
  // anything it added to them is cleared as well.
  l->CounterPegsPop = l->CounterPegsDub = l->CounterPegsHaf = l->CounterPegsFullPops = 0;
  l->CounterGlorpDeaths = l->CounterWallHits = l->CounterBounces = l->CounterSummons = 0;
  l->UpdatedMindsEyeRFN = false;
  l->Sec1Mark = l->Sec1andHalfMark = l->Sec2Mark = l->Sec2andHalfMark = 0;
  l->Sec3Mark = l->Sec3andHalfMark = l->Sec4Mark = l->Sec5Mark = 0;
  l->setTimer(LvlMGMT::kHalfSecond, 30);
  // Challenge 9 switches every item off for the shot once two or more are held.
  if (modifierInForce(RunModifier::CH9) && rt().count<ItemParent>() >= 2)
    for (Entity* e : rt().all(ItemParent::classInfo()))
      if (e->alive()) seams::DisableItem(e->id(), static_cast<int>(e->as<ItemParent>()->WhatSlot));
}

void GlorpLauncher::highlightHighest() {
  if (ToggleMindsEye == 0 || TutSeq != -1 || CurrentRnd == 1 || !rt().exists<TrajTrail>()) return;
  const double best = highestLivePegValue();
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    auto* p = static_cast<ParPeg*>(e);
    // Exact comparison works because the best value was copied from one of these pegs. Tied pegs
    // each get a ring.
    if (!p->alive() || p->PegDead || p->PegNum != best) continue;
    // The test at the peg's centre stops a new ring from piling up every step. The ring's depth
    // lies between that of the peg and that of its number, which uses depth - 2.
    if (!rt().instanceAt(HighPegHL::classInfo(), p->x, p->y))
      rt().createAtDepth<HighPegHL>(p->x, p->y, p->depth() - 1);
  }
}

void GlorpLauncher::clearPreview() {
  // This also takes the end arrow, whose class derives from the dot's.
  for (Entity* e : rt().all(TrajTrail::classInfo()))
    if (e->alive()) e->destroy();
  for (Entity* e : rt().all(GhostGlorp::classInfo()))
    if (e->alive()) e->destroy();
}

// Moves the hidden ball through five frames by hand, leaving a dot after each of the first four
// and the arrow after the fifth.
void GlorpLauncher::preview(int tint, double previewAlpha) {
  clearPreview();
  LvlMGMT* l = lvl();
  auto* ghost = rt().create<GhostGlorp>(launchX(), launchY(), "Ent");
  ghost->setMotion(GloLaunchDir, l ? l->GlorpLaunchSpd : 20);
  // The ball's own order each frame: friction, gravity, the top speed, the move.
  for (int stepNo = 1; stepNo <= 5; ++stepNo) {
    // Friction is skipped below its own size, so it can't push the speed under zero.
    if (ghost->speed() >= DefFric) ghost->setSpeed(ghost->speed() - DefFric);
    ghost->setVspeed(ghost->vspeed() + Gravity);
    ghost->setSpeed(std::clamp(ghost->speed(), 0.0, MaxSpd));
    ghost->x += ghost->hspeed();
    ghost->y += ghost->vspeed();
    Entity* mark = stepNo < 5 ? static_cast<Entity*>(rt().create<TrajTrail>(ghost->x, ghost->y, "Ent"))
                              : static_cast<Entity*>(rt().create<EndTrajTrail>(ghost->x, ghost->y, "Ent"));
    if (stepNo == 5) {
      mark->angle = ghost->direction();
      mark->imageIndex = Lives == 1 ? 1 : 0;
    }
    mark->blend = tint;
    mark->alpha = previewAlpha;
  }
  // The path has already been walked above, so the ball is stopped to keep it from drifting on by
  // itself.
  ghost->setSpeed(0);
}

void GlorpLauncher::reflect(FieldVisitor& v) {
  v.field("GloLaunchDir", GloLaunchDir);
  v.field("LauncherAlive", LauncherAlive);
  v.field("CanFire", CanFire);
  v.field("isUsingSingleButtonLaunch", isUsingSingleButtonLaunch);
  v.field("isDiscardingThisLaunch", isDiscardingThisLaunch);
  v.field("timeTouchedScreen", timeTouchedScreen);
}

// ---- preview pieces ----

void TrajTrail::onCreate() {
  sprite = board_spr::trajTrail();
  imageSpeed = 0;
}

void EndTrajTrail::onCreate() {
  sprite = board_spr::endTrajTrail();
  imageSpeed = 0;
}

void EndTrajTrail::onStep() {
  if (B_AimKeyDown != 1) destroy();
}

void GhostGlorp::onCreate() {
  sprite = board_spr::glorp();
  visible = false;
  // Removes the hidden ball after 30 steps if no newer preview has replaced it by then.
  setTimer(kGone, 30);
}

void GhostGlorp::onTimer(int n) {
  if (n == kGone) destroy();
}

// The class doesn't start kFire itself, so whoever creates the helper must set it.
void GlorpLaunchHelper::onTimer(int n) {
  if (n != kFire) return;
  seams::GameEv(ev::GlorpLaunchItem);
  destroy();
}

GLORP_REGISTER(GlorpLauncher)
GLORP_REGISTER(TrajTrail)
GLORP_REGISTER(EndTrajTrail)
GLORP_REGISTER(GhostGlorp)
GLORP_REGISTER(GlorpLaunchHelper)

}  // namespace glorp
