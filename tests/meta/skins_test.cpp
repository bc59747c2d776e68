#include "meta/skins.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/launcher.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "items/catalogue.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/data.h"
#include "platform/render_backend.h"
#include "platform/services.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "persistence/records.h"
#include "presentation/game_win.h"
#include "run/calc_win.h"
#include "support/harness.h"
#include "support/title_player.h"

namespace glorp {
namespace {

using test::Harness;

// "Progression3" saves asked for and not yet written.
int skinSaves() {
  int n = 0;
  for (Entity* e : rt().all(Saver::classInfo()))
    if (e->alive() && static_cast<Saver*>(e)->SaveID == "Progression3") ++n;
  return n;
}

void startClean(GAME& g) {
  g.U_Cosmo_GlorpSkin.assign(kBallSkins, 0);
  g.U_Cosmo_GlorpSkin[0] = 1;
  g.U_Cosmo_ItemSkin.assign(kItemSkins, 0);
  g.ItemSkin_Toggle.assign(kItemSkins, 0);
  g.Warehouse_Tutorial_Seen = 0;
  GlorpCosmetic = "default";
}

Canvas painted(SpriteId id, int frame = 0) {
  const SpriteDef& d = Sprites::def(id);
  Canvas c(d.width, d.height);
  if (d.paint) d.paint(c, frame);
  return c;
}

int solidPixels(const Canvas& c) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += (c.pixel(x, y) >> 24) == 255;
  return n;
}

std::string itemClass(int kind) {
  for (const CatalogueRow& r : CatalogueRows())
    if (r.id == kind) return r.cls;
  return "";
}

// Every skin picture on the board colour, a row per kind of picture, for a person to look
// at (when GLORP_SKIN_SHEET names a PNG path).
void writeSheet(const char* path) {
  constexpr int kCell = 136;
  Canvas sheet(kCell * 21, kCell * 4);
  sheet.fillRect(0, 0, sheet.width(), sheet.height(), art::pal::kBoard);
  for (int i = 0; i < kBallSkins; ++i) {
    const std::string code(BallSkins()[static_cast<std::size_t>(i)].code);
    const Canvas ball = painted(GetGlorpCosmoSpr(code, 0), 2), launcher = painted(GetGlorpCosmoSpr(code, 1), 6);
    sheet.blit(ball, i * kCell + (kCell - ball.width()) / 2, 20);
    sheet.blit(launcher, i * kCell + (kCell - launcher.width()) / 2, kCell);
    sheet.text(i * kCell + kCell / 2.0, 8, code, 11, art::pal::kTextDim, 1, Canvas::Face::Sans);
  }
  for (int s = 0; s < kItemSkins; ++s)
    for (int level = 0; level <= 1; ++level)
      sheet.blit(painted(GetItemSkinSprite(s, level)), s * kCell + 20, (2 + level) * kCell + 20);
  sheet.blit(painted(AllSkinPictures().back()), 19 * kCell + 4, 2 * kCell + 4);
  EXPECT_TRUE(writePng(path, sheet.rgba().data(), sheet.width(), sheet.height()));
  // The balls again, three times as large, four frames of each roll.
  constexpr int kZoom = 3, kBall = 64;
  Canvas balls(kBall * kZoom * 4, kBall * kZoom * kBallSkins / 2 + kBall * kZoom);
  balls.fillRect(0, 0, balls.width(), balls.height(), art::pal::kBoard);
  for (int i = 0; i < kBallSkins; ++i)
    for (int f = 0; f < 2; ++f) {
      const Canvas b = painted(GetGlorpCosmoSpr(BallSkins()[static_cast<std::size_t>(i)].code, 0), f * 3);
      const int ox = ((i % 2) * 2 + f) * kBall * kZoom + (kBall - b.width()) * kZoom / 2,
                oy = (i / 2) * kBall * kZoom + (kBall - b.height()) * kZoom / 2;
      for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
          const std::uint32_t p = b.pixel(x, y);
          if ((p >> 24) == 0) continue;
          balls.fillRect(ox + x * kZoom, oy + y * kZoom, kZoom, kZoom,
                         rgb(static_cast<int>(p & 255), static_cast<int>((p >> 8) & 255), static_cast<int>((p >> 16) & 255)),
                         ((p >> 24) & 255) / 255.0);
        }
    }
  const std::string zoomed = std::string(path) + ".balls.png";
  EXPECT_TRUE(writePng(zoomed, balls.rgba().data(), balls.width(), balls.height()));
}

// The item side's table and ours must name the same kinds, or a switch dresses the wrong item.
TEST(SkinCatalogue, BothTablesAgreeAndOnlyTheFeatsAreMysteries) {
  std::set<std::string_view> codes;
  for (int i = 0; i < kBallSkins; ++i) {
    const BallSkinInfo& b = BallSkins()[static_cast<std::size_t>(i)];
    EXPECT_TRUE(codes.insert(b.code).second) << b.code;
    EXPECT_EQ(BallSkinIndex(b.code), i);
    EXPECT_EQ(b.mystery, i >= 15 && i <= 19) << i;
    EXPECT_EQ(SkinForSale(kBallSkinKind, i), i != 0 && !b.mystery) << i;
    EXPECT_EQ(SkinCost(kBallSkinKind, i) > 0, SkinForSale(kBallSkinKind, i)) << i;
  }
  for (int s = 0; s < kItemSkins; ++s) {
    const ItemSkinInfo& it = ItemSkinTable()[static_cast<std::size_t>(s)];
    EXPECT_EQ(GetItemSkinAssociation(s, 0), it.baseKind) << s;
    EXPECT_EQ(GetItemSkinAssociation(s, 1), it.upgradedKind) << s;
    EXPECT_EQ(it.mystery, s >= 15 && s <= 17) << s;
    EXPECT_EQ(SkinCost(kItemSkinKind, s) > 0, !it.mystery) << s;
    EXPECT_FALSE(itemClass(it.baseKind).empty()) << s;
  }
  EXPECT_EQ(SkinCost(kBallSkinKind, 20), 300);
  EXPECT_EQ(SkinCost(kItemSkinKind, 18), 100);
  for (auto [kind, index] : {std::pair{0, -1}, {0, 21}, {1, 19}, {2, 0}}) {
    EXPECT_FALSE(SkinForSale(kind, index));
    EXPECT_EQ(SkinCost(kind, index), 0);
  }
  EXPECT_EQ(BallSkinIndex("Frog"), -1);
  EXPECT_EQ(GlorpSkinUnlockKey(17), "GlorpSkin_Unlock_Instructions_17");
  EXPECT_EQ(GlorpSkinUnlockKey(14), "");
  EXPECT_EQ(ItemSkinNameKey(1), "item_name53");
  EXPECT_EQ(ItemSkinUnlockKey(16), "ItemSkin_Unlock_Instructions_16");
}

// Every skin is a picture of its own: no two alike, none the plain look, none blank, a
// ball that rolls and a launcher that turns; item skins unlike the items they dress.
TEST(SkinArt, EverySkinHasItsOwnPictures) {
  // Keyed by the pixels as a byte string: a byte-vector key trips a false warning in GCC 12 release builds.
  std::map<std::string, std::string> seen;
  auto fresh = [&](const Canvas& c, const std::string& what) {
    const auto& px = c.rgba();
    auto [it, ok] = seen.emplace(std::string(px.begin(), px.end()), what);
    EXPECT_TRUE(ok) << what << " looks like " << it->second;
  };
  for (int i = 0; i < kBallSkins; ++i) {
    const std::string code(BallSkins()[static_cast<std::size_t>(i)].code);
    SCOPED_TRACE(code);
    const SpriteId ball = GetGlorpCosmoSpr(code, 0), launcher = GetGlorpCosmoSpr(code, 1);
    ASSERT_NE(ball, kNoSprite);
    ASSERT_NE(launcher, kNoSprite);
    EXPECT_NE(ball, launcher);
    EXPECT_EQ(Sprites::def(ball).frames, kGlorpFrames);
    EXPECT_EQ(Sprites::def(launcher).frames, kLauncherFrames);
    const Canvas b0 = painted(ball, 0), l0 = painted(launcher, 0);
    EXPECT_GT(solidPixels(b0), 900);
    EXPECT_GT(solidPixels(l0), 3000);
    EXPECT_NE(b0.rgba(), painted(ball, 4).rgba()) << "does not roll";
    EXPECT_NE(l0.rgba(), painted(launcher, 10).rgba()) << "does not aim";
    fresh(b0, code + " ball");
    fresh(l0, code + " launcher");
  }
  for (int s = 0; s < kItemSkins; ++s) {
    SCOPED_TRACE(s);
    for (int level = 0; level <= 1; ++level) {
      const SpriteId skin = GetItemSkinSprite(s, level);
      ASSERT_NE(skin, kNoSprite);
      const std::string own = "spr_" + itemClass(GetItemSkinAssociation(s, level));
      ASSERT_NE(Sprites::find(own), kNoSprite) << own;
      EXPECT_NE(skin, Sprites::find(own)) << "falls back on the item's own picture";
      const Canvas c = painted(skin);
      EXPECT_GT(solidPixels(c), 96 * 96 / 8) << "too small to read in a slot";
      fresh(c, "item skin " + std::to_string(s) + "_" + std::to_string(level));
      fresh(painted(Sprites::find(own)), own);
    }
  }
  // Outside the table there is no picture to fall back on.
  for (const auto& [s, level] : {std::pair{-1, 0}, std::pair{kItemSkins, 0}, std::pair{0, 2}})
    EXPECT_EQ(GetItemSkinSprite(s, level), kNoSprite) << s << "_" << level;
  if (const char* path = std::getenv("GLORP_SKIN_SHEET")) writeSheet(path);
}

// The warehouse's switches: only owned skins switch, one ball skin at a time, and every
// change saves at once.
TEST(Skins, SwitchesFlipOwnedSkinsAndSaveEachChange) {
  Harness h;
  h.step(2);
  GAME& g = *game();
  struct Case {
    const char* what;
    int kind, index;
    bool owned;
    const char* selected;  // ball skin selected before
    double toggled;        // item switch before
    bool on;               // what the switch reports after
    const char* selectedAfter;
    double toggledAfter;
    int saves;
  } cases[] = {
      {"an owned ball skin goes on", 0, 1, true, "default", 0, true, "frog", 0, 1},
      {"the worn one goes back to the default", 0, 1, true, "frog", 0, false, "default", 0, 1},
      {"another ball skin takes over", 0, 1, true, "cheese", 0, true, "frog", 0, 1},
      {"a ball skin not owned stays off", 0, 1, false, "cheese", 0, false, "cheese", 0, 0},
      {"past the table", 0, 21, true, "default", 0, false, "default", 0, 0},
      {"an owned item skin goes on", 1, 4, true, "frog", 0, true, "frog", 1, 1},
      {"and off again", 1, 4, true, "frog", 1, false, "frog", 0, 1},
      {"an item skin not owned", 1, 4, false, "frog", 0, false, "frog", 0, 0},
      {"no such kind", 2, 4, true, "frog", 0, false, "frog", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startClean(g);
    GlorpCosmetic = c.selected;
    const std::size_t at = static_cast<std::size_t>(c.index);
    if (c.kind == 0 && at < g.U_Cosmo_GlorpSkin.size()) g.U_Cosmo_GlorpSkin[at] = c.owned;
    if (c.kind == 0) g.U_Cosmo_GlorpSkin[3] = 1;  // the cheese, worn before
    if (c.kind == 1) g.U_Cosmo_ItemSkin[at] = c.owned, g.ItemSkin_Toggle[at] = c.toggled;
    EXPECT_EQ(ToggleCosmetic(c.kind, c.index), c.on);
    EXPECT_EQ(GlorpCosmetic, c.selectedAfter);
    EXPECT_EQ(g.ItemSkin_Toggle[4], c.toggledAfter);
    EXPECT_EQ(ReturnCosmeticToggled(c.kind, c.index), c.on ? 1 : 0);
    EXPECT_EQ(skinSaves(), c.saves);
    h.step(1);  // the savers write
  }
  // Selecting by name: a name no skin has is refused and saves nothing.
  startClean(g);
  EXPECT_TRUE(SelectGlorpSkin("goat"));
  EXPECT_FALSE(SelectGlorpSkin("gold"));
  EXPECT_EQ(GlorpCosmetic, "goat");
  EXPECT_EQ(skinSaves(), 1);
}

// A feat's skin is won once; winning it again changes nothing and saves nothing, and a
// damaged ownership list is never written past its end.
TEST(Skins, UnlockMysterySkinOwnsOnceAndMarksTheWarehouseSeen) {
  Harness h;
  h.step(2);
  GAME& g = *game();
  struct Case {
    const char* what;
    int kind, index;
    bool ownedBefore;
    std::size_t listLength;  // of the kind's owned flags
    bool unlocks;
  } cases[] = {
      {"a ball skin won", 0, 17, false, 21, true},
      {"a ball skin owned already", 0, 17, true, 21, false},
      {"an item skin won", 1, 16, false, 19, true},
      {"an item skin owned already", 1, 16, true, 19, false},
      {"a list cut short", 1, 17, false, 5, false},
      {"past the table", 1, 19, false, 19, false},
      {"no such kind", 3, 1, false, 19, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startClean(g);
    std::vector<double>& owned = c.kind == 0 ? g.U_Cosmo_GlorpSkin : g.U_Cosmo_ItemSkin;
    owned.resize(c.listLength, 0);
    if (static_cast<std::size_t>(c.index) < owned.size()) owned[static_cast<std::size_t>(c.index)] = c.ownedBefore;
    EXPECT_EQ(UnlockMysterySkin(c.kind, c.index), c.unlocks);
    EXPECT_EQ(owned.size(), c.listLength);
    EXPECT_EQ(ReturnCosmeticUnlocked(c.kind, c.index), c.unlocks || c.ownedBefore ? 1 : 0);
    EXPECT_EQ(g.Warehouse_Tutorial_Seen, c.unlocks ? 1 : 0);
    EXPECT_EQ(skinSaves(), c.unlocks ? 1 : 0);
    h.step(1);
  }
  // The console's "own them all" mends a list cut short to the table's length, in one save.
  startClean(g);
  g.U_Cosmo_ItemSkin.resize(4);
  OwnAllCosmetics(kItemSkinKind);
  EXPECT_EQ(g.U_Cosmo_ItemSkin, std::vector<double>(kItemSkins, 1));
  EXPECT_EQ(g.U_Cosmo_GlorpSkin[1], 0);
  EXPECT_EQ(skinSaves(), 1);
}

// A damaged "Progression3" is refused whole, as the other records are.
TEST(Skins, DamagedSkinRecordsAreRefusedWhole) {
  Harness h;
  h.step(2);
  struct Case {
    const char* what;
    const char* member;
    Json value;  // null: the member is left out
    bool taken;
  } cases[] = {
      {"an owned flag of 2", "SaveU_Cosmo_ItemSkin4", 2, false},
      {"a switch of -1", "SaveItemSkin_Toggle0", -1, false},
      {"half owned", "SaveU_Cosmo_GlorpSkin7", 0.5, false},
      {"a flag in words", "SaveItemSkin_Toggle3", "1", false},
      {"one switch short", "SaveItemSkin_Toggle18", nullptr, false},
      {"one ball skin short", "SaveU_Cosmo_GlorpSkin20", nullptr, false},
      {"a truth value", "SaveItemSkin_Toggle3", true, true},
      {"a switch the table lacks", "SaveItemSkin_Toggle19", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json before = buildRecord("Progression3");
    Json rec = before;
    if (c.value.is_null())
      rec[0].erase(c.member);
    else
      rec[0][c.member] = c.value;
    EXPECT_EQ(applyRecord("Progression3", rec), c.taken);
    if (!c.taken) {
      EXPECT_EQ(buildRecord("Progression3"), before);
    }
    EXPECT_EQ(game()->ItemSkin_Toggle.size(), 19u);
    ASSERT_TRUE(applyRecord("Progression3", before));
  }
}

// What the next run wears and so what the title paints ahead: the worn ball skin's ball and
// launcher, and both forms of each item skin switched on; nothing for the default ball.
TEST(Skins, TheWornPicturesAreTheWornBallSkinsAndTheSwitchedOnItems) {
  Harness h;
  h.step(2);
  GAME& g = *game();
  struct Case {
    const char* worn;
    std::vector<int> switchedOn;
  } cases[] = {
      {"frog", {4}},
      {"default", {}},
      {"car", {0, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worn);
    startClean(g);
    GlorpCosmetic = c.worn;
    std::vector<SpriteId> want;
    if (std::string_view(c.worn) != "default")
      want = {GetGlorpCosmoSpr(c.worn, 0), GetGlorpCosmoSpr(c.worn, 1)};
    for (int s : c.switchedOn) {
      g.ItemSkin_Toggle[static_cast<std::size_t>(s)] = 1;
      want.push_back(GetItemSkinSprite(s, 0));
      want.push_back(GetItemSkinSprite(s, 1));
    }
    EXPECT_EQ(WornSkinPictures(), want);
  }
  startClean(g);
}

// The title hands the worn pictures to the helpers, so the run's first frames find them
// painted; a skin not worn is left to its first draw.
TEST(Skins, TheWornPicturesArePaintedAheadAndNoOthers) {
  test::HarnessOptions o;
  o.offscreen = true;
  o.paintThreads = 2;
  Harness h(o);
  test::stepToTitle(h);
  Gfx& gfx = h.app().gfx();
  GAME& g = *game();
  startClean(g);
  GlorpCosmetic = "frog";
  g.ItemSkin_Toggle[4] = 1;
  const std::vector<SpriteId> worn = WornSkinPictures();
  ASSERT_EQ(worn.size(), 4u);
  const SpriteId notWorn = GetGlorpCosmoSpr("car", 0);
  gfx.finishPainting();
  for (SpriteId s : worn)
    ASSERT_FALSE(gfx.inPlace(s)) << Sprites::def(s).name << " painted before it was worn";
  PaintWornSkinsAhead();
  gfx.finishPainting();
  for (SpriteId s : worn) EXPECT_TRUE(gfx.inPlace(s)) << Sprites::def(s).name << " not painted ahead";
  EXPECT_FALSE(gfx.inPlace(notWorn));
  startClean(g);
}

struct SkinsOnBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  void SetUp() override {
    h = std::make_unique<Harness>(test::HarnessOptions{.room = "", .seed = 7});
    for (int i = 0; i < 10 && h->room() == "Roo_PreInit"; ++i) h->step();
    ASSERT_NE(lvl(), nullptr);
  }
  void enterBoard() {
    lvl()->GameFader = 0;
    h->world().gotoRoom("Roo_Main");
    ASSERT_TRUE(h->stepUntil([] { return rt().room() == "Roo_Main" && rt().roomStarted(); }, 5));
    for (Entity* title : h->all("TitleMGMT")) title->destroy();
    ASSERT_TRUE(h->stepUntil([] { return rt().first<GlorpLauncher>() && rt().first<ItemMGMT>(); }, 120));
  }
  std::vector<std::string> reported() { return h->world().services().store().achievements(); }
};

// What the ball, its duplicates, the launcher and the celebration balls wear: the worn
// skin, the default for a name no skin has, and the default always in the tutorial.
TEST_F(SkinsOnBoard, TheWornSkinDressesEveryBallUnlessTheTutorialRuns) {
  enterBoard();
  struct Case {
    const char* selected;
    double tutSeq;
    const char* wears;
  } cases[] = {
      {"frog", -1, "frog"},       {"car", -1, "car"},         {"default", -1, "default"},
      {"gold", -1, "default"},    {"frog", 0, "default"},     {"marble", 12, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selected) + " at tutorial step " + std::to_string(c.tutSeq));
    GlorpCosmetic = c.selected;
    TutSeq = c.tutSeq;
    const SpriteId ball = GetGlorpCosmoSpr(c.wears, 0), launcher = GetGlorpCosmoSpr(c.wears, 1);
    auto* glorp = rt().create<ParGlorp>(900, 300, "Ent");
    auto* dupe = rt().create<GlorpDupe>(900, 300, "Ent");
    auto* party = rt().create<GameWinGlorp>(900, 300, "Ent");
    auto* tube = rt().create<GlorpLauncher>(900, 100, "Ent");
    EXPECT_EQ(glorp->GlorpSkinSpr, ball);
    EXPECT_EQ(dupe->GlorpSkinSpr, ball);
    EXPECT_EQ(party->sprite, ball);
    EXPECT_EQ(tube->sprite, launcher);
    // The ball still bounces as the plain one does, whatever it wears.
    EXPECT_EQ(glorp->sprite, GetGlorpCosmoSpr("default", 0));
    for (Entity* e : {static_cast<Entity*>(glorp), static_cast<Entity*>(dupe), static_cast<Entity*>(party),
                      static_cast<Entity*>(tube)})
      e->destroy();
    h->step(1);
  }
  TutSeq = -1;
  GlorpCosmetic = "default";
}

// Achievement, then the skin, then the all-skins check: the check sees the skin just won.
TEST_F(SkinsOnBoard, FeatsReportThenUnlockThenCheckInThatOrder) {
  enterBoard();
  GAME& g = *game();
  LvlMGMT& l = *lvl();
  startClean(g);
  g.U_Cosmo_GlorpSkin.assign(21, 1);
  g.U_Cosmo_GlorpSkin[17] = 0;
  g.U_Cosmo_ItemSkin.assign(19, 1);
  g.U_Cosmo_ItemSkin[17] = 0;
  g.U_Cosmo_ItemSkin[15] = 0;
  g.U_Cosmo_ItemSkin[16] = 0;

  // Trials level 3 won, not every challenge yet.
  l.ChallengeMode = 10;
  l.StoreGlorpTrialsId = 2;
  GrantChallengeWinRewards();
  EXPECT_EQ(reported(), (std::vector<std::string>{"GLORP_TRIALS_LVL3", "UNLOCKED_ALL_GLORPSKINS"}));
  EXPECT_EQ(g.U_Cosmo_GlorpSkin[17], 1);
  EXPECT_EQ(g.Warehouse_Tutorial_Seen, 1);
  EXPECT_EQ(skinSaves(), 1);
  destroyAll<GameWinMGMT>();
  h->step(1);

  // The same level again, now with all fifteen beaten: reported again, nothing new
  // saved for the ball, and the item skin of all the challenges after it.
  g.BeatChallenge.assign(12, 1);
  g.BeatGlorpTrialsLvl1 = g.BeatGlorpTrialsLvl2 = g.BeatGlorpTrialsLvl3 = g.BeatGlorpTrialsLvl4 =
      g.BeatGlorpTrialsLvl5 = 1;
  g.Warehouse_Tutorial_Seen = 0;
  GrantChallengeWinRewards();
  EXPECT_EQ(reported(), (std::vector<std::string>{"GLORP_TRIALS_LVL3", "UNLOCKED_ALL_GLORPSKINS", "GLORP_TRIALS_LVL3",
                                                  "UNLOCKED_ALL_GLORPSKINS", "ALL_CHALLENGES_BEAT"}));
  EXPECT_EQ(g.U_Cosmo_ItemSkin[17], 1);
  EXPECT_EQ(g.Warehouse_Tutorial_Seen, 1);
  EXPECT_EQ(skinSaves(), 1);
  destroyAll<GameWinMGMT>();
  h->step(1);

  // A classic win that completes the supervisors.
  l.ChallengeMode = -1;
  l.GameType = 0;
  l.SVID = 0;
  g.SvWins.assign(13, 1);
  g.SvWins[0] = 0;
  rt().create<GameWinMGMT>(0, 0, "GAME");
  EXPECT_EQ(reported().back(), "ALL_SV_BEAT");
  EXPECT_EQ(g.U_Cosmo_ItemSkin[15], 1);
  destroyAll<GameWinMGMT>();
  h->step(1);

  // Round 300: a custom seed unlocks nothing, a random one the last item skin and with
  // it every item skin.
  for (double type : {1.0, 0.0}) {
    SCOPED_TRACE(type);
    l.GameType = type;
    l.WinRound = 1000;
    CurrentRnd = 299;
    if (l.RoundGoal.size() < 301) l.RoundGoal.resize(301, 8);
    l.RoundGoal[299] = Goal = 8;
    l.TotalNum = 0;
    l.PotentialNum = 8;
    const std::size_t before = reported().size();
    CalcWinRound();
    ASSERT_EQ(CurrentRnd, 300);
    EXPECT_EQ(g.U_Cosmo_ItemSkin[16], type == 0 ? 1 : 0);
    const std::vector<std::string> r = reported();
    const std::vector<std::string> added(r.begin() + static_cast<long>(before), r.end());
    const std::vector<std::string> want =
        type == 0 ? std::vector<std::string>{"ROUND_300_ENDLESS", "UNLOCKED_ALL_ITEMSKINS"} : std::vector<std::string>{};
    EXPECT_EQ(added, want);
    l.cancelTimer(LvlMGMT::kRestock);
    l.InRestockSeq = 0;
  }
}

// A run dressed as the warehouse left it: the frog ball and launcher, the skinned seal in
// a slot; a switch changed during the run shows from the next item manager on.
TEST_F(SkinsOnBoard, ARunWearsTheSkinsSwitchedOn) {
  GAME& g = *game();
  startClean(g);
  ASSERT_TRUE(OwnCosmetic(kBallSkinKind, 1));
  ASSERT_TRUE(ToggleCosmetic(kBallSkinKind, 1));
  ASSERT_TRUE(OwnCosmetic(kItemSkinKind, 0));
  ASSERT_TRUE(ToggleCosmetic(kItemSkinKind, 0));
  EXPECT_FALSE(OwnCosmetic(kItemSkinKind, 0));  // owned already: nothing saved again
  enterBoard();
  GlorpLauncher& tube = *rt().first<GlorpLauncher>();
  EXPECT_EQ(tube.sprite, GetGlorpCosmoSpr("frog", 1));
  ItemMGMT& im = *rt().first<ItemMGMT>();
  ItemParent* seal = PlaceItem(im, 35, 1);
  ItemParent* upgraded = PlaceItem(im, 103, 2);
  ItemParent* plain = PlaceItem(im, 53, 3);
  ASSERT_TRUE(seal && upgraded && plain);
  EXPECT_EQ(seal->sprite, GetItemSkinSprite(0, 0));
  EXPECT_EQ(upgraded->sprite, GetItemSkinSprite(0, 1));
  EXPECT_EQ(plain->sprite, Sprites::find("spr_I_AllSeeingPyramid"));
  h->step(2);
  EXPECT_FALSE(h->drawsNamed("spr_GlorpSkinLauncher1").empty());
  EXPECT_FALSE(h->drawsNamed("spr_ItemSkin0_0").empty());

  h->aimAndLaunch(tube.x, 700);
  ASSERT_TRUE(h->stepUntil([] { return rt().first<ParGlorp>() != nullptr; }, 60));
  h->step(1);
  EXPECT_FALSE(h->drawsNamed("spr_GlorpSkin1").empty());
  EXPECT_TRUE(h->drawsNamed("spr_Glorp").empty());

  // Switched off mid-run: this run's items keep the skin, the next manager drops it.
  ToggleCosmetic(kItemSkinKind, 0);
  ItemParent* later = PlaceItem(im, 35, 4);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->sprite, GetItemSkinSprite(0, 0));
  destroyAll<ItemMGMT>();
  auto* next = rt().create<ItemMGMT>(0, 0, "GAME");
  h->step(1);
  ItemParent* after = PlaceItem(*next, 35, 5);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->sprite, Sprites::find("spr_I_HappySeal"));
}

}  // namespace
}  // namespace glorp
