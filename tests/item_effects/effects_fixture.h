// The real game booted headless into the main board with a board model of the test's
// choosing, standing still with a ball "in play" so that pops and points count.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "item_effects/effect_steps.h"
#include "items/game_events.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/enchantments.h"
#include "platform/rng.h"
#include "support/harness.h"

namespace glorp::test {

class FixtureEnchant : public ParEnchant {
  GLORP_ENTITY(FixtureEnchant, ParEnchant)
};

// A bare entity under the name of a class no part of the game builds yet, so what an entry
// makes of it by name can be read back: it reflects the numeric fields it is given.
class NamedStandIn final : public Entity {
 public:
  NamedStandIn(const ClassInfo& c, const std::vector<std::pair<std::string, double>>& fields)
      : info_(c), fields_(fields) {}
  const ClassInfo& cls() const override { return info_; }
  void reflect(FieldVisitor& v) override {
    for (auto& [name, value] : fields_) v.field(name, value);
  }

 private:
  const ClassInfo& info_;
  std::vector<std::pair<std::string, double>> fields_;
};

// Registers the stand-in under the name, once, unless a real class holds it.
inline void ensureStandIn(const ClassName& name, std::vector<std::pair<std::string, double>> fields = {}) {
  if (classNamed(name)) return;
  static std::map<std::string, const ClassInfo*> made;  // a map's entries stay put
  const ClassInfo*& info = made[std::string(name.name)];
  info = &ClassInfo::registerClass(std::string(name.name), &Entity::classInfo(),
                                   [&info, fields] { return std::make_unique<NamedStandIn>(*info, fields); });
}

// A twin of the game's generator as it stands, to foretell the next draws.
inline Rng twin() {
  Rng r;
  r.restoreState(rt().rng().saveState());
  return r;
}

struct EffectBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::map<std::string, int> raised;  // game events raised since the board stood still

  // grid: rung of cells 1..21 (-1 empty).
  void boot(const std::array<int, 21>& grid) {
    h.reset();  // one game at a time
    raised.clear();
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 11});
    for (int i = 0; i < 10 && h->room() == "Roo_PreInit"; ++i) h->step();
    ASSERT_NE(lvl(), nullptr);
    LvlMGMT& l = *lvl();
    for (int n = 1; n <= 21; ++n) l.Grid[n] = grid[n - 1];
    Goal = 1000000;
    l.RGReady = 1;
    l.GameFader = 0;
    h->world().gotoRoom("Roo_Main");
    for (int i = 0; i < 3 && !(h->room() == "Roo_Main" && h->world().roomStarted()); ++i) h->step();
    ASSERT_TRUE(h->world().roomStarted());
    for (Entity* m : h->all("MergeMGMT")) m->destroy();
    for (Entity* t : h->all("TitleMGMT")) t->destroy();
    for (int i = 0; i < 80 && (h->count("FakePeg_Restock") > 0 || i < 3); ++i) h->step();
    h->step(2);
    ASSERT_EQ(h->count("FakePeg_Restock"), 0);
    GameMode = 1;
    FirstPeg = kNone;
    l.PotentialNum = 0;
    setGameEvFamily(GameEvFamily::Items, [this](std::string_view n) { raised[std::string(n)] += 1; });
  }

  void TearDown() override {
    setGameEvFamily(GameEvFamily::Items, nullptr);
    GameMode = 0;
  }

  LvlMGMT& l() { return *lvl(); }
  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  ItemParent& put(int slot, int kind) {
    ItemParent* it = PlaceItem(im(), kind, slot);
    EXPECT_NE(it, nullptr) << "kind " << kind;
    return *it;
  }
  // Empties the item's queue and stops its fire timer, as a forced end of the shot does, so
  // no firing of it runs in a later frame.
  static void quiet(ItemParent& item) {
    item.ItemQueue.clear();
    item.setTimer(0, 0);
  }
  // Runs the item's entry as the item, between frames, as its firing does.
  void fire(ItemParent& item) {
    if (item.ItemLevel == 1)
      L2_ItemEffect(item, static_cast<int>(item.MyItemID));
    else
      L1_ItemEffect(item, static_cast<int>(item.MyItemID));
  }
  GridCell* cellOf(int n) { return rt().find<GridCell>(lvl()->GridInst[n]); }
  // The live peg on cell n, or nullptr.
  ParPeg* pegOn(int n) {
    GridCell* c = cellOf(n);
    if (!c) return nullptr;
    for (Entity* e : rt().instancesAt(ParPeg::classInfo(), c->x, c->y))
      if (!static_cast<ParPeg*>(e)->PegDead) return static_cast<ParPeg*>(e);
    return nullptr;
  }
  void makeNegative(ParPeg& p) {
    auto* n = rt().createAtDepth<FixtureEnchant>(p.x, p.y, p.depth() - 1);
    n->MyEnchantID = kEnchNegative;
    p.MyEnchInst = n->id();
  }
  template <class T>
  T* make(double x, double y, double depth = -700) {
    return rt().createAtDepth<T>(x, y, depth);
  }
};

inline std::array<int, 21> filled(int rung) {
  std::array<int, 21> g{};
  g.fill(rung);
  return g;
}

// Only cell n holds a peg.
inline std::array<int, 21> only(int n, int rung) {
  std::array<int, 21> g{};
  g.fill(-1);
  g[n - 1] = rung;
  return g;
}

}  // namespace glorp::test
