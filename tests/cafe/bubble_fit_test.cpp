// The speech bubble holds every food's answer inside its white face, in every language:
// a long answer grows the bubble upwards and keeps its tail on the mouth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cafe/cafe_art.h"
#include "cafe/cafe_mouth.h"
#include "core/localisation.h"
#include "food_fixture.h"
#include "platform/gfx.h"

namespace glorp::test {
namespace {

// The white face within the bubble's picture: 10 px under its top, and the lowest 46 px
// are the tail.
constexpr double kFaceInset = 10, kTailRows = 46;

struct Extent {
  double top = 1e9, bottom = -1e9;
};

using CafeBubble = CafeTable;

// Every food answer, its fill-ins given, in all four languages, sits inside the face of the
// bubble drawn around it, with the tail's tip where a short answer's tail is.
TEST_F(CafeBubble, EveryFoodAnswerFitsTheBubbleInEveryLanguage) {
  Gfx& g = rt().gfx();
  double shortTailBottom = 0;
  int grown = 0;
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    std::vector<std::string> keys;
    for (const auto& [key, row] : Translations)
      if (key.rfind("food_eat_confirm", 0) == 0) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    ASSERT_GE(keys.size(), 40u);
    keys.insert(keys.begin(), "");  // a one-word answer first, for the bubble's own size
    for (const std::string& key : keys) {
      SCOPED_TRACE(key);
      const std::string line = key.empty() ? std::string("Yum!") : Text(key, 12, 5, "Triple Waffle");
      for (Entity* b : rt().all(CafeDialogue::classInfo())) b->destroy();
      CafeDialogue* bubble = SayAtMouth(line);
      ASSERT_NE(bubble, nullptr);
      h->step(11);
      ASSERT_DOUBLE_EQ(bubble->HeightScale, 1);
      Extent pic;
      for (const DrawRecord* r : h->drawsNamed("spr_CafeDialogue")) {
        // A part keeps its rows in y2; the whole picture hangs from its bottom-left origin.
        const double top = r->y2 > 0 ? r->y : r->y - cafe_art::kBubbleH * r->yscale;
        const double bottom = r->y2 > 0 ? r->y + r->y2 * r->yscale : r->y;
        pic.top = std::min(pic.top, top);
        pic.bottom = std::max(pic.bottom, bottom);
      }
      ASSERT_LT(pic.top, pic.bottom) << "the bubble is drawn";
      if (key.empty()) {
        shortTailBottom = pic.bottom;
        EXPECT_DOUBLE_EQ(pic.bottom - pic.top, cafe_art::kBubbleH) << "a short answer keeps the picture's size";
      }
      EXPECT_DOUBLE_EQ(pic.bottom, shortTailBottom) << "the tail stays on the mouth";
      if (pic.bottom - pic.top > cafe_art::kBubbleH) ++grown;
      const std::vector<const DrawRecord*> words = h->drawsNamed(line);
      ASSERT_EQ(words.size(), 1u);
      const DrawRecord& w = *words[0];
      ASSERT_EQ(w.kind, DrawRecord::Kind::RichText);
      ASSERT_EQ(w.valign, VAlign::Middle);
      g.setFont(w.font);
      const double height = g.richTextHeight(line, w.x2);
      EXPECT_GE(w.y - height / 2, pic.top + kFaceInset) << line;
      EXPECT_LE(w.y + height / 2, pic.bottom - kTailRows) << line;
    }
  }
  EXPECT_GT(grown, 0) << "some answer is long enough to grow the bubble";
  ResetLocalisation();
}

// With no bubble up, the directions stand on one line above the mouth in every language.
TEST_F(CafeBubble, TheDirectionsTakeOneLineInEveryLanguage) {
  Gfx& g = rt().gfx();
  for (Entity* b : rt().all(CafeDialogue::classInfo())) b->destroy();
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    h->step();
    const std::string line = Text("cafe_directions");
    const std::vector<const DrawRecord*> copies = h->drawsNamed(line);
    ASSERT_FALSE(copies.empty());
    for (const DrawRecord* d : copies) {
      g.setFont(d->font);
      EXPECT_LE(g.textWidth(line), d->wrapWidth) << line << " wraps at " << d->wrapWidth;
    }
  }
  ResetLocalisation();
}

}  // namespace
}  // namespace glorp::test
