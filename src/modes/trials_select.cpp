/*
 * Runs the level picker of the trials menu around one shared value, the page held by
 * ChallengesMGMT, which counts from 0 while levels count from 1. An arrow press changes the page
 * and calls GlorpTrialsArrow(), which refreshes what was stored for the old page; the panel reads
 * page, lock and tint afresh on each draw. The tier texts of all levels are built once, when
 * GlorpTrialsMenuMGMT is created, and the panel picks its rows from that list by index.
 */
#include "modes/trials_select.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/challenge_progress.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "modes/challenge_select.h"
#include "modes/challenge_select_art.h"
#include "modes/trials_run.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(GlorpTrialsMenuMGMT)
GLORP_REGISTER_ABSTRACT(GlorpTrialsArrowBtn)
GLORP_REGISTER(GlorpTrialsArrowBack)
GLORP_REGISTER(GlorpTrialsArrowNext)
GLORP_REGISTER(GlorpTrialsDisplay_OutGame)

namespace {

constexpr int kInk = rgb(22, 14, 38);
constexpr int kRowInk = rgb(0, 0, 0);
constexpr const char* kQuote = "\"";
// Room kept between a row's longest line and the right edge of the inner sheet's picture
// (its rim included), in the picture's own pixels.
constexpr double kSheetTextAir = 20;

// What each tier's text takes after its round: the slot, the cap or the lives it names,
// and the quotes round a name. Empty: nothing.
struct TierFill {
  const char* c;
  const char* d;
};
// One line per level, one entry per tier, in the order onCreate() walks them: level 3, tier 2 is
// index 11, "15". Write an empty string where a text takes nothing, since an entry left out would
// hold null pointers.
constexpr std::array<TierFill, kTrialLevels * kTierCount> kFills = {{
    {"3", kQuote}, {kQuote, ""}, {"6", "7"}, {"", ""}, {"", ""},
    {"1", kQuote}, {"", ""}, {"4", kQuote}, {kQuote, ""}, {"2", ""},
    {"1", kQuote}, {"15", ""}, {"", ""}, {kQuote, ""}, {kQuote, ""},
    {"3", kQuote}, {"1", kQuote}, {kQuote, ""}, {"", ""}, {"", ""},
    {"2", ""}, {"4", kQuote}, {"1", kQuote}, {kQuote, ""}, {"", ""},
}};

// Without a level manager this counts as no fade, so the arrows still respond.
double fader() {
  const LvlMGMT* l = lvl();
  return l ? l->GameFader : 0;
}

int shownPage() {
  const ChallengesMGMT* m = challengesMGMT();
  return m ? static_cast<int>(m->GlorpTrialsPage) : 0;
}

void setAlign(Gfx& g, HAlign h, VAlign v) {
  g.setHAlign(h);
  g.setVAlign(v);
}

}  // namespace

// Page 0 is open from the start. For the others the page number equals the number of the level
// before the one shown: page 2 shows level 3 and asks whether level 2 is beaten.
bool ReturnGlorpTrialLevelUnlocked() {
  const int page = shownPage();
  if (page <= 0) return true;
  return trialLevelBeaten(page) == 1;
}

// Opens on the level after the highest one beaten. The page counts from 0, so a beaten level's
// number is already the next level's page: with 1 and 2 beaten it gives 2, which is level 3. Once
// the last level is beaten it returns to 0.
int openingTrialsPage() {
  int page = 0;
  for (int level = 1; level <= kTrialLevels; ++level)
    if (trialLevelBeaten(level) == 1) page = level == kTrialLevels ? 0 : level;
  return page;
}

// The lock goes first, so a locked level shows grey whatever its theme colour; a page beyond the
// colour table falls back to white.
int shownLevelTint() {
  if (!ReturnGlorpTrialLevelUnlocked()) return kLockedGrey;
  const auto page = static_cast<std::size_t>(shownPage());
  return page < GlorpTrialLvlThemeCol.size() ? static_cast<int>(GlorpTrialLvlThemeCol[page]) : kWhite;
}

// Call this after storing a new page, as everything here reads it. The arrows keep their tint in
// blend from creation and would otherwise go on showing the old level's colour.
void GlorpTrialsArrow() {
  if (CHScreen* s = rt().first<CHScreen>()) s->imageIndex = challengeScreenLook();
  for (Entity* a : rt().all(GlorpTrialsArrowBtn::classInfo()))
    if (a->alive()) a->blend = shownLevelTint();
  if (ChallengesMGMT* m = challengesMGMT()) m->buildTrialsEntry();
}

TrialsLayout trialsLayout() {
  // The values are positional and must follow the field order of TrialsLayout. The narrow panel
  // shrinks less in height, 0.65, than in width, 0.52.
  if (trialsNarrowLayout()) return {1543, 584, 0.52, 0.52 * 1.25, 96.25, 200, 20, 340, -72, 80, 0.5};
  return {1700, 584, 1, 1, 148, 360, 29, 213, -140, 143, 1};
}

// ---------------------------------------------------------------- tier texts

GlorpTrialsMenuMGMT* trialsTexts() { return rt().first<GlorpTrialsMenuMGMT>(); }

void GlorpTrialsMenuMGMT::onCreate() {
  sprite = kNoSprite;
  GlorpTrialsDesc.clear();
  for (int level = 1; level <= kTrialLevels; ++level)
    for (int tier = 1; tier <= kTierCount; ++tier) {
      // The panel computes the same index from its page, so the push order must not change. Level
      // 2, tier 3 gives 7 and the key ending in L2T3. The round is written into the text here;
      // later changes to the timeline do not reach it.
      const auto i = static_cast<std::size_t>(kTierCount * (level - 1) + tier - 1);
      const double round = i < GX_TierTimelineRound.size() ? GX_TierTimelineRound[i] : 0;
      const std::string key =
          "GlorpTrials_challenge_desc_L" + std::to_string(level) + "T" + std::to_string(tier);
      GlorpTrialsDesc.push_back(Text(key, "\n", round, kFills[i].c, kFills[i].d));
    }
}

void GlorpTrialsMenuMGMT::reflect(FieldVisitor& v) {
  // Reports the count through a local copy, so a visitor cannot resize the list.
  double n = static_cast<double>(GlorpTrialsDesc.size());
  v.field("TierTexts", n);
}

// ---------------------------------------------------------------- level arrows

void GlorpTrialsArrowBtn::onCreate() {
  sprite = ch_art::levelArrow();
  imageSpeed = 0;
  const TrialsLayout t = trialsLayout();
  // The sign of direction() mirrors the one arrow picture, and the same value steps the page in
  // onStep().
  xscale = direction() * t.arrowScale;
  yscale = t.arrowScale;
  blend = shownLevelTint();
}

void GlorpTrialsArrowBtn::onStep() {
  // Set before the early return, so the highlight follows the cursor even during a fade, when
  // presses are ignored.
  imageIndex = CursTar == id() ? 1 : 0;
  if (CursTar != id() || B_Press != 1 || fader() != 0) return;
  ChallengesMGMT* m = challengesMGMT();
  if (!m) return;
  rt().audio().play(uiPressSound(), 1, false, 1, pitch());
  int page = static_cast<int>(m->GlorpTrialsPage) + direction();
  const int top = static_cast<int>(m->GlorpTrialsMaxLevel);
  // Wraps at both ends, top included: with top at 4, going on from 4 gives 0 and going back from 0
  // gives 4.
  if (page < 0) page = top;
  if (page > top) page = 0;
  m->GlorpTrialsPage = page;
  GlorpTrialsArrow();
}

void GlorpTrialsArrowBtn::onDraw() { drawSelf(); }

// ---------------------------------------------------------------- the panel

void GlorpTrialsDisplay_OutGame::onCreate() {
  sprite = ch_art::trialsPanel();
  imageSpeed = 0;
}

void GlorpTrialsDisplay_OutGame::onDraw() {
  const TrialsLayout t = trialsLayout();
  const bool open = ReturnGlorpTrialLevelUnlocked();
  const int page = shownPage();
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.spriteExt(sprite, 0, x, y, t.xscale, t.yscale, 0, shownLevelTint(), 1);
  g.spriteExt(ch_art::trialsInner(), 0, x, y + 50 * t.yscale, t.xscale, t.yscale, 0, kWhite, 1);

  // Heading and level number, between the level arrows.
  const bool small = trialsNarrowLayout();
  setAlign(g, HAlign::Center, VAlign::Middle);
  g.setFont(small ? 13 : 5);
  OutlineText(x, t.arrowY - (small ? 10 : 18), kInk, kWhite, Text("GlorpTrialsLevel"), small ? 110 : 230);
  g.setFont(small ? 6 : 1);
  OutlineText(x, t.arrowY + (small ? 16 : 30), kInk, kWhite, std::to_string(page + 1));

  // The rows, tier 1 at the top.
  const GlorpTrialsMenuMGMT* texts = trialsTexts();
  // The inner sheet is centred 50 * yscale below the panel's middle; going up two steps puts the
  // third of five rows on that centre.
  const double firstRow = y + 50 * t.yscale - 2 * t.rowStep;
  const double letterX = x - 205 * t.xscale, textX = x - 175 * t.xscale;
  const std::string locked = Text("GlorpTrials_challenge_desc_locked", "\n");
  // On the narrow panel of a 4:3 screen the rows' wrap would reach the inner sheet's edge:
  // there they are drawn smaller, broken as before, their lines still lineSep apart.
  const SpriteDef& sheet = Sprites::def(ch_art::trialsInner());
  // Distance from the sheet's origin to its right edge, less the air, in picture pixels and then
  // scaled to the screen.
  const double sheetRight = x + (sheet.width - sheet.xorigin - kSheetTextAir) * t.xscale;
  // Shrinks the text just enough for a full wrap width to fit, and never enlarges it: room for 180
  // at a wrap of 200 gives 0.9.
  const double textScale = std::min(1.0, (sheetRight - textX) / t.wrap);
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const double rowY = firstRow + (tier - 1) * t.rowStep;
    // Uses xscale both ways, so the letters keep their proportions where the panel's two scales
    // differ.
    g.spriteExt(ch_art::trialLetter(tier), 1, letterX, rowY, 0.75 * t.xscale, 0.75 * t.xscale, 0, kWhite, 1);
    const auto i = static_cast<std::size_t>(kTierCount * page + tier - 1);
    // A locked level shows the locked text in all its rows; so does a row whose text is not in the
    // list.
    const std::string& row = !open ? locked : texts && i < texts->GlorpTrialsDesc.size() ? texts->GlorpTrialsDesc[i] : locked;
    g.setFont(small ? 10 : 12);
    g.setColour(kRowInk);
    setAlign(g, HAlign::Left, VAlign::Middle);
    // The scaled call multiplies the spacing too, so lineSep is divided by textScale first to come
    // out unchanged. The wrap stays undivided, which keeps the line breaks the same.
    if (textScale >= 1)
      g.textExt(textX, rowY, row, t.lineSep, t.wrap);
    else
      g.textExtTransformed(textX, rowY, row, t.lineSep / textScale, t.wrap, textScale, textScale, 0);
  }
  setAlign(g, HAlign::Left, VAlign::Top);
}

}  // namespace glorp
