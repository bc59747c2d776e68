/*
 * Runs the challenge selection screen, from turning pages to starting a run. ChallengesMGMT holds
 * the page, texts and thumbnails; the frame, arrows and go button look it up and read their state
 * from it. A page turn goes through ChallengesPageArrow, which refreshes the frame and adds or
 * removes the trials controls. The go button works through two timers: the first begins the fade,
 * the second changes room and has startRun copy the choice into the LvlMGMT run controller. Pages,
 * challenge ids and trial levels are three different numberings, and shownId turns the first into
 * the second.
 */
#include "modes/challenge_select.h"

#include <array>
#include <cmath>
#include <string>

#include "core/challenge_progress.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "core/seams.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "modes/challenge_select_art.h"
#include "modes/gm_fader.h"
#include "modes/trials_select.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/shop_err.h"

namespace glorp {

GLORP_REGISTER(ChallengesMGMT)
GLORP_REGISTER(CHScreen)
GLORP_REGISTER(ChallengesBG)
GLORP_REGISTER(ChallengesBGTile)
GLORP_REGISTER(ChallengesTxt)
GLORP_REGISTER_ABSTRACT(CHPageArrow)
GLORP_REGISTER(CHPageBack)
GLORP_REGISTER(ChPageNext)
GLORP_REGISTER(CHGoBtn)

namespace {

// Page by page, the challenge id shown.
constexpr std::array<int, kChallengePages> kOrder = {2, 3, 6, 5, 8, 0, 9, 7, 4, 1, kTrialsId};
constexpr int kInk = rgb(22, 14, 38);
constexpr int kGold = rgb(255, 198, 40);
constexpr int kDimText = rgb(210, 204, 236);
constexpr const char* kTitleTheme = "snd_TitleTheme";
constexpr const char* kAutoSave = "GLORP_AutoSave_F.save";
constexpr const char* kQuote = "\"";

// Where the page's parts stand inside the frame.
constexpr double kThumbX = 770, kThumbY = 505;
constexpr double kInfoX = 1140, kNameY = 392, kNameWidth = 390, kWinsY = 575, kBestY = 612;
// The rule sits between the page arrows: its body font keeps each of its lines clear of them.
constexpr double kDescX = 962, kDescY = 700, kDescWrap = 660;
constexpr int kDescFont = 4;
constexpr double kCounterY = 858;
// The seal sits high on the frame's corner: lower, its ribbons hang over the end of a long name.
constexpr double kStickerX = 1364, kStickerY = 266;

// With no run controller the fade counts as zero, so the page arrows still answer.
double fader() {
  const LvlMGMT* l = lvl();
  return l ? l->GameFader : 0;
}

void setAlign(Gfx& g, HAlign h, VAlign v) {
  g.setHAlign(h);
  g.setVAlign(v);
}

// Without a cursor record this gives (960, 540), the middle of a 1920 by 1080 screen.
void pointer(double& x, double& y) {
  const Entity* c = rt().first<CursorRecord>();
  x = c ? c->x : 960;
  y = c ? c->y : 540;
}

// Levels count from 1 here, while GlorpTrialsPage counts from 0, so callers add one. A level out
// of range gives 0.
double trialWins(int level) {
  const GAME* g = game();
  if (!g) return 0;
  const double wins[] = {g->GlorpTrialsWinsLvl1, g->GlorpTrialsWinsLvl2, g->GlorpTrialsWinsLvl3,
                         g->GlorpTrialsWinsLvl4, g->GlorpTrialsWinsLvl5};
  return level >= 1 && level <= kTrialLevels ? wins[level - 1] : 0;
}

double trialBest(int level) {
  const GAME* g = game();
  if (!g) return 0;
  const double best[] = {g->GlorpTrialsHSLvl1, g->GlorpTrialsHSLvl2, g->GlorpTrialsHSLvl3, g->GlorpTrialsHSLvl4,
                         g->GlorpTrialsHSLvl5};
  return level >= 1 && level <= kTrialLevels ? best[level - 1] : 0;
}

// An index that is negative or past the end reads as 0, so a short list of wins or scores shows as
// no wins and no score.
double listAt(const std::vector<double>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}

std::string trialsName(int level) { return Text("challenge_name_10", level); }
std::string trialsDesc(int level) {
  return Text("challenge_desc_10", "\n", Text("GlorpTrials_Difficulty" + std::to_string(level)));
}

// The best-score line: nothing after the colon until there is a score.
std::string bestScoreLine(double best) {
  std::string s = Text("challenge_highscore") + ": ";
  if (best != 0) s += FormatNumber(best, 3, 1e9, 19);
  return s;
}

}  // namespace

ChallengesMGMT* challengesMGMT() { return rt().first<ChallengesMGMT>(); }

int challengeScreenLook() {
  // Beating everything outranks the state of the single page, so it is tested first.
  if (ReturnBeatAllChallengesBoolean()) return ch_art::kAllBeaten;
  const ChallengesMGMT* m = challengesMGMT();
  const GAME* g = game();
  if (!m || !g) return ch_art::kNotBeaten;
  const int id = m->shownId();
  // The trials page is judged by the level it currently shows, the other pages by their own entry
  // in BeatChallenge.
  const double beaten = id == kTrialsId ? trialLevelBeaten(static_cast<int>(m->GlorpTrialsPage) + 1)
                                        : listAt(g->BeatChallenge, id);
  return beaten == 1 ? ch_art::kBeaten : ch_art::kNotBeaten;
}

// ---------------------------------------------------------------- the controller

void ChallengesMGMT::onCreate() {
  sprite = kNoSprite;
  ChallengePage = 0;
  // A page number is only a position in this list: page 0 shows challenge 2, and the last page
  // shows the trials.
  ChallengeOrder.assign(kOrder.begin(), kOrder.end());
  ChallengeID.clear();
  ChallengeDesc.clear();
  for (int id = 0; id < kChallengeKinds; ++id) {
    ChallengeID.push_back(Text("challenge_name_" + std::to_string(id), kQuote));
    ChallengeDesc.push_back(Text("challenge_desc_" + std::to_string(id), "\n"));
  }
  // One blank slot after the ordinary challenges is kept for the trials. buildTrialsEntry fills it
  // below and does nothing if the slot is absent.
  ChallengeID.emplace_back();
  ChallengeDesc.emplace_back();
  ChallengeTN.clear();
  ChallengeTN_UP.clear();
  // Thumbnails are indexed by challenge id, with the trials taking one per level from kTrialsId
  // on.
  for (int e = 0; e < ch_art::kThumbnails; ++e) {
    ChallengeTN.push_back(ch_art::thumbSmall(e));
    ChallengeTN_UP.push_back(ch_art::thumbLarge(e));
  }
  // Highest trials page, counted from 0.
  GlorpTrialsMaxLevel = kTrialLevels - 1;
  // The page has to be chosen before buildTrialsEntry, which takes its level from it.
  GlorpTrialsPage = openingTrialsPage();
  buildTrialsEntry();
}

int ChallengesMGMT::shownId() const {
  const int page = static_cast<int>(ChallengePage);
  // A page out of range falls back to the first page, so the id comes from the order list even
  // then.
  return static_cast<int>(listAt(ChallengeOrder, page < 0 || page >= kChallengePages ? 0 : page));
}

// Writes the name and description of the current trials level over the shared slot. It must run
// again whenever GlorpTrialsPage changes, or the page keeps the old level's texts beside the new
// level's numbers.
void ChallengesMGMT::buildTrialsEntry() {
  if (ChallengeID.size() <= kTrialsId) return;
  const int level = static_cast<int>(GlorpTrialsPage) + 1;
  ChallengeID[kTrialsId] = trialsName(level);
  ChallengeDesc[kTrialsId] = trialsDesc(level);
}

void ChallengesMGMT::onDraw() {
  const int id = shownId();
  if (id == kTrialsId)
    drawTrials();
  else
    drawChallenge(id);
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setFont(6);
  setAlign(g, HAlign::Center, VAlign::Middle);
  // The total is the length of the name list, trials slot included, and the page is shown counting
  // from 1.
  const std::string counter =
      std::to_string(static_cast<int>(ChallengePage) + 1) + "/" + std::to_string(ChallengeID.size());
  OutlineText(kDescX, kCounterY, kInk, kWhite, counter);
  if (ReturnBeatAllChallengesBoolean()) g.spriteExt(ch_art::sticker(), 0, kStickerX, kStickerY, 1, 1, -12, kWhite, 1);
  // Alignment stays set on the shared Gfx, so it is put back to left and top for whatever draws
  // next.
  setAlign(g, HAlign::Left, VAlign::Top);
}

void ChallengesMGMT::drawLine(double y, const std::string& label) {
  Gfx& g = rt().gfx();
  g.setFont(7);
  setAlign(g, HAlign::Center, VAlign::Middle);
  OutlineText(kInfoX, y, kInk, kDimText, label, 420);
}

void ChallengesMGMT::drawChallenge(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= ChallengeID.size()) return;
  const GAME* gm = game();
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  // The thumbnail list stores sprite ids as doubles, hence the cast. JitterFrame is floored to
  // give a whole frame number.
  g.spriteExt(static_cast<SpriteId>(listAt(ChallengeTN_UP, id)), std::floor(JitterFrame), kThumbX, kThumbY, 1, 1, 0,
              kWhite, 1);
  g.setFont(5);
  setAlign(g, HAlign::Center, VAlign::Middle);
  OutlineText(kInfoX, kNameY, kInk, kGold, ChallengeID[static_cast<std::size_t>(id)], kNameWidth);
  const double wins = gm ? listAt(gm->ChWins, id) : 0;
  const double best = gm ? listAt(gm->ChallengeHS, id) : 0;
  drawLine(kWinsY, Text("challenge_wins", wins));
  drawLine(kBestY, bestScoreLine(best));
  g.setFont(kDescFont);
  g.setColour(kWhite);
  setAlign(g, HAlign::Center, VAlign::Top);
  g.textExt(kDescX, kDescY, ChallengeDesc[static_cast<std::size_t>(id)], 32, kDescWrap);
}

void ChallengesMGMT::drawTrials() {
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  // While the trials as a whole are locked, only the sign and its text are drawn here. The page
  // counter still appears, since onDraw adds it after this returns.
  if (!ReturnGlorpTrialsWholeUnlocked()) {
    g.sprite(ch_art::lockedSign(), 0, kDescX, 500);
    g.setFont(3);
    setAlign(g, HAlign::Center, VAlign::Top);
    OutlineText_Ext(kDescX, 660, kInk, kWhite, Text("GlorpTrialsAllLocked"), 34, kDescWrap);
    return;
  }
  // Open or locked, the level shows its name, numbers and thumbnail; the panel tells which.
  const int level = static_cast<int>(GlorpTrialsPage) + 1;
  // Level 1 uses the entry at kTrialsId itself, level 2 the one after it.
  g.spriteExt(static_cast<SpriteId>(listAt(ChallengeTN_UP, kTrialsId + level - 1)), std::floor(JitterFrame), kThumbX,
              kThumbY, 1, 1, 0, kWhite, 1);
  g.setFont(5);
  setAlign(g, HAlign::Center, VAlign::Middle);
  OutlineText(kInfoX, kNameY, kInk, kGold, ChallengeID[kTrialsId], kNameWidth);
  drawLine(kWinsY, Text("challenge_wins", trialWins(level)));
  drawLine(kBestY, bestScoreLine(trialBest(level)));
  g.setFont(kDescFont);
  g.setColour(kWhite);
  setAlign(g, HAlign::Center, VAlign::Top);
  g.textExt(kDescX, kDescY, ChallengeDesc[kTrialsId], 32, kDescWrap);
}

// The names and descriptions are not among the visited fields; onCreate builds them from the
// localised texts.
void ChallengesMGMT::reflect(FieldVisitor& v) {
  v.field("ChallengePage", ChallengePage);
  v.field("ChallengeOrder", ChallengeOrder);
  v.field("ChallengeTN", ChallengeTN);
  v.field("ChallengeTN_UP", ChallengeTN_UP);
  v.field("GlorpTrialsPage", GlorpTrialsPage);
  v.field("GlorpTrialsMaxLevel", GlorpTrialsMaxLevel);
}

// ---------------------------------------------------------------- page turns

void ChallengesPageArrow() {
  // Runs on each page turn, so the frame's look follows the page just chosen.
  if (CHScreen* s = rt().first<CHScreen>()) s->imageIndex = challengeScreenLook();
  const ChallengesMGMT* m = challengesMGMT();
  const bool trials = m && m->onTrialsPage() && ReturnGlorpTrialsWholeUnlocked();
  // Leaving the trials page, or finding the trials locked, removes their arrows and panel.
  if (!trials) {
    destroyAll<GlorpTrialsArrowBtn>();
    destroyAll<GlorpTrialsDisplay_OutGame>();
    return;
  }
  const TrialsLayout t = trialsLayout();
  // Each control is created only if missing, so repeated calls on the trials page do not stack
  // copies.
  if (!rt().exists<GlorpTrialsArrowBack>())
    rt().create<GlorpTrialsArrowBack>(t.panelX + t.backDx, t.arrowY, "Buttons");
  if (!rt().exists<GlorpTrialsArrowNext>())
    rt().create<GlorpTrialsArrowNext>(t.panelX + t.nextDx, t.arrowY, "Buttons");
  if (!rt().exists<GlorpTrialsDisplay_OutGame>()) {
    const Entity* bg = rt().first<ChallengesBG>();
    // One less than the backdrop's depth puts the panel just in front of it. Without a backdrop
    // the depth of its layer stands in.
    const double depth = (bg ? bg->depth() : World::layerDepthOf("RealBackground")) - 1;
    rt().createAtDepth<GlorpTrialsDisplay_OutGame>(t.panelX, t.panelY, depth);
  }
}

// Shared by both arrows, which differ in their sprite and in what direction() returns.
void CHPageArrow::onStep() {
  imageIndex = CursTar == id() ? 1 : 0;
  // The page turns on the release, only for the arrow under the cursor, and not while the screen
  // is fading.
  if (B_PressRelease != 1 || CursTar != id() || fader() != 0) return;
  ChallengesMGMT* m = challengesMGMT();
  if (!m) return;
  const int dir = direction();
  rt().audio().play(uiPressSound(), 1, false, 1, dir < 0 ? 1.3 : 0.8);
  // Adding the page count before the second remainder keeps the result from going negative. With
  // 11 pages, going back from page 0 gives -1, then 10; going on from page 10 gives 0.
  m->ChallengePage = ((static_cast<int>(m->ChallengePage) + dir) % kChallengePages + kChallengePages) % kChallengePages;
  ChallengesPageArrow();
}

void CHPageBack::onCreate() {
  sprite = ch_art::pageBack();
  imageSpeed = 0;
}

void ChPageNext::onCreate() {
  sprite = ch_art::pageNext();
  imageSpeed = 0;
}

// ---------------------------------------------------------------- frame and backdrop

void CHScreen::onCreate() {
  sprite = ch_art::screen();
  imageSpeed = 0;
  imageIndex = ch_art::kNotBeaten;
  // The look depends on ChallengesMGMT and reads as not beaten while there is none. Waiting a
  // frame lets both objects be created in either order.
  setTimer(kFirstLook, 1);
}

void CHScreen::onTimer(int n) {
  if (n == kFirstLook) imageIndex = challengeScreenLook();
}

void ChallengesBG::onCreate() {
  sprite = ch_art::backdrop();
  imageSpeed = 0;
}

// Stretched from the room's middle, wide enough for any screen.
void ChallengesBG::onDraw() {
  // The offsets in the draw call are half of 1.4 times 1920 by 1080, that is 1344 and 756, which
  // keeps the enlarged picture centred on (x, y).
  const double k = ch_art::kBgScale * 1.4;
  rt().gfx().spriteExt(sprite, 0, x - 1920 * 0.7, y - 1080 * 0.7, k, k, 0, kWhite, 1);
}

void ChallengesBGTile::onCreate() {
  sprite = ch_art::bgTile();
  imageSpeed = 0;
  setDepth(depth() + 1);  // behind the backdrop's glow
  // Read once at creation; the tile does not change again while the screen is open.
  imageIndex = ReturnBeatAllChallengesBoolean() ? 1 : 0;
}

void ChallengesBGTile::onStep() {
  // 320 frames at half a pixel each make 160 pixels, exactly one tile, so the wrap back to 0
  // cannot be seen. With BGAnim at 0 the pattern stays where it is.
  if (BGAnim != 0) DriftFrames = (DriftFrames + 1) % 320;
}

// Tiles the whole view, drifting slowly down and to the right: a pixel every other frame,
// always on whole pixels, since a tile at a half pixel leaves a dark seam by its neighbour.
void ChallengesBGTile::onDraw() {
  const View& v = rt().view();
  // The integer division is what keeps the drift on whole pixels: frames 6 and 7 both give 3.
  const double size = 160, drift = static_cast<double>(DriftFrames / 2);
  Gfx& g = rt().gfx();
  // Starting one tile before the view's edge covers the strip the drift opens. At a drift of 159
  // the first tile begins at -1, and at 0 it lies wholly outside.
  for (double ty = -size + drift; ty < v.h; ty += size)
    for (double tx = -size + drift; tx < v.w; tx += size) g.sprite(sprite, imageIndex, v.x + tx, v.y + ty);
}

void ChallengesTxt::onCreate() {
  sprite = ch_art::title();
  imageSpeed = 0;
}

void ChallengesTxt::onDraw() {
  drawSelf();
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setFont(5);
  setAlign(g, HAlign::Center, VAlign::Middle);
  OutlineText(x, y - 4, kInk, kGold, Text("challenges_heading"), 440);
  setAlign(g, HAlign::Left, VAlign::Top);
}

// ---------------------------------------------------------------- go

bool CHGoBtn::open() {
  // Ordinary challenges are open as soon as the controller exists. The trials need both the whole
  // mode and the chosen level unlocked.
  const ChallengesMGMT* m = challengesMGMT();
  if (!m) return false;
  if (!m->onTrialsPage()) return true;
  return ReturnGlorpTrialsWholeUnlocked() && ReturnGlorpTrialLevelUnlocked();
}

void CHGoBtn::onCreate() {
  sprite = ch_art::goButton();
  imageSpeed = 0;
  imageIndex = ch_art::kGoIdle;
}

void CHGoBtn::onStep() {
  const ChallengesMGMT* m = challengesMGMT();
  // The pressed picture doubles as the button's state: once onTimer sets it, this step leaves the
  // button alone, so it stays down during the fade and cannot be pressed twice.
  const bool pressed = imageIndex == static_cast<double>(ch_art::kGoPressed) && sprite != kNoSprite;
  if (m && m->onTrialsPage() && !ReturnGlorpTrialsWholeUnlocked() && !pressed) {
    // No picture: neither drawn nor a hover target.
    sprite = kNoSprite;
    return;
  }
  // Brings the picture back after a visit to the locked trials page, where it was taken away.
  sprite = ch_art::goButton();
  if (pressed) return;
  const bool hovered = CursTar == id();
  if (open()) {
    imageIndex = hovered ? ch_art::kGoHover : ch_art::kGoIdle;
    // The release only arms a timer, and kStart then checks again whether the run may begin.
    // Testing that the timer is not running stops a second release from restarting it.
    if (hovered && B_PressRelease == 1 && !timerRunning(kStart)) setTimer(kStart, 1);
    return;
  }
  imageIndex = ch_art::kGoDisabled;
  // The locked button answers the press itself, where the open one waits for the release.
  if (!hovered || B_Press != 1) return;
  static constexpr double kPitches[] = {0.9, 1, 1.1};
  rt().audio().play(quackSound(), 1, false, 1, kPitches[rt().cosmeticRng().irandom(2)]);
  double px = 0, py = 0;
  pointer(px, py);
  RaiseShopErr(kLockedLevelMsg, px, py, ShopErrLayer::AboveGame);
}

void CHGoBtn::onTimer(int n) {
  Audio& a = rt().audio();
  if (n == kStart) {
    // The pause key's back step taken on the frame of the release leads away already: the
    // saved run stays as it was.
    if (!open() || rt().exists<GMFader>()) return;
    // A run in progress is given up without asking: the challenge takes its place.
    if (seams::FileExists(kAutoSave)) seams::FileDelete(kAutoSave);
    GameFade(0, 0.05);
    // The room change waits for the fade to finish, so the switch happens out of sight.
    setTimer(kGo, kFadeFrames);
    a.play(ch_art::goSound(), 2, false);
    // From here on onStep sees the button as pressed and ignores the cursor.
    imageIndex = ch_art::kGoPressed;
    return;
  }
  if (n != kGo) return;
  // The theme is looked up by name and may not be found, so the id is checked before it is used.
  if (SoundId theme = Audio::find(kTitleTheme); theme != kNoSound && a.isPlaying(theme)) a.stop(theme);
  GameFade(1, 0.05);
  Prestige = 0;
  rt().gotoRoom("Roo_Main");
  // startRun still reads the chosen page from ChallengesMGMT, so that object has to be alive at
  // this point, after the room change has been requested.
  startRun();
}

// The waiting run controller becomes the challenge's; its supervisor stays as it is.
void CHGoBtn::startRun() {
  const ChallengesMGMT* m = challengesMGMT();
  if (!m) return;
  LvlMGMT* l = lvl();
  // With no controller waiting, a new one is made, so the settings below have somewhere to go.
  if (!l) l = &ReplaceRunController();
  const int id = m->shownId();
  l->GameType = 0;
  l->UseInitDoor = true;
  l->GameStarted = false;
  if (id == kTrialsId) {
    const int page = static_cast<int>(m->GlorpTrialsPage);
    l->ChallengeMode = kTrialsId;
    l->ChallengeName = trialsName(page + 1);
    l->ChallengeTN = listAt(m->ChallengeTN, kTrialsId + page);
    // Stored counting from 0, while the name and description take the level counting from 1.
    l->StoreGlorpTrialsId = page;
    const GlorpTrialsMenuMGMT* texts = trialsTexts();
    // Blank entries come first, so a tier whose text is missing ends up as an empty string and the
    // list still has kTierCount entries.
    l->StoreGlorpTrialDesc.assign(kTierCount, "");
    for (int t = 0; t < kTierCount; ++t) {
      // The tier texts lie in one flat list, level after level: page 0 starts at 0, page 1 at
      // kTierCount, page 2 at twice that.
      const auto at = static_cast<std::size_t>(kTierCount * page + t);
      if (texts && at < texts->GlorpTrialsDesc.size()) l->StoreGlorpTrialDesc[static_cast<std::size_t>(t)] = texts->GlorpTrialsDesc[at];
    }
    l->ChDesc = trialsDesc(page + 1);
  } else {
    l->ChallengeMode = id;
    l->ChallengeName = m->ChallengeID[static_cast<std::size_t>(id)];
    l->ChallengeTN = listAt(m->ChallengeTN, id);
    l->ChDesc = m->ChallengeDesc[static_cast<std::size_t>(id)];
  }
  // The run start is only scheduled here, so the mode, name and texts are all in place before the
  // controller acts on them.
  l->setTimer(LvlMGMT::kRunStart, 2);
}

void CHGoBtn::onDraw() {
  // onStep takes the picture away on the locked trials page; the label has to go with it.
  if (sprite == kNoSprite) return;
  drawSelf();
  const bool pressed = imageIndex == static_cast<double>(ch_art::kGoPressed);
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setFont(0);
  setAlign(g, HAlign::Center, VAlign::Middle);
  const int colour = imageIndex == static_cast<double>(ch_art::kGoDisabled) ? rgb(210, 208, 220) : kWhite;
  // While pressed, the label moves 3 pixels left and 6 down to follow the sunken button.
  OutlineText(x - 24 + (pressed ? -3 : 0), y - 5 + (pressed ? 6 : 0), kInk, colour, Text("svbtn_go"), 170);
  setAlign(g, HAlign::Left, VAlign::Top);
}

}  // namespace glorp
