/*
 * Runs the tutorial as a sequence of numbered steps held in the global TutSeq, where -1 means no
 * lesson is running. The manager fades in, then moves from step to step on a click, a launched
 * ball, a bonus restock or the jumble button, and puts up a fresh host for each new step. Its
 * drawing reads the same step for text, bubble, arrow and hint. The lesson ends through the last
 * click or through the skip button: both set TutSeq to -1, fade out and wait on a timer before
 * EndTutorial resets the run and goes to the main room.
 */
#include "meta/tutorial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/jumble.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/host_place.h"
#include "core/input_flags.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "meta/achievements.h"
#include "meta/tutorial_art.h"
#include "modes/seed.h"
#include "perks/enchant_art.h"
#include "platform/art/kit.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(TutMGMT)
GLORP_REGISTER(ZaruTutorial)
GLORP_REGISTER(SkipTutBtn)
GLORP_REGISTER(PegDemo)

namespace {

// Click also changes the cursor while its bubble shows, and Small brings its own margins, line
// spacing and wrap width. Neither decides whether a click advances the step.
enum class Bubble { Click, Alt, Plain, Small };

struct Step {
  // Text key. From step 20 on its number is one ahead of the step, because step 19 uses both tut19
  // and tut20.
  const char* key;
  int arrow;  // 0 none, else 1..5
  const char* emote;
  // How many times the emote plays before the host goes back to its neutral picture.
  double cycles;
  // Affects drawing only: steps 27 and 31 have no hint and still advance on a click.
  bool hint;
  Bubble bubble;
};

// Steps 1 to 32: the text, the arrow, the host's emote as the step begins, the hint.
constexpr std::array<Step, TutMGMT::kSteps + 1> kStepTable = {{
    {"", 0, "IdleNeutral", 1, false, Bubble::Plain},
    {"tut1", 0, "Talk", 10, true, Bubble::Click},
    {"tut2", 0, "IdleHappy", 90, true, Bubble::Click},
    {"tut3", 0, "Talk", 10, true, Bubble::Click},
    {"tut4", 0, "Talk", 10, true, Bubble::Click},
    {"tut5", 0, "IdleHappy", 90, true, Bubble::Click},
    {"tut6", 0, "Talk", 10, true, Bubble::Click},
    {"tut7", 1, "Talk", 10, true, Bubble::Click},
    {"tut8", 0, "IdleHappy", 90, false, Bubble::Alt},
    {"tut9", 0, "Talk", 10, true, Bubble::Click},
    {"tut10", 0, "Talk", 10, true, Bubble::Click},
    {"tut11", 0, "Talk", 10, true, Bubble::Click},
    {"tut12", 2, "Talk", 10, true, Bubble::Click},
    {"tut13", 3, "Talk", 10, true, Bubble::Click},
    {"tut14", 0, "IdleWeird", 90, true, Bubble::Click},
    {"tut15", 0, "HeadSwivel", 10, true, Bubble::Click},
    {"tut16", 0, "Angry", 30, true, Bubble::Click},
    {"tut17", 0, "Talk", 10, true, Bubble::Click},
    {"tut18", 0, "Talk", 10, true, Bubble::Click},
    {"tut19", 0, "IdleHappy", 90, false, Bubble::Plain},
    {"tut21", 0, "IdleHappy", 90, true, Bubble::Click},
    {"tut22", 0, "Sad", 20, true, Bubble::Click},
    {"tut23", 4, "Talk", 10, false, Bubble::Plain},
    {"tut24", 0, "Talk", 10, false, Bubble::Plain},
    {"tut25", 0, "Talk", 10, true, Bubble::Click},
    {"tut26", 0, "Talk", 10, true, Bubble::Click},
    {"tut27", 0, "IdleHappy", 90, true, Bubble::Click},
    {"tut28", 0, "Scream", 40, false, Bubble::Small},
    {"tut29", 5, "Talk", 10, true, Bubble::Click},
    {"tut30", 5, "IdleHappy", 90, true, Bubble::Click},
    {"tut31", 0, "Talk", 10, true, Bubble::Click},
    {"tut32", 0, "Talk", 10, false, Bubble::Click},
    {"tut33", 0, "IdleHappy", 90, true, Bubble::Click},
}};

// The angle is in degrees, counter-clockwise on the screen.
struct ArrowPlace {
  double x, y, angle;
};
// Step::arrow indexes this directly, so entry 0 only fills the place of "no arrow".
constexpr std::array<ArrowPlace, 6> kArrows = {{
    {0, 0, 0},
    {1000, 454, 107},  // the launcher
    {1278, 432, 38},   // the round box
    {1258, 489, 42},
    {1121, 523, 61},  // the jumble button
    {1090, 432, 90},  // the lives
}};

// Where the lesson stands: the host at the board host's place, its bubble above it.
constexpr double kHostTutX = kHostX, kHostTutY = kHostY;
constexpr double kBubbleX = 262, kBubbleY = 290;
constexpr double kDemoPegX = 470, kDemoPegY = 168;
constexpr double kSkipX = 1410, kSkipY = 1000;
constexpr double kSkipRightMargin = 40;
// InitTutAlp is summed in steps of 0.2, which a double cannot hold exactly; a sum a hair under 1
// must still count as full.
constexpr double kEps = 1e-9;
// The host's screen inside its black frame.
constexpr int kCardTop = rgb(74, 66, 128), kCardBottom = rgb(30, 26, 62);

// A step outside 1 to kSteps, such as the -1 of a finished lesson, gets entry 0 with its empty
// text and no hint, so the table is never read out of bounds.
const Step& stepOf(double seq) {
  const int s = static_cast<int>(seq);
  return kStepTable[static_cast<std::size_t>(s >= 1 && s <= TutMGMT::kSteps ? s : 0)];
}

bool ballInPlay() { return GameMode == 1 || rt().exists<ParGlorp>(); }

// With single-button launch the launch key aims as well, so holding it counts too.
bool aiming() {
  if (B_AimKeyDown == 1) return true;
  const GlorpLauncher* g = rt().first<GlorpLauncher>();
  return g && g->isUsingSingleButtonLaunch && B_LaunchKeyDown == 1;
}

void playJumbleSound() { rt().audio().play(jumble_art::sound(), 1, false, 1, 1.75); }

// The pause button's press opens the menu in the same frame; it is no click on the bubble.
bool pressOnPauseButton() {
  // A target id that no longer finds an entity counts as not being on the button.
  const Entity* target = CursTar != kNone ? rt().find(CursTar) : nullptr;
  return target && isNamed(*target, named::PauseBtn);
}

// Runs on each frame of step 27 and once more in EndTutorial, so it has to stand being repeated.
void resetLives() {
  EditMaxLives(false, false, true, DefLives);
  EditLives(false, false, true, DefLives);
}

}  // namespace

// Turns false as soon as the closing fade begins, not when the room changes.
bool TutorialInProgress() { return TutSeq != -1; }

// ---------------------------------------------------------------- manager

void TutMGMT::onCreate() {
  // The manager has no picture of its own; onDraw paints the bubble, the hint and the host.
  sprite = kNoSprite;
  TutSeq = 1;
  setTimer(kOpening, kOpeningFrames);
  setTimer(kBubbleFrame, 5);
  if (!rt().exists<SkipTutBtn>()) rt().create<SkipTutBtn>(kSkipX, kSkipY, "Buttons_Top");
}

void TutMGMT::onTimer(int n) {
  switch (n) {
    case kOpening:
      opening_ = true;
      playJumbleSound();
      break;
    // Rearms itself, so the bubble picture alternates between two images, five frames each.
    case kBubbleFrame:
      BubbleFrame = BubbleFrame == 0 ? 1 : 0;
      setTimer(kBubbleFrame, 5);
      break;
    // PoShoDel is the mark that the wait after a shot is over; the bubbles of steps 9, 20 and 24
    // and the button of step 22 depend on it.
    case kShotWait:
      PoShoDel = 1;
      playJumbleSound();
      break;
    // A pressed skip button calls EndTutorial from its own timer, so the manager must not call it
    // as well, or the run would be reset and the room changed twice. The flag is read before
    // destroy().
    case kEnd: {
      const SkipTutBtn* skip = rt().first<SkipTutBtn>();
      const bool skipped = skip && skip->SkipTutMode != 0;
      destroy();
      if (!skipped) EndTutorial();
      break;
    }
    default:
      break;
  }
}

// Left by another way (the pause menu's quit), the lesson is over: no step outlives its room.
void TutMGMT::onRoomEnd() {
  // TutSeq is global and outlives the manager. Left at a step number, it would keep
  // WornGlorpSprite on the default skin in other rooms. Going to the tutorial room again leaves it
  // alone.
  if (rt().nextRoom() != "Roo_Tutorial") TutSeq = -1;
}

// The emote and cycles are set after create(), when the host's onCreate has already run. The host
// therefore reads them from a timer one frame later.
void TutMGMT::replaceHost(const std::string& emote, double cycles) {
  for (Entity* e : rt().all(ZaruTutorial::classInfo()))
    if (e->alive()) e->destroy();
  auto* host = rt().create<ZaruTutorial>(kHostTutX, kHostTutY, "LevelEnt1");
  host->TutZaruEmote = emote;
  host->AnimIterations = cycles;
}

void TutMGMT::startShotWait(int frames) { setTimer(kShotWait, frames); }

// Cleans up after the step being left, so it must run before TutSeq moves on. Steps left by a
// launched ball, the restock or the jumble button do not pass through here.
void TutMGMT::leaveStep(int step) {
  if (step == 11) {
    ShowProgBar = 1;
    // The progress bar appears with both counts at zero, and step 19 later measures PotentialNum
    // against Goal.
    if (LvlMGMT* l = lvl()) l->PotentialNum = l->TotalNum = 0;
  } else if (step == 18) {
    // Step 9 left this at 1. Cleared here, it makes the bubble of step 20 wait for its own timer.
    PoShoDel = 0;
    for (Entity* p : rt().all(PegDemo::classInfo()))
      if (p->alive()) p->destroy();
  }
}

void TutMGMT::clickAdvance() {
  const int step = static_cast<int>(TutSeq);
  if (step == 25)
    rt().audio().play(ench_snd::positive(), 1, false, 1, 1.5);
  else if (step == 26)
    rt().audio().play(board_snd::crunch(), 1, false, 1, 1);
  else
    playJumbleSound();
  // Uses the old step number, before the increment below.
  leaveStep(step);
  if (step == kSteps) {
    // The last click closes the lesson behind a fade.
    ending_ = true;
    // The step is gone at once while the fade still runs; ending_ keeps onStep and bubbleShown
    // quiet until the timer fires.
    TutSeq = -1;
    GameFade(0, 0.05);
    for (Entity* e : rt().all(ZaruTutorial::classInfo()))
      if (e->alive()) e->destroy();
    setTimer(kEnd, kEndFrames);
    return;
  }
  TutSeq += 1;
  const Step& next = stepOf(TutSeq);
  replaceHost(next.emote, next.cycles);
  // This peg lives exactly as long as step 18: leaveStep removes it on the next click, and the
  // skip button removes it too.
  if (TutSeq == 18) rt().create<PegDemo>(kDemoPegX, kDemoPegY, "Prompts");
}

// Jumps to step 23 whatever the step was. Clearing PoShoDel lets step 24 start a new wait, and the
// emote repeats the table's entry for step 23, so the two should change together.
void TutMGMT::jumblePressed() {
  TutSeq = 23;
  PoShoDel = 0;
  replaceHost("Talk", 10);
}

void TutMGMT::onStep() {
  if (ending_) return;
  if (opening_ && !opened()) {
    // From zero the fade takes five frames. The first host is created only on the last of them,
    // which then closes this branch.
    InitTutAlp = std::min(1.0, InitTutAlp + 0.2);
    if (InitTutAlp >= 1 - kEps) {
      InitTutAlp = 1;
      replaceHost(stepOf(1).emote, stepOf(1).cycles);
    }
    return;  // the first bubble shows this frame; clicks count from the next
  }
  if (!opened()) return;

  const int step = static_cast<int>(TutSeq);
  // The shooting steps' bubble gets out of the way of the aim.
  if (step == 8 || step == 19 || step == 23) {
    // A launched ball hides the bubble at once; aiming fades it out over ten frames, and letting
    // go brings it back at the same rate.
    if (ballInPlay())
      TutBoxAlp = 0;
    else if (aiming())
      TutBoxAlp = std::max(0.0, TutBoxAlp - 0.1);
    else
      TutBoxAlp = std::min(1.0, TutBoxAlp + 0.1);
  }

  // A release counts as a click only outside the pause menu and off the pause button.
  const bool click = B_PressRelease == 1 && PauseGame == 0 && !pressOnPauseButton();
  switch (step) {
    case 8:
    case 23:
      if (ballInPlay()) {
        // The round is noted as the ball leaves, so step 24 can tell whether that shot ended the
        // round.
        if (step == 23) StoreTutLvl = CurrentRnd;
        TutSeq += 1;
        replaceHost(stepOf(TutSeq).emote, stepOf(TutSeq).cycles);
      }
      break;
    case 19:
      // A click does nothing in this step: it waits for a bonus restock and for the ball to be
      // gone.
      if (const LvlMGMT* l = lvl(); l && l->BonusRestocks > 0 && !ballInPlay()) {
        startShotWait(kLongWait);
        TutSeq = 20;
        replaceHost(stepOf(20).emote, stepOf(20).cycles);
      }
      break;
    case 9:
    case 22:
    case 24: {
      // Armed once per shot: a running timer blocks it during the wait, and PoShoDel at 1 blocks
      // it afterwards.
      if (!ballInPlay() && !timerRunning(kShotWait) && PoShoDel == 0) {
        bool roundChanged = false;
        if (step == 9) roundChanged = CurrentRnd != 1;
        // With StoreTutLvl 1 and CurrentRnd now 2, the shot ended the round and the longer wait
        // applies.
        if (step == 24) roundChanged = CurrentRnd != StoreTutLvl;
        startShotWait(roundChanged ? kLongWait : kShortWait);
      }
      // Clicks do not advance this step; jumblePressed does. If PoShoDel is still 1 from step 20,
      // the button shows at once.
      if (step == 22) {
        // Once the wait is over the jumble button shows and takes presses.
        if (PoShoDel == 1)
          for (Entity* j : rt().all(JumbleBtn::classInfo()))
            if (j->sprite == kNoSprite) j->sprite = jumble_art::button();
      } else if (bubbleShown() && click) {
        clickAdvance();
      }
      break;
    }
    case 20:
      // Taken at once, also while the wait still hides the text.
      if (click) clickAdvance();
      break;
    default:
      if (step >= 1 && step <= kSteps && click) clickAdvance();
      break;
  }
  // Step 27 keeps the lives full; the click frame that leaves it rebuilds them visible.
  if (step == 27) resetLives();
  // Reads TutSeq afresh, since the switch above may have moved on and `step` would still name the
  // old bubble.
  if (bubbleShown() && stepOf(TutSeq).bubble == Bubble::Click)
    if (auto* c = rt().first<CursorRecord>()) c->CursState = 1;
}

// The common gate for drawing, for the cursor and for the clicks of steps 9 and 24, so those steps
// cannot be clicked away unseen.
bool TutMGMT::bubbleShown() const {
  if (!opened() || ending_) return false;
  const int step = static_cast<int>(TutSeq);
  if (step < 1 || step > kSteps) return false;
  switch (step) {
    case 9:
    case 24:
      return PoShoDel == 1 && !ballInPlay();
    case 20:
      return PoShoDel == 1;
    // Hides during the shot, during the wait and once PotentialNum has reached Goal. Without a run
    // controller the goal counts as not reached.
    case 19: {
      const LvlMGMT* l = lvl();
      return !ballInPlay() && !timerRunning(kShotWait) && (!l || l->PotentialNum < Goal);
    }
    default:
      return true;
  }
}

void TutMGMT::drawBubble() {
  const int step = static_cast<int>(TutSeq);
  const Step& s = stepOf(step);
  Gfx& g = rt().gfx();
  // These must be the steps whose TutBoxAlp onStep moves; another step would be drawn with a
  // leftover value.
  const bool fading = step == 8 || step == 19 || step == 23;
  const double alpha = fading ? TutBoxAlp : 1;
  // Both flags are set before the early return, as onDraw reads them afterwards to draw the host
  // with the same fade.
  UseTutAlp = fading;
  ShowZaru = true;
  if (alpha <= 0) return;

  if (s.arrow != 0) {
    const ArrowPlace& a = kArrows[static_cast<std::size_t>(s.arrow)];
    // A nudge along its own direction, once a second.
    const double nudge = std::sin(rt().frame() * 2 * 3.14159265358979 / 60) * 8;
    // Screen y grows downwards, hence the minus on the sine. At 90 degrees the cosine is
    // practically 0, so the arrow of the lives moves up and down by 8 pixels.
    const double rad = a.angle * 3.14159265358979 / 180;
    g.spriteExt(tut_art::arrow(), 0, a.x + std::cos(rad) * nudge, a.y - std::sin(rad) * nudge, 1, 1, a.angle,
                kWhite, alpha);
  }

  const std::string keyBind = KeyNameInText(game() ? game()->KBind_Aim : 2);
  const std::string launchBind = KeyNameInText(game() ? game()->KBind_LaunchGlorp : 1);
  std::string text;
  if (step == 8) {
    text = Text(s.key, keyBind, launchBind);
  } else if (step == 19) {
    // The second text takes over once TS19Attempts is no longer 0.
    text = TS19Attempts == 0 ? Text("tut19", "\n", keyBind, launchBind) : Text("tut20");
  } else if (step == 23) {
    text = Text(s.key, keyBind, launchBind);
  } else if (step == 31 || step == 32) {
    text = Text(s.key, "\"");
  } else {
    text = Text(s.key);
  }

  const bool small = s.bubble == Bubble::Small;
  const double marginX = small ? 50 : 34, marginY = small ? 45 : 26;
  const double sep = small ? 40 : 32, limit = small ? 90 : 140;
  double wrap = small ? 300 : 360;
  const SpriteId img = s.bubble == Bubble::Click  ? tut_art::bubbleClick()
                       : s.bubble == Bubble::Alt  ? tut_art::bubbleAlt()
                       : s.bubble == Bubble::Small ? tut_art::bubbleSmall()
                                                   : tut_art::bubblePlain();
  const double baseW = small ? tut_art::kSmallBubbleW : tut_art::kBubbleW;
  // The font has to be set before the height is measured below.
  g.setFont(LocalEqualFont(15));
  // Wrap and width grow by the same 20, which keeps the side margins: three rounds take the wrap
  // from 360 to 420 and the bubble 60 wider. Sixty rounds are the limit, so a text that never fits
  // cannot hang the frame.
  double width = baseW;
  // A long text widens the bubble rather than spilling below it.
  for (int i = 0; i < 60 && g.textHeightExt(text, sep, wrap) > limit; ++i) {
    wrap += 20;
    width += 20;
  }
  // Only the width is stretched; the height of the picture stays.
  g.spriteExt(img, BubbleFrame, kBubbleX, kBubbleY, width / baseW, 1, 0, kWhite, alpha);
  g.setColour(art::pal::kInk);
  g.setAlpha(alpha);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.textExt(kBubbleX + marginX, kBubbleY + marginY, text, sep, wrap);
  g.setAlpha(1);
  if (step == 26) {
    // It sits on the bubble's top edge, clear of the text.
    const double sx = kBubbleX + width - 48, sy = kBubbleY - 14;
    g.spriteExt(tut_art::smiley(), 0, sx, sy, 0.5, 0.5, 0, kWhite, alpha);
  }
}

void TutMGMT::onDraw() {
  // Cleared on each draw, so a hidden bubble hides the host as well.
  UseTutAlp = ShowZaru = false;
  if (!bubbleShown()) return;
  drawBubble();
  drawHint();
  if (!ShowZaru) return;
  const ZaruTutorial* host = rt().first<ZaruTutorial>();
  if (!host || host->sprite == kNoSprite) return;
  Gfx& g = rt().gfx();
  const double alpha = UseTutAlp ? TutBoxAlp : 1;
  if (alpha <= 0) return;
  // The host stands on a black card a little larger than its picture.
  const SpriteDef& d = Sprites::def(host->sprite);
  // The card reaches 3 pixels past the picture on each side: a picture 100 wide gets a card 106
  // wide.
  const double l = host->x - d.xorigin - 3, t = host->y - d.yorigin - 3;
  g.setColour(0);
  g.setAlpha(alpha);
  g.rect(l, t, l + d.width + 6, t + d.height + 6);
  // Inside the frame, a lit screen for the host to talk from rather than a hole.
  g.rectColour(l + 3, t + 3, l + d.width + 3, t + d.height + 3, kCardTop, kCardTop, kCardBottom, kCardBottom);
  g.setAlpha(1);
  g.spriteExt(host->sprite, host->imageIndex, host->x, host->y, 1, 1, 0, kWhite, alpha);
}

void TutMGMT::drawHint() {
  if (!stepOf(TutSeq).hint) return;
  // Below the board in the middle of the view, in either aspect; it breathes once a second.
  const double phase = std::fmod(static_cast<double>(rt().frame()), 60.0) / 30.0;
  // A triangle wave: frame 15 gives 0.5, frame 30 gives 1 and frame 45 gives 0.5 again.
  const double a = phase <= 1 ? phase : 2 - phase;
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(3));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Bottom);
  g.setAlpha(a);
  OutlineText(960, 1066, 0, kWhite, Text("tutdir"));
  g.setAlpha(1);
  // Alignment stays set in the graphics object, so it is put back for whatever draws next.
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void TutMGMT::reflect(FieldVisitor& v) {
  v.field("InitTutAlp", InitTutAlp);
  v.field("TutBoxAlp", TutBoxAlp);
  v.field("UseTutAlp", UseTutAlp);
  v.field("ShowZaru", ShowZaru);
  v.field("BubbleFrame", BubbleFrame);
  v.field("PoShoDel", PoShoDel);
  v.field("ShowProgBar", ShowProgBar);
  v.field("TS19Attempts", TS19Attempts);
  v.field("StoreTutLvl", StoreTutLvl);
}

// ---------------------------------------------------------------- host

void ZaruTutorial::onCreate() {
  sprite = Sprites::find("spr_ZaruIdleNeutral");
  imageSpeed = 1;
  // One frame's delay lets replaceHost fill in the emote first.
  setTimer(kStart, 1);
}

void ZaruTutorial::onTimer(int n) {
  if (n == kStart) {
    const SpriteId s = Sprites::find("spr_Zaru" + TutZaruEmote);
    // An emote needs both a sprite and a place in this list. Otherwise the host keeps its neutral
    // picture, so a new emote in the step table must be added here too.
    static const std::array<const char*, 11> kKnown = {"IdleNeutral", "IdleHappy", "IdleWeird", "IdleSad",
                                                       "IdleGrimace", "Talk",      "Angry",     "Happy",
                                                       "HeadSwivel",  "Sad",       "Scream"};
    if (s == kNoSprite || std::find(kKnown.begin(), kKnown.end(), TutZaruEmote) == kKnown.end()) return;
    sprite = s;
    imageIndex = 0;
    // Each image counts as five frames: an emote of 4 images with 10 cycles rests after 200. With
    // zero cycles no timer starts and the emote keeps playing.
    const int frames = static_cast<int>(Sprites::def(s).frames * 5 * AnimIterations);
    if (frames > 0) setTimer(kRest, frames);
  } else if (n == kRest) {
    sprite = Sprites::find("spr_ZaruIdleNeutral");
    imageIndex = 0;
  }
}

void ZaruTutorial::reflect(FieldVisitor& v) {
  v.field("TutZaruEmote", TutZaruEmote);
  v.field("AnimIterations", AnimIterations);
}

// ---------------------------------------------------------------- skip button

void SkipTutBtn::onCreate() {
  sprite = tut_art::skipButton();
  imageSpeed = 0;
  imageIndex = 0;
  fitLabel();
}

// Runs on each step as well as at creation, so the button follows a changed label or view.
void SkipTutBtn::fitLabel() {
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(3));
  const double need = g.textWidth(Text("skiptut")) + 20;
  // The face, not the picture with its clear margins, holds the label.
  const double w = Sprites::def(sprite).width, face = w - 2 * tut_art::kSkipFaceInset;
  // It stretches but never shrinks: a face of 200 with a need of 250 gives 1.25, while a need of
  // 150 stays at 1.
  xscale = need > face ? need / face : 1;
  // It grows to the right, but never past the view's right edge less the margin an
  // unstretched button keeps on a 4:3 screen: a long label moves it left instead.
  const View& v = rt().view();
  // Needs the new xscale from above. In a view ending at 1920, a button 500 wide moves to 1380,
  // while one 300 wide stays at kSkipX.
  x = std::min(kSkipX, v.x + v.w - kSkipRightMargin - w * xscale);
}

void SkipTutBtn::onStep() {
  fitLabel();
  imageIndex = (CursTar == id() || SkipTutMode != 0) ? 1 : 0;
  if (B_PressRelease != 1 || CursTar != id()) return;
  // No skipping while a shot is being aimed or is under way.
  if (B_AimKeyDown == 1 || ballInPlay() || GameMode != 0 || rt().exists<FakePegPar>()) return;
  // A lesson already finished is no skip.
  if (const TutMGMT* m = rt().first<TutMGMT>(); m && m->closing()) return;
  SkipTutMode = 1;
  TutSeq = -1;
  GameFade(0, 0.05);
  // The timer belongs to this button because the managers are destroyed below and could not finish
  // the fade.
  setTimer(kSkip, TutMGMT::kEndFrames);
  for (Entity* e : rt().all(ZaruTutorial::classInfo()))
    if (e->alive()) e->destroy();
  for (Entity* e : rt().all(PegDemo::classInfo()))
    if (e->alive()) e->destroy();
  for (Entity* m : rt().all(TutMGMT::classInfo()))
    if (m->alive()) m->destroy();
}

void SkipTutBtn::onTimer(int n) {
  if (n != kSkip) return;
  UnlockAchievement("TUTORIAL_SKIP");
  EndTutorial();
}

void SkipTutBtn::onDraw() {
  drawSelf();
  // The label sits in the middle of the face, which a wide label stretches to the right.
  const double w = Sprites::def(sprite).width * xscale;
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(3));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setColour(kWhite);
  g.setAlpha(1);
  g.text(x + w / 2, y - 6, Text("skiptut"));
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void SkipTutBtn::reflect(FieldVisitor& v) { v.field("SkipTutMode", SkipTutMode); }

// ---------------------------------------------------------------- demonstration peg

void PegDemo::onCreate() {
  sprite = tut_art::pegIdle1();
  imageIndex = 0;
  imageSpeed = 1;
  phase_ = 0;
  setTimer(kNext, kFirstRest);
}

// Phase 0 is the first rest and comes once; after it the phases cycle 1, 2, 3: the move, the
// second idle and the first idle.
void PegDemo::onTimer(int n) {
  if (n != kNext) return;
  phase_ = phase_ == 0 || phase_ == 3 ? 1 : phase_ + 1;
  sprite = phase_ == 1 ? tut_art::pegMove() : phase_ == 2 ? tut_art::pegIdle2() : tut_art::pegIdle1();
  imageIndex = 0;
  imageSpeed = 1;
  setTimer(kNext, kPhase);
}

void PegDemo::onStep() {
  // The strike stops on the image that shows the peg come back lower.
  if (phase_ == 1 && imageIndex >= kHoldImage) {
    // Held until the next phase, where onTimer sets the speed back to 1.
    imageIndex = kHoldImage;
    imageSpeed = 0;
  }
}

// ---------------------------------------------------------------- the end

void EndTutorial() {
  // The unlocks are set before the save below so that it includes them.
  if (GAME* g = game()) {
    g->U_TutorialBeaten = 1;
    g->U_Cosmetics = 1;
    g->U_Warehouse = 1;
  }
  seams::SaveData("Progression");
  // The balls go with the lesson's room, which removes them without a death to settle.
  Money = 3;
  // Needed here too, as this function resets the whole run by itself and does not rely on its
  // callers having ended the step.
  TutSeq = -1;
  // The run starts over on a new controller, whose start timer fires one frame later; the counts
  // of the lesson stay behind with the old one.
  LvlMGMT& l = ReplaceRunController();
  l.UseInitDoor = true;
  l.GameStarted = false;
  l.setTimer(LvlMGMT::kRunStart, 1);
  GameFade(1, 0.1);
  CurrentRnd = 1;
  resetLives();
  TargetGlorp = kNoneTarget;
  GameMode = 0;
  SeedRunAfresh();
  rt().gotoRoom("Roo_Main");
}

}  // namespace glorp
