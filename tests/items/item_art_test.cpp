#include "items/item_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "items/catalogue.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/render_backend.h"
#include "platform/sprite.h"
#include "support/harness.h"

namespace glorp {
namespace {

Canvas painted(SpriteId id) {
  const SpriteDef& d = Sprites::def(id);
  Canvas c(d.width, d.height);
  if (d.paint) d.paint(c, 0);
  return c;
}

int alphaOf(std::uint32_t px) { return static_cast<int>(px >> 24); }

// Writes every kind's picture on the board colour in kind order, base kinds on a darker
// cell, for a person to look at (when GLORP_ITEM_SHEET names a PNG path).
void writeSheet(const char* path, const std::vector<const CatalogueRow*>& rows) {
  constexpr int kCell = 112, kLabel = 16, kCols = 12;
  const int n = static_cast<int>(rows.size());
  const int rowsOut = (n + kCols - 1) / kCols;
  Canvas sheet(kCols * kCell, rowsOut * (kCell + kLabel));
  sheet.fillRect(0, 0, sheet.width(), sheet.height(), art::pal::kBoard);
  for (int i = 0; i < n; ++i) {
    const int x = (i % kCols) * kCell, y = (i / kCols) * (kCell + kLabel);
    if (rows[static_cast<std::size_t>(i)]->level == 1)
      sheet.fillRect(x + 1, y + 1, kCell - 2, kCell + kLabel - 2, art::pal::kBoardDeep);
    const std::string& cls = rows[static_cast<std::size_t>(i)]->cls;
    sheet.blit(painted(ItemSprite(cls, 0, "none")), x + 8, y + 8);
    sheet.text(x + kCell / 2.0, y + kCell + 4,
               std::to_string(rows[static_cast<std::size_t>(i)]->id) + " " + cls.substr(2), 10,
               art::pal::kTextDim, 1, Canvas::Face::Sans);
  }
  EXPECT_TRUE(writePng(path, sheet.rgba().data(), sheet.width(), sheet.height()));
}

// Every kind a player can hold, eat or be offered shows a drawing of its own instead of a
// rarity plate; base pictures are all different, and an upgraded kind keeps its base
// kind's picture under the upgraded dress.
TEST(ItemArt, EveryKindHasItsOwnPicture) {
  const std::vector<SpriteId> plates = {ItemSprite("", 0, "none"), ItemSprite("", 1, "none"),
                                        ItemSprite("", 2, "none"), ItemSprite("", 0, "corrupted"),
                                        ItemSprite("", 0, "evil")};
  const auto& rows = CatalogueRows();
  std::vector<const CatalogueRow*> shown;
  std::map<std::vector<std::uint8_t>, std::string> seen;  // base pixels -> class
  for (const CatalogueRow& r : rows) {
    if (r.cls == "ItemParent") continue;  // placeholder rows are never placed
    shown.push_back(&r);
    SCOPED_TRACE(r.cls);
    const SpriteId id = ItemSprite(r.cls, 0, "none");
    ASSERT_NE(id, kNoSprite);
    EXPECT_TRUE(std::find(plates.begin(), plates.end(), id) == plates.end()) << "shows a rarity plate";
    const Canvas c = painted(id);
    ASSERT_EQ(c.width(), 96);
    ASSERT_EQ(c.height(), 96);
    int solid = 0, edge = 0, edgeX = -1, edgeY = -1;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        const int a = alphaOf(c.pixel(x, y));
        solid += a == 255;
        // Nothing solid on the sprite's border: a drawing that spills over gets clipped.
        if ((x == 0 || y == 0 || x == c.width() - 1 || y == c.height() - 1) && a > 128 && !edge++)
          edgeX = x, edgeY = y;
      }
    EXPECT_GT(solid, 96 * 96 / 8) << "too small to read in a slot";
    EXPECT_EQ(edge, 0) << "clipped at the sprite's edge, first at " << edgeX << "," << edgeY;
    if (r.level == 1) {
      auto [it, fresh] = seen.emplace(c.rgba(), r.cls);
      EXPECT_TRUE(fresh) << "same picture as " << it->second;
      continue;
    }
    // The base picture shows through wherever it is solid, apart from the badge.
    const Canvas base = painted(ItemSprite(rows[static_cast<std::size_t>(r.pair)].cls, 0, "none"));
    int baseSolid = 0, kept = 0;
    for (int y = 0; y < base.height(); ++y)
      for (int x = 0; x < base.width(); ++x) {
        if (alphaOf(base.pixel(x, y)) != 255) continue;
        ++baseSolid;
        kept += base.pixel(x, y) == c.pixel(x, y);
      }
    EXPECT_NE(base.rgba(), c.rgba()) << "the upgraded form looks like its base";
    EXPECT_GT(kept, baseSolid * 8 / 10)
        << "not the picture of " << rows[static_cast<std::size_t>(r.pair)].cls;
  }
  EXPECT_EQ(shown.size(), 171u);
  if (const char* path = std::getenv("GLORP_ITEM_SHEET")) writeSheet(path, shown);
}

// A corrupted or evil item's plate lies under the item: drawn over it, its glow would
// wash the picture out.
TEST(ItemArt, PlatesLieUnderTheirItems) {
  test::Harness h({.room = "Roo_Main", .seed = 7});
  ASSERT_TRUE(h.stepUntil([&] { return h.first<ItemMGMT>() != nullptr; }, 600));
  ItemMGMT& im = *h.first<ItemMGMT>();
  ASSERT_NE(PlaceItem(im, 6, 1), nullptr);    // corrupted
  ASSERT_NE(PlaceItem(im, 172, 2), nullptr);  // evil
  h.step(3);
  for (auto [item, plate] :
       {std::pair{"spr_I_Snake", "spr_ItemBackerCorrupted"}, {"spr_I_Antimatter", "spr_ItemBackerEvil"}}) {
    SCOPED_TRACE(item);
    int itemAt = -1, plateAt = -1;
    const auto& draws = h.draws();
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
      if (draws[static_cast<std::size_t>(i)].name == item) itemAt = i;
      if (draws[static_cast<std::size_t>(i)].name == plate) plateAt = i;
    }
    ASSERT_GE(itemAt, 0);
    ASSERT_GE(plateAt, 0);
    EXPECT_LT(plateAt, itemAt);
  }
}

}  // namespace
}  // namespace glorp
