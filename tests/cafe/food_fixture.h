// The real game on a bare board with every slot open and the cafe standing open around a
// meal: its manager, its mouth, its reroll button and plates of the test's choosing. A food
// is eaten as the mouth has it eaten: its entity off screen, given its one token, fires on
// the next frame. The fixture records the game events, autosave requests and sounds.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/coins.h"
#include "board/restock.h"
#include "cafe/cafe.h"
#include "cafe/food_effects.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "items/game_events.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "support/bare_board.h"
#include "support/harness.h"

namespace glorp::test {

// Stands in, under its own name, for a cafe piece no part of the game builds yet, so what a
// food does to it can be read back: numeric and text fields of the test's choosing.
class CafeStandIn final : public Entity {
 public:
  CafeStandIn(const ClassInfo& c, std::vector<std::pair<std::string, double>> nums, std::vector<std::string> texts)
      : info_(c), nums_(std::move(nums)) {
    for (auto& t : texts) texts_.emplace_back(std::move(t), std::string());
  }
  const ClassInfo& cls() const override { return info_; }
  void reflect(FieldVisitor& v) override {
    for (auto& [name, value] : nums_) v.field(name, value);
    for (auto& [name, value] : texts_) v.field(name, value);
  }

 private:
  const ClassInfo& info_;
  std::vector<std::pair<std::string, double>> nums_;
  std::vector<std::pair<std::string, std::string>> texts_;
};

inline void ensureCafeStandIn(const ClassName& name, std::vector<std::pair<std::string, double>> nums,
                              std::vector<std::string> texts = {}) {
  if (classNamed(name)) return;
  static std::map<std::string, const ClassInfo*> made;
  const ClassInfo*& info = made[std::string(name.name)];
  info = &ClassInfo::registerClass(std::string(name.name), &Entity::classInfo(), [&info, nums, texts] {
    return std::make_unique<CafeStandIn>(*info, nums, texts);
  });
}

inline constexpr double kMouthX = 954, kMouthY = 544;

struct CafeTable : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::map<std::string, int> raised;  // game events raised through the seam
  int autosaves = 0;
  std::vector<AudioRecord> heard;  // sounds of the frame the food was eaten in

  void SetUp() override { boot(false); }

  void boot(bool offscreen) {
    h.reset();
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 7, .offscreen = offscreen});
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    h->stepUntil([] { return !rt().exists<FakePegPar>(); }, 300);
    h->step(6);
    seams::GameEv.install([this](GameEvent e) {
      raised[std::string(gameEventName(e))] += 1;
      GameEv(e);
    });
    seams::Save_AutoSave.install([this](bool exact) {
      EXPECT_TRUE(exact) << "a food's autosave keeps the seed exact";
      ++autosaves;
      Save_AutoSave(exact);
    });
    ensureCafeStandIn(named::CafeMouth, {{"CafeMouthState", 0}});
    ensureCafeStandIn(named::CafeDialogue, {}, {"CafeDialogueStr"});
    ensureCafeStandIn(named::RerollBtnCafe, {{"RerollLimit", 0}});
    ensureCafeStandIn(named::PickleRatHelper, {{"PickleRatCharges", 0}});
    openCafe();
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  LvlMGMT& l() { return *lvl(); }
  CafeMGMT& cafe() { return *rt().first<CafeMGMT>(); }

  // Every slot bought, nothing held, the cafe open with its budget of one reroll and a
  // meal just paid for from plate 2.
  void openCafe() {
    for (Entity* e : rt().all(ItemParent::classInfo())) e->destroy();
    for (int s = 1; s <= kItemSlots; ++s) {
      im().Item[static_cast<std::size_t>(s)] = -1;
      im().ItemInst[static_cast<std::size_t>(s)] = kNone;
      im().SlotState[static_cast<std::size_t>(s)] = 1;
    }
    l().FactoryLevel = 3;
    l().ValidSlots = 7;
    im().InItemSeq = 1;
    im().InCafeSeq = 1;
    im().RerollInfoCafe = 1;
    auto* m = rt().createAtDepth<CafeMGMT>(0, 0, im().depth() - 3);
    m->RecentlyBoughtSlot = 2;
    m->CafeItemOfferId2 = -1;
    createNamedAtDepth(named::CafeMouth, kMouthX, kMouthY, m->depth() - 1);
    Entity* reroll = createNamedAtDepth(named::RerollBtnCafe, 930, 846, m->depth() - 1);
    setFieldNamed(*reroll, named::RerollBtnCafe_RerollLimit, 1);
  }

  ItemParent* put(int slot, int kind) {
    ItemParent* it = PlaceItem(im(), kind, slot);
    EXPECT_NE(it, nullptr) << "kind " << kind;
    return it;
  }
  // A food offered on a plate, shown at once.
  ItemOfferCellCafe* offer(int slot, int kind) {
    ItemMGMT& items = im();
    CafeMGMT& m = cafe();
    const double x = m.IOCXCoordCafe[static_cast<std::size_t>(slot)], y = m.IOCYCoordCafe[static_cast<std::size_t>(slot)];
    auto* c = rt().createAtDepth<ItemOfferCellCafe>(x, y, m.depth() - 3);
    c->ItemSlotNum = slot;
    c->OfferHeldItem = kind;
    c->IOCReveal = 0;
    c->IOCX = x;
    c->IOCY = y;
    c->sprite = tableClass(items.ItemObj[static_cast<std::size_t>(kind)])->defaultSprite;
    *m.offerOfSlot(slot) = kind;
    return c;
  }
  // Takes perk `id` at once, as its landing does.
  void own(int perk) { GainPerk(perk, false); }

  // Eats the food as the mouth does: its entity off screen with its one triggered token,
  // whose timer fires on the next frame.
  void eat(int kind) {
    const ClassInfo* c = tableClass(im().ItemObj[static_cast<std::size_t>(kind)]);
    ASSERT_NE(c, nullptr) << "kind " << kind;
    auto* food = static_cast<ItemParent*>(rt().create(*c, -500, 0, "Boundaries"));
    food->sprite = kNoSprite;
    food->ItemQueue.push_back(1);
    food->setTimer(ItemParent::kFire, 1);
    const Id id = food->id();
    h->world().audio().clearRecords();
    autosaves = 0;
    raised.clear();
    h->step();
    heard = h->world().audio().records();
    ASSERT_FALSE(rt().exists(id)) << "the food goes once eaten";
  }

  std::vector<double> slots() {
    std::vector<double> out;
    for (int s = 1; s <= kItemSlots; ++s) out.push_back(im().Item[static_cast<std::size_t>(s)]);
    return out;
  }
  // Plain coins in flight (the doubling coin apart).
  int coins() const {
    int n = 0;
    for (Entity* e : rt().all(GhostCoin::classInfo()))
      if (!e->isA<GhostCoinBig>()) ++n;
    return n;
  }
  int bigCoins() const { return rt().count<GhostCoinBig>(); }
  std::vector<std::string> bubbles() const {
    std::vector<std::string> out;
    for (Entity* b : allNamed(named::CafeDialogue)) out.push_back(getTextNamed(*b, named::CafeDialogue_CafeDialogueStr));
    return out;
  }
  // Plays of a sound in the meal's frame, with their pitches.
  std::vector<double> pitchesOf(const std::string& sound) const {
    std::vector<double> out;
    for (const AudioRecord& r : heard)
      if (r.kind == AudioRecord::Kind::Play && r.sound == sound) out.push_back(r.pitch);
    return out;
  }
  double rerollLimit() { return getFieldNamed(*firstNamed(named::RerollBtnCafe), named::RerollBtnCafe_RerollLimit, -1); }
  double pickleCharges() {
    Entity* p = firstNamed(named::PickleRatHelper);
    return p ? getFieldNamed(*p, named::PickleRatHelper_PickleRatCharges, -1) : 0;
  }
  std::vector<double> offers() { return {cafe().CafeItemOfferId1, cafe().CafeItemOfferId2, cafe().CafeItemOfferId3}; }
};

}  // namespace glorp::test
