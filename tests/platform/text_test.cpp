#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/render_backend.h"

namespace glorp {
namespace {

std::vector<std::string> wrap(std::string_view s, double width) {
  std::vector<std::string_view> out;
  // One unit per byte keeps the cases readable.
  text::wrapLines(
      s, width, [](std::string_view l) { return static_cast<double>(l.size()); }, out);
  return {out.begin(), out.end()};
}

TEST(TextWrap, BreaksAtBlanksAndLineBreaks) {
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 100, {"aaa bbb ccc"}},
      {"aaa bbb ccc", -1, {"aaa bbb ccc"}},
      {"aaa bbb ccc", 3, {"aaa", "bbb", "ccc"}},
      {"averylongword b", 4, {"averylongword", "b"}},  // an overlong word keeps its own line
      {"a b\nc d", 3, {"a b", "c d"}},
      {"a\n\nb", -1, {"a", "", "b"}},
      {"", 10, {""}},
      {"ab cd ef gh", 5, {"ab cd", "ef gh"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.text << " at " << c.width;
}

TEST(TextFonts, EveryFontCarriesTheGameLanguages) {
  // Spanish, Portuguese and Russian letters the sheets use.
  const char32_t letters[] = {U'ñ', U'á', U'é', U'í', U'ó', U'ú', U'ü', U'¿', U'¡', U'ã',
                              U'õ', U'ç', U'Ê', U'Ж', U'ж', U'Я', U'я', U'Ё', U'щ', U'Ы'};
  for (int f = 0; f < text::kTableFonts; ++f) {
    for (char32_t c : letters)
      EXPECT_TRUE(text::hasGlyph(f, c)) << "font " << f << " lacks U+" << std::hex << int(c);
    EXPECT_TRUE(text::hasGlyph(text::boldFace(f), U'Ж'));
  }
}

TEST(TextFonts, NumberFontsShrinkFromOneToFour) {
  for (int f = 1; f < 4; ++f) EXPECT_GT(text::lineHeight(f), text::lineHeight(f + 1)) << f;
  EXPECT_GT(text::lineHeight(0), 0);
}

// Widths are kept from one measuring to the next: each face keeps its own, whatever was
// measured in between.
TEST(TextMeasure, EachFaceKeepsItsOwnWidths) {
  const int faces[] = {0, 10, text::boldFace(10), 4};
  int first[4];
  for (int i = 0; i < 4; ++i) first[i] = text::lineWidth(faces[i], "Money money");
  EXPECT_GT(first[0], first[1]);  // 40 pixels against 16
  EXPECT_GT(first[2], first[1]);  // bold against regular at one size
  for (int round = 0; round < 2; ++round)
    for (int i = 3; i >= 0; --i) EXPECT_EQ(text::lineWidth(faces[i], "Money money"), first[i]) << faces[i];
  EXPECT_LT(text::lineWidth(0, "Money"), first[0]);
}

// Measurement runs on the recorder, so headless layout equals the window's.
TEST(TextMeasure, HeadlessMeasuresWithTheRealFont) {
  Gfx g(makeRecordingBackend());
  g.setFont(3);
  double lh = g.lineHeight();
  EXPECT_EQ(lh, text::lineHeight(3));
  EXPECT_EQ(g.textHeight("A"), lh);
  EXPECT_EQ(g.textWidth("Money"), text::lineWidth(3, "Money"));
  EXPECT_GT(g.textWidth("Money"), g.textWidth("M"));

  // Width of several lines is the widest; height counts lines.
  EXPECT_EQ(g.textWidth("ab\nMoney money"), text::lineWidth(3, "Money money"));
  EXPECT_EQ(g.textHeight("a\nb\nc"), 3 * lh);

  // Wrapped: lines at the given separation; no line wider than the wrap width.
  std::string s = "the quick brown fox jumps over the lazy dog";
  double wrap = g.textWidth("the quick brown") + 1;
  EXPECT_EQ(g.textHeightExt(s, 28, wrap), 28 * 3);
  EXPECT_LE(g.textWidthExt(s, 28, wrap), wrap);
  EXPECT_EQ(g.textHeightExt(s, -1, -1), lh);

  // Another font, other numbers.
  g.setFont(1);
  EXPECT_GT(g.lineHeight(), lh);
}

// A block is as wide as its widest line wherever that line falls, and a text laid out at
// one wrap width and then another (a tooltip on a narrower screen) is wrapped for each.
TEST(TextMeasure, TheWidestLineCountsAndEachWrapWidthWrapsAnew) {
  Gfx g(makeRecordingBackend());
  g.setFont(3);
  EXPECT_EQ(g.textWidth("Money money\nab"), text::lineWidth(3, "Money money"));
  const std::string s = "the quick brown fox jumps over the lazy dog";
  const double narrow = g.textWidth("the quick brown") + 1, wide = g.textWidth(s) + 1;
  EXPECT_EQ(g.textHeightExt(s, 28, narrow), 28 * 3);
  EXPECT_EQ(g.textHeightExt(s, 28, wide), 28);
  EXPECT_EQ(g.textWidthExt(s, 28, wide), g.textWidth(s));
  EXPECT_EQ(g.textHeightExt(s, 28, narrow), 28 * 3);
}

}  // namespace
}  // namespace glorp
