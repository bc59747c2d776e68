/*
 * Maps a restock count to one of ten words and draws the banner that carries it. reactWordLevel
 * gives the level, and that picks one row of kWords for both the badge and the lettering over it.
 * A banner starts at size zero without a word and picks its level one frame later; each step then
 * sets the place, size and alpha that onDraw uses. Levels count from 1 and the tables from 0, so
 * lookups subtract one behind a range check.
 */
#include "presentation/banners.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "core/text_helpers.h"
#include "modes/sv_hunter.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

namespace {

struct WordLook {
  const char* sprite;
  const char* key;
  int colour;  // the badge
  int points;  // of the burst behind it; 0 for a plain ribbon
};
// Level 1..10; the badge grows bolder with the count.
constexpr std::array<WordLook, 10> kWords = {{
    {"spr_TxtOk", "react_1", rgb(72, 222, 122), 0},
    {"spr_TxtCool", "react_2", rgb(64, 222, 244), 0},
    {"spr_TxtNice", "react_3", rgb(62, 140, 255), 0},
    {"spr_TxtWow", "react_4", rgb(156, 94, 244), 8},
    {"spr_TxtCrazy", "react_5", rgb(255, 112, 204), 10},
    {"spr_TxtMega", "react_6", rgb(255, 144, 42), 12},
    {"spr_TxtGlo", "react_7", rgb(255, 198, 40), 14},
    {"spr_TxtPegMania", "react_8", rgb(244, 58, 88), 16},
    {"spr_TxtWhat", "react_9", rgb(255, 232, 64), 18},
    {"spr_TxtBroke", "react_10", rgb(255, 255, 255), 22},
}};

constexpr int kBadgeW = 520, kBadgeH = 200;

// The glow and star go down first so that the ribbon covers their middle. The ribbon spans 30 to
// 490 across and 56 to 144 down, inside the mask set in wordSprite.
void paintBadge(Canvas& c, const WordLook& w) {
  using namespace art;
  const double cx = kBadgeW / 2.0, cy = kBadgeH / 2.0;
  Look look;
  look.outlineWidth = 6;
  if (w.points > 0) {
    paintGlow(c, cx, cy, 96, w.colour, 0.5);
    paintStar(c, cx, cy, 92, lighten(w.colour, 0.3), w.points, 0.7, look);
  }
  paintPanel(c, cx - 230, cy - 44, 460, 88, darken(w.colour, 0.5), 40, look);
  c.fillRoundRect(cx - 216, cy - 36, 432, 24, 12, kWhite, 0.2);
}

SpriteId wordSprite(int level) {
  // All ten sprites are defined together on the first call, whichever level is asked for.
  static const std::array<SpriteId, 10> ids = [] {
    std::array<SpriteId, 10> t{};
    for (std::size_t i = 0; i < kWords.size(); ++i) {
      SpriteDef d = centredSpriteDef(kWords[i].sprite, kBadgeW, kBadgeH, 1, "TxGrp_GUI_General", 0);
      d.maskLeft = 30;
      d.maskRight = kBadgeW - 30;
      d.maskTop = 50;
      d.maskBottom = kBadgeH - 50;
      const WordLook w = kWords[i];
      d.paint = [w](Canvas& c, int) { paintBadge(c, w); };
      t[i] = Sprites::add(std::move(d));
    }
    return t;
  }();
  return level >= 1 && level <= 10 ? ids[static_cast<std::size_t>(level - 1)] : kNoSprite;
}

// Bold lettering with an outline that scales with the banner.
void drawWord(double x, double y, const std::string& word, double scale, double maxWidth, int fill) {
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(0));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  const double w = std::max(1.0, g.textWidth(word));
  // The word is drawn at 1.5 times its font size unless that would pass maxWidth: at scale 1 with
  // maxWidth 420, a word 200 wide gets 1.5 and one 400 wide gets 1.05. The floor of 1 on the width
  // keeps an empty word from dividing by zero.
  const double fit = std::min(1.5 * scale, maxWidth * scale / w);
  for (int dx = -3; dx <= 3; dx += 3)
    for (int dy = -3; dy <= 3; dy += 3) {
      if (dx == 0 && dy == 0) continue;
      g.setColour(art::pal::kInk);
      g.textTransformed(x + dx * scale, y + dy * scale, word, fit, fit, 0);
    }
  g.setColour(fill);
  g.textTransformed(x, y, word, fit, fit, 0);
}

}  // namespace

int reactWordLevel(double restocks) {
  static constexpr double kFrom[] = {1, 2, 3, 4, 5, 20, 100, 1000, 3000, 7000};
  int level = 0;
  // The thresholds ascend and the loop runs on after a match, so the last one reached wins: 7
  // restocks give level 5, 20 give 6.
  for (int i = 0; i < 10; ++i)
    if (restocks >= kFrom[i]) level = i + 1;
  return level;
}

SpriteId reactWordSprite(int level) { return wordSprite(level); }

double reactWordLift(int level) { return level == 7 ? 25 : 0; }

int lvlUpFont() {
  const GAME* g = rt().first<GAME>();
  if (!g) return 0;
  return JitterFrame <= 1 ? g->LvlUpFont1 : g->LvlUpFont2;
}

void LvlUpText(double x, double y, std::string_view text) {
  Gfx& g = rt().gfx();
  g.setFont(lvlUpFont());
  g.text(x, y, text);
}

// ---- reaction banner ----

void ReactTxt::onCreate() {
  FlySpd = 26;
  TarX = 960;
  TarY = rt().exists<SV6Manager>() ? 370 : 402;
  ReTxtSize = 0;
  DispLevelUp = 0;
  xscale = yscale = 0;
  sprite = kNoSprite;
  setTimer(kPickWord, 1);
}

void ReactTxt::onTimer(int n) {
  if (n == kPickWord) {
    // One frame on, every restock of the shot has been counted and none played yet.
    const LvlMGMT* l = lvl();
    WordLevel = reactWordLevel(l ? l->BonusRestocks : 0);
    sprite = wordSprite(static_cast<int>(WordLevel));
  } else if (n == kGone) {
    destroy();
  }
}

void ReactTxt::onStep() {
  const double dx = TarX - x, dy = TarY - y, dist = std::hypot(dx, dy);
  // Arrival is tested before the division below, so a distance of zero never reaches it.
  if (dist <= FlySpd) {
    x = TarX;
    y = TarY;
  } else {
    FlySpd += 2;
    x += dx / dist * FlySpd;
    y += dy / dist * FlySpd;
  }
  ReTxtSize = std::min(1.0, ReTxtSize + 0.05);
  xscale = yscale = ReTxtSize;
  // With 25 frames left the banner is still opaque, with 10 its alpha is 0.4; outside that range
  // it stays at 1.
  const int left = timer(kGone);
  alpha = left >= 0 && left <= 25 ? left * 0.04 : 1;
}

void ReactTxt::onDraw() {
  const int level = static_cast<int>(WordLevel);
  if (level < 1 || level > 10 || sprite == kNoSprite) return;
  Gfx& g = rt().gfx();
  const WordLook& w = kWords[static_cast<std::size_t>(level - 1)];
  const double wy = y - reactWordLift(level);
  g.spriteExt(sprite, 0, x, wy, ReTxtSize, ReTxtSize, 0, kWhite, alpha);
  g.setAlpha(alpha);
  drawWord(x, wy, Text(w.key), ReTxtSize, 420, level == 10 ? art::pal::kGold : kWhite);

  // "Restocks" and the count, one line centred under the word.
  const std::string count = FormatNumber(DispLevelUp == 0 ? 1 : DispLevelUp, 3, 1e9);
  std::string digits;
  for (char ch : count)
    if (ch >= '0' && ch <= '9') digits += ch;
  g.setFont(lvlUpFont());
  const double W = g.textWidth(digits);
  g.setFont(LocalEqualFont(3));
  const std::string label = Text("react_restocks");
  const double labelW = g.textWidth(label) + 16;
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // Label and digits are centred as a pair. With 60 pixels of digits and a 144 pixel label, labelW
  // is 160: the label centres on x - 30 and the digits run from x + 50 to x + 110.
  OutlineText(x - W / 2, y + 80, art::pal::kInk, kWhite, label);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Middle);
  g.setColour(kWhite);
  LvlUpText(x - W / 2 + labelW / 2, y + 80, digits);
  g.setAlpha(1);
}

void ReactTxt::reflect(FieldVisitor& v) {
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("ReTxtSize", ReTxtSize);
  v.field("DispLevelUp", DispLevelUp);
  v.field("WordLevel", WordLevel);
}

GLORP_REGISTER(ReactTxt)

}  // namespace glorp
