// The real game booted headless into the main board room between shots, for the refusal
// popup and the first-merge hint: items in slots, the shop's sequence flag, and stand-ins
// for screens that are still to come.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/world.h"
#include "shop/shop_err.h"
#include "support/harness.h"
#include "support/bare_board.h"

namespace glorp::test {

// A bare entity under the name of a class no part of the game builds yet (the warehouse's
// unlock-information button, the cafe's door), with the text fields it is given.
class NamedTextStandIn final : public Entity {
 public:
  NamedTextStandIn(const ClassInfo& c, std::vector<std::string> fields) : info_(c) {
    for (std::string& f : fields) fields_.emplace_back(std::move(f), std::string());
  }
  const ClassInfo& cls() const override { return info_; }
  void onDraw() override {}
  void reflect(FieldVisitor& v) override {
    for (auto& [name, value] : fields_) v.field(name, value);
  }

 private:
  const ClassInfo& info_;
  std::vector<std::pair<std::string, std::string>> fields_;
};

// Registers the stand-in under the name, once, unless a real class holds it.
inline void ensureTextStandIn(const ClassName& name, std::vector<std::string> fields = {}) {
  if (classNamed(name)) return;
  static std::map<std::string, const ClassInfo*> made;  // a map's entries stay put
  const ClassInfo*& info = made[std::string(name.name)];
  info = &ClassInfo::registerClass(std::string(name.name), &Entity::classInfo(), [&info, fields] {
    return std::make_unique<NamedTextStandIn>(*info, fields);
  });
}

struct ShopBoard : ::testing::Test {
  std::unique_ptr<Harness> h;

  void SetUp() override { boot(); }

  void boot(HarnessOptions o = {.room = "", .seed = 7}) {
    h.reset();
    h = std::make_unique<Harness>(std::move(o));
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    h->step(6);
  }

  ItemMGMT& items() { return *rt().first<ItemMGMT>(); }
  // The shop's sequence is open, as its opener leaves it, or closed again.
  void shopOpen(bool open) { items().InItemSeq = open ? 1 : 0; }

  ItemParent& give(int kind, int slot) {
    EXPECT_TRUE(GiveItemToSlot(kind, slot));
    Entity* e = rt().find(items().ItemInst[static_cast<std::size_t>(slot)]);
    EXPECT_NE(e, nullptr);
    return *e->as<ItemParent>();
  }

  ShopErr* popup() { return rt().first<ShopErr>(); }

  // Steps until the press binding is let go in the `k`-th frame from now (k >= 2).
  void releaseInFrame(int k) {
    h->step(k - 2);
    h->press();
    h->step();
    h->release();
    h->step();
  }
};

}  // namespace glorp::test
