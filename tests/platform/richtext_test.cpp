#include "platform/richtext.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/text.h"

namespace glorp {
namespace {

// Icons become a marker, so one string compare checks the order of the pieces and that tags left
// no text behind.
std::string joined(const rich::Layout& l) {
  std::string s;
  for (const rich::Piece& p : l.pieces)
    s += p.icon != kNoSprite ? std::string("<icon>") : std::string(p.text);
  return s;
}

TEST(RichText, HeightCountsLines) {
  Gfx g(makeRecordingBackend());
  g.setFont(12);
  double lh = text::lineHeight(12);
  struct Case {
    const char* markup;
    double width;
    int lines;
  } cases[] = {
      {"one line", 500, 1},           {"two[br]lines", 500, 2},
      {"two\nlines", 500, 2},         {"[c=red]tags[/c] [b]take[/b] no room", 10000, 1},
      {"first[br][br]third", 500, 3}, {"", 500, 1},
  };
  // Two breaks in a row leave an empty line that counts, so that case is 3 lines high, and empty
  // markup still takes one.
  for (const Case& c : cases) EXPECT_EQ(g.richTextHeight(c.markup, c.width), c.lines * lh) << c.markup;

  // Narrow boxes wrap: never wider than the box unless one word is.
  std::string body = "Pops every peg it touches and gives one coin per pop to the player";
  rich::Layout l;
  // Room for 17 of the body's 66 characters, so it has to break into at least three lines.
  double w = text::lineWidth(12, "Pops every peg it");
  rich::layout(body, 12, w, l);
  EXPECT_GE(l.lineWidths.size(), 3u);
  for (double lw : l.lineWidths) EXPECT_LE(lw, w);
  EXPECT_EQ(g.richTextHeight(body, w), l.lineWidths.size() * lh);
}

// A wrapped line ends without the blanks it broke at, and a line after the first, wrapped
// or broken, opens without its blanks: it starts at its left edge with the word. Only the
// first line keeps the blanks it opens with.
TEST(RichText, BlanksAtALineBreakAreDropped) {
  const double fits = text::lineWidth(12, "aaa");
  struct Case {
    const char* markup;
    double width;
  } cases[] = {
      {"aaa   bbb", fits},
      {"aaa\n   bbb", -1},
      {"aaa[br]  bbb", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    rich::Layout l;
    rich::layout(c.markup, 12, c.width, l);
    ASSERT_EQ(l.lineWidths.size(), 2u);
    EXPECT_EQ(l.lineWidths[0], fits);
    const rich::Piece* second = nullptr;
    for (const rich::Piece& p : l.pieces)
      if (!second && rich::lineOf(l, p) == 1) second = &p;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x, 0);
    EXPECT_EQ(second->text, "bbb");
    EXPECT_EQ(l.lineWidths[1], text::lineWidth(12, "bbb"));
  }
  rich::Layout l;
  rich::layout("  aaa", 12, -1, l);
  EXPECT_EQ(joined(l), "  aaa");
}

TEST(RichText, TagsStyleRunsAndStrayMarksStayText) {
  rich::Layout l;
  rich::layout("a [c=#FF0000]red [c=blue]blue[/c] red[/c] [b]bold[/b]", 12, -1, l);
  EXPECT_EQ(joined(l), "a red blue red bold");
  int red = -1, blue = -1, boldFace = -1;
  for (const rich::Piece& p : l.pieces) {
    // The last match wins, so red ends as the colour of the run after blue was closed: a closing
    // tag must bring the outer colour back.
    if (p.text.find("red") != std::string_view::npos) {
      red = p.colour;
      EXPECT_TRUE(p.hasColour);
    }
    if (p.text == "blue") blue = p.colour;
    if (p.text == "bold") {
      boldFace = p.face;
      EXPECT_FALSE(p.hasColour);
    }
  }
  EXPECT_EQ(red, 0x0000FF);  // written red first, stored red-low
  EXPECT_EQ(blue, rich::namedColour("blue"));
  EXPECT_EQ(boldFace, text::boldFace(12));

  // A bare number is the stored value itself: 255 is 0x0000FF, the same red. A single piece also
  // means the reused Layout dropped its old ones.
  rich::layout("[c=255]x[/c]", 12, -1, l);
  ASSERT_EQ(l.pieces.size(), 1u);
  EXPECT_EQ(l.pieces[0].colour, 255);

  // Quotes, unknown tags, unmatched closers and bad colours are plain text.
  const char* literal[] = {"say \"hi\"", "a \" b",        "[x]y",     "a [ b",
                           "[/b]z",      "[c=nocolour]w", "[c=#12]v", "[i=nosuchsprite]u"};
  for (const char* m : literal) {
    rich::layout(m, 12, -1, l);
    EXPECT_EQ(joined(l), m);
    EXPECT_EQ(l.lineWidths.size(), 1u);
  }
}

TEST(RichText, IconsTakeTheLineHeight) {
  SpriteDef d;
  d.name = "richtext_test_coin";
  d.width = 20;
  d.height = 10;
  d.frames = 2;
  Sprites::add(d);
  rich::Layout l;
  rich::layout("pay 3[i=richtext_test_coin:1] now", 12, -1, l);
  EXPECT_EQ(joined(l), "pay 3<icon> now");
  const rich::Piece* icon = nullptr;
  for (const rich::Piece& p : l.pieces)
    if (p.icon != kNoSprite) icon = &p;
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->iconFrame, 1);
  EXPECT_EQ(icon->h, l.lineHeight);
  // The 20 by 10 sprite is scaled to the line height and keeps its proportions, hence twice as
  // wide as high.
  EXPECT_DOUBLE_EQ(icon->w, 2 * l.lineHeight);
  EXPECT_DOUBLE_EQ(icon->x, text::lineWidth(12, "pay 3"));
}

// Layouts are kept between calls: each answer must still follow the font, the width, the
// text and the sprites as they are now.
TEST(RichText, KeptLayoutsFollowFontWidthTextAndSprites) {
  Gfx g(makeRecordingBackend());
  const std::string body = "Pops every peg it touches and gives one coin per pop";
  const double narrow = text::lineWidth(12, "Pops every peg it"), wide = 10000;
  g.setFont(12);
  const double lh = text::lineHeight(12);
  rich::Layout l;
  rich::layout(body, 12, narrow, l);
  const double narrowH = static_cast<double>(l.lineWidths.size()) * lh;
  ASSERT_GT(narrowH, lh);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(g.richTextHeight(body, narrow), narrowH);
    EXPECT_EQ(g.richTextHeight(body, wide), lh);
    EXPECT_EQ(g.textHeightExt(body, -1, wide), lh);
    EXPECT_GT(g.textHeightExt(body, -1, narrow), lh);
    EXPECT_EQ(g.richTextHeight("short", narrow), lh);  // another text, the same width
  }
  g.setFont(5);
  EXPECT_EQ(g.richTextHeight(body, wide), text::lineHeight(5));
  EXPECT_EQ(g.textHeightExt(body, -1, wide), text::lineHeight(5));
  g.setFont(12);

  // An icon named before its sprite exists is text; once the sprite is there, an icon.
  // A name of its own each run, so a repeated run again finds no sprite of that name.
  static int runs = 0;
  const std::string late = "richtext_test_late" + std::to_string(runs++);
  const std::string withIcon = "aa [i=" + late + "] bb";
  const double fits = text::lineWidth(12, "aa  bb") + lh;
  EXPECT_EQ(g.richTextHeight(withIcon, fits), 3 * lh);
  SpriteDef d;
  d.name = late;
  d.width = 1;
  d.height = 10;
  Sprites::add(d);
  EXPECT_EQ(g.richTextHeight(withIcon, fits), lh);
}

}  // namespace
}  // namespace glorp
