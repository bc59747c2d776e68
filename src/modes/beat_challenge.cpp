/*
 * Records a won challenge, then runs the panel that announces it until the player accepts. The
 * manager stores and saves the win and its rewards when it is created, so what follows is only
 * display. Its onStep() grows the box, then fades the contents in, and a timer creates the
 * thumbnail and the accept button and starts the fireworks. Those two read the manager's BCAlp for
 * their own fade, and the thumbnail writes the hover text back into the manager, which draws it.
 * Accepting sets BCState to 1, opens the win screen and lets the manager count down to its end.
 */
#include "modes/beat_challenge.h"

#include <algorithm>
#include <vector>

#include "core/challenge_progress.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/tooltip.h"
#include "modes/beat_challenge_art.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(BeatChallengeMGMT)
GLORP_REGISTER(BC_ChallengeDesc)
GLORP_REGISTER(BCAcceptBtn)

namespace {

// Twenty steps take a value from 0 to 1.
constexpr double kRise = 0.05;
constexpr int kBurstGap = 7;
constexpr double kDescWidth = 528, kDescTopRoom = 80, kDescLowest = 870;
constexpr int kDarkRed = rgb(179, 0, 0);
// The fireworks' row across the top of the board, and their two colours.
constexpr double kBoardLeft = 640, kBoardWidth = 610, kBurstY = 420;
constexpr int kBurstColours[] = {rgb(255, 210, 40), rgb(80, 230, 255)};

// 0.05 twenty times does not land on 1 exactly in floating point.
double rise(double v) {
  v += kRise;
  return v > 1 - 1e-9 ? 1 : v;
}

// Anything but a JSON string, a missing name included, becomes an empty string.
std::string textOf(const Json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }

BeatChallengeMGMT* manager() { return rt().first<BeatChallengeMGMT>(); }

// Grows the list with zeros as far as the index asked for, so index 3 on an empty list makes four
// entries. A negative index falls to 0. The reference lasts only until the same list grows again.
double& slot(std::vector<double>& v, double i) {
  const auto n = static_cast<std::size_t>(std::max(0.0, i));
  if (v.size() <= n) v.resize(n + 1, 0);
  return v[n];
}

// Checks the number against the sprite count before the cast, so a value out of range draws
// nothing.
SpriteId thumbnailOf(const LvlMGMT* l) {
  if (!l || l->ChallengeTN < 0 || l->ChallengeTN >= Sprites::count()) return kNoSprite;
  return static_cast<SpriteId>(l->ChallengeTN);
}

}  // namespace

bool RecordChallengeWin(GAME& g, const LvlMGMT& l) {
  if (l.ChallengeMode == 10) {
    TrialRecord level = trialRecord(g, l.StoreGlorpTrialsId);
    level.beaten = 1;
    level.wins += 1;
    if (!(l.AllPoints > level.best)) return false;
    level.best = l.AllPoints;
    return true;
  }
  // Other modes must be turned away before slot() is called, since it would take -1 as challenge 0
  // and grow the lists for a large number.
  if (l.ChallengeMode < 0 || l.ChallengeMode > 9) return false;
  slot(g.BeatChallenge, l.ChallengeMode) = 1;
  slot(g.ChWins, l.ChallengeMode) += 1;
  double& best = slot(g.ChallengeHS, l.ChallengeMode);
  // Only a higher score counts: equalling the best still adds a win but returns false.
  if (!(l.AllPoints > best)) return false;
  best = l.AllPoints;
  return true;
}

// ---- the panel ----

void BeatChallengeMGMT::onCreate() {
  sprite = kNoSprite;
  x = kBCPanelX;
  y = kBCPanelY;
  seams::PlayChallengeWinTheme();
  GAME* g = game();
  LvlMGMT* l = lvl();
  if (!g || !l) return;
  // The result is kept because accept() needs it later, when the stored best already includes this
  // score and can no longer be compared.
  BeatChHS = RecordChallengeWin(*g, *l) ? 1 : 0;
  // The run's autosave is gone already: a quit before the accept must not lose the win.
  seams::SaveData("Progression");
  if (l->ChallengeMode == 10) seams::SaveData("GlorpTrials");
  // And what it unlocks, for the same reason.
  seams::GrantChallengeWinRewards();
  // Its stars too: nothing may be lost to a quit while the panel waits on its accept.
  if (l->GameType == 0) {
    Stars += kChallengeWinStars;
    // Keeps the amount already paid, so that later display need not pay it again.
    BCStarsBanked = kChallengeWinStars;
    seams::SaveData("Progression2");
  }
}

void BeatChallengeMGMT::onStep() {
  // After the accept, the countdown from 5 removes the panel on the fifth step.
  if (BCState == 1) {
    EndBCDelay -= 1;
    if (EndBCDelay <= 0) destroy();
    return;
  }
  BCBoxAlp = rise(BCBoxAlp);
  BCScale = rise(BCScale);
  if (BCScale < 1) return;
  // Both conditions are needed: the first stops a second start once the contents stand, the second
  // keeps the waiting timer from being set again. The box is full on step 20, when BCAlp starts to
  // rise, and BCAlp reaches 1 on step 39.
  if (StartedBCSeq == 0 && !timerRunning(kContents)) setTimer(kContents, 1);
  BCAlp = rise(BCAlp);
}

void BeatChallengeMGMT::onTimer(int n) {
  if (n == kContents) {
    setTimer(kFireworks, 1);
    rt().createAtDepth<BCAcceptBtn>(x, y + kBCAcceptDY, depth() - 1);
    rt().createAtDepth<BC_ChallengeDesc>(x, y + kBCThumbDY, depth() - 1);
    StartedBCSeq = 1;
  } else if (n == kFireworks) {
    burst();
    FireworksCount -= 1;
    // With a count of 3 this makes three bursts, 7 steps apart, and then sets no further timer.
    if (FireworksCount > 0) setTimer(kFireworks, kBurstGap);
  }
}

// Splits the board's width into four equal parts and fires from the middle of each: x is 716.25,
// 868.75, 1021.25 and 1173.75, with the two colours alternating.
void BeatChallengeMGMT::burst() {
  Rng& r = rt().cosmeticRng();
  static const std::vector<double> kPitches = {0.9, 1, 1.1};
  seams::PlayFireworkPop(r.choose(kPitches));
  for (int i = 0; i < 4; ++i) {
    auto* carrier = rt().createAtDepth<BlankObj>(kBoardLeft + kBoardWidth * (i + 0.5) / 4, kBurstY, depth() - 2);
    Part_StreamerCol(carrier->x, carrier->y, PartAmt(11), PartAmt(3), kBurstColours[i % 2], 15, 40);
    carrier->setTimer(BlankObj::kGone, 1);
  }
}

void BeatChallengeMGMT::onDraw() {
  seams::DrawWinOverlay(BCAlp);
  // The overlay above is still drawn after the accept, while the box and its contents vanish at
  // once.
  if (BCState == 1) return;
  Gfx& g = rt().gfx();
  g.spriteExt(bc_spr::panel(), 0, x, y, BCScale, BCScale, 0, kWhite, BCBoxAlp);
  if (BCAlp <= 0) return;
  LvlMGMT* l = lvl();
  g.setAlpha(BCAlp);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setFont(LocalEqualFont(0));
  const double inner = bc_spr::kPanelW - 110;
  OutlineText(x, y + kBCTitleDY, 0, rgb(255, 226, 80), Text("challenge_beat"), inner);
  g.setColour(rgb(255, 214, 120));
  g.rect(x - inner / 2, y + kBCRuleDY - 2, x + inner / 2, y + kBCRuleDY + 2);
  g.setFont(LocalEqualFont(5));
  OutlineText(x, y + kBCNameDY, 0, kWhite, l ? textOf(l->ChallengeName) : std::string(), inner);
  if (const BC_ChallengeDesc* thumb = rt().first<BC_ChallengeDesc>(); thumb && thumb->sprite != kNoSprite) {
    const SpriteDef& d = Sprites::def(thumb->sprite);
    const double left = thumb->x - d.xorigin, top = thumb->y - d.yorigin;
    // A gold rim round the black mat the picture sits on.
    g.setColour(rgb(255, 198, 40));
    g.rect(left - 6, top - 6, left + d.width + 5, top + d.height + 5);
    g.setColour(0);
    g.rect(left - 2, top - 2, left + d.width + 1, top + d.height + 1);
  }
  g.setAlpha(1);
}

void BeatChallengeMGMT::onDrawGui() {
  // A coordinate of -1 means that nothing is hovered. The tooltip also waits until the contents
  // are fully faded in.
  if (BCAlp < 1 || DrawDescX == -1 || DrawDescY == -1) return;
  if (const LvlMGMT* l = lvl(); l && l->PauseMenu) return;
  Gfx& g = rt().gfx();
  const double descH = g.richTextHeight(DrawDesc, kDescWidth);
  // Keeps the description's height plus 80 free above y. A text 200 high holds y between 280 and
  // 870. For one 850 high the lower limit is 930, and the max raises the upper limit to match,
  // because std::clamp needs its limits in order.
  const double y = std::clamp(DrawDescY, descH + kDescTopRoom, std::max(descH + kDescTopRoom, kDescLowest));
  TooltipStyle style;
  style.bodyColour = 0;
  DrawTooltip(DrawName, kDarkRed, DrawDesc, DrawDescX, y, kDescWidth, bc_spr::descBacker(), 1, style);
  g.setAlpha(1);
}

void BeatChallengeMGMT::reflect(FieldVisitor& v) {
  v.field("BCScale", BCScale);
  v.field("BCBoxAlp", BCBoxAlp);
  v.field("BCAlp", BCAlp);
  v.field("BCStarsBanked", BCStarsBanked);
  v.field("StartedBCSeq", StartedBCSeq);
  v.field("BCState", BCState);
  v.field("BeatChHS", BeatChHS);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
  v.field("DrawDesc", DrawDesc);
  v.field("DrawName", DrawName);
  v.field("FireworksCount", FireworksCount);
  v.field("EndBCDelay", EndBCDelay);
}

// ---- the thumbnail ----

void BC_ChallengeDesc::onStep() {
  BeatChallengeMGMT* mgr = manager();
  if (!mgr) {
    destroy();
    return;
  }
  // Cleared on each step and set again below only while hovered, so the tooltip goes away as soon
  // as the pointer leaves.
  mgr->DrawDescX = mgr->DrawDescY = -1;
  const LvlMGMT* l = lvl();
  sprite = thumbnailOf(l);
  imageSpeed = 0;
  imageIndex = JitterFrame;
  alpha = mgr->BCAlp;
  if (CursTar != id() || !l) return;
  const CursorRecord* c = rt().first<CursorRecord>();
  if (!c) return;
  mgr->DrawDescX = c->x;
  mgr->DrawDescY = c->y;
  mgr->DrawDesc = textOf(l->ChDesc);
  mgr->DrawName = textOf(l->ChallengeName);
}

void BC_ChallengeDesc::onDraw() {
  if (sprite != kNoSprite) drawSelf();
}

void BC_ChallengeDesc::onPointerEnter() {
  if (alpha < 1) return;
  static const std::vector<double> kPitches = {0.9, 1.0};
  rt().audio().play(uiHoverSound(), 1, false, 1, rt().cosmeticRng().choose(kPitches));
}

// ---- the accept button ----

void BCAcceptBtn::onCreate() {
  sprite = bc_spr::acceptButton();
  imageSpeed = 0;
  alpha = 0;
}

void BCAcceptBtn::onStep() {
  // The button outlives the accept, undrawn, until the manager is destroyed, and then removes
  // itself here.
  BeatChallengeMGMT* mgr = manager();
  if (!mgr) {
    destroy();
    return;
  }
  alpha = mgr->BCAlp;
  // The button takes no press before the fade is complete, and the BCState test below lets
  // accept() run only once.
  const bool ready = alpha >= 1 && CursTar == id();
  imageIndex = ready ? 1 : 0;
  if (ready && mgr->BCState == 0 && B_PressRelease == 1) accept(*mgr);
}

void BCAcceptBtn::accept(BeatChallengeMGMT& mgr) {
  mgr.BCState = 1;
  destroyAll<BC_ChallengeDesc>();
  seams::OpenChallengeWinScreen(mgr.BeatChHS == 1);
  rt().audio().play(uiPressSound(), 1, false, 0.8, 1);
}

void BCAcceptBtn::onDraw() {
  if (BeatChallengeMGMT* mgr = manager(); mgr && mgr->BCState == 1) return;
  drawSelf();
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(5));
  g.setAlpha(alpha);
  g.setColour(imageIndex == 1 ? kWhite : rgb(20, 60, 10));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  const std::string label = Text("challenge_beat_accept");
  // A label too wide for its room is shrunk evenly, never enlarged. The room is 300 - 130 = 170,
  // so a label 340 wide is drawn at half size.
  const double room = bc_spr::kAcceptW - 130, w = g.textWidth(label), k = w > room && w > 0 ? room / w : 1;
  g.textTransformed(x, y - 4, label, k, k, 0);
  g.setAlpha(1);
}

}  // namespace glorp
