#include "items/item_parent.h"

#include <algorithm>

#include "core/effect_dispatch.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/names.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/event_log.h"
#include "items/fire_cues.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/mystery_boxes.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Every item class: its name, kind, template, crumb colours (foods) and what sets it apart.
ItemClassData gClasses[] = {
    {"I_Pants", 0, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Noodle", 1, ItemTemplate::BaseFood, rgb(255, 230, 204), rgb(255, 217, 179), 0},
    {"I_Cactus", 2, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_FlameThrower", 3, ItemTemplate::BaseItem, 0, 0, kItemSilentFire},
    {"I_LobsterClaw", 4, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Monstrosity", 5, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Snake", 6, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Strawberry", 7, ItemTemplate::BaseFood, rgb(255, 0, 0), rgb(0, 255, 0), 0},
    {"I_Nose", 8, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_CrazyStraw", 9, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_EvilGoose", 10, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_FlamingSkull", 11, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_SeaCucumber", 12, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_TartLard", 13, ItemTemplate::BaseFood, rgb(51, 153, 255), rgb(0, 102, 255), 0},
    {"I_Pedro", 14, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_FlyAgaric", 15, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_FingerPuppet", 16, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Jacks", 17, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Croissant", 18, ItemTemplate::BaseFood, rgb(255, 153, 51), rgb(204, 102, 0), 0},
    {"I_Donut", 19, ItemTemplate::BaseFood, rgb(255, 153, 255), rgb(255, 191, 128), 0},
    {"I_RubberChicken", 20, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_TonOfFeathers", 21, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_DancingDinosaur", 22, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Squirmy", 23, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_BrokenSocket", 24, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_MonstrosityRabid", 25, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Test2", 26, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_ToyFish", 27, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Flutty", 28, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Yeti", 29, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Kazoo", 30, ItemTemplate::BaseItem, 0, 0, kItemSilentFire},
    {"I_Squid", 31, ItemTemplate::BaseItem, 0, 0, kItemHidesBehind},
    {"I_3DGlasses", 32, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_UraniumRod", 33, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Pointer", 34, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_HappySeal", 35, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_HotDogDog", 36, ItemTemplate::BaseFood, rgb(255, 187, 153), rgb(255, 153, 153), 0},
    {"I_FriendlyRock", 37, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Dave", 38, ItemTemplate::BaseFood, rgb(255, 0, 0), rgb(0, 128, 0), 0},
    {"I_Mollusk", 39, ItemTemplate::BaseItem, 0, 0, kItemHidesBehind},
    {"I_Tardigrade", 40, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_PlasticTree", 41, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_ClayManGuy", 42, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Asbestos", 43, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_CheeseHouse", 44, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Kebab", 45, ItemTemplate::BaseFood, rgb(255, 255, 153), rgb(128, 0, 0), 0},
    {"I_KidneyBean", 46, ItemTemplate::BaseFood, rgb(153, 0, 51), rgb(230, 0, 0), 0},
    {"I_WinglessFly", 47, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_DisguiseGlasses", 48, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_KingBaby", 49, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_PickleRat", 50, ItemTemplate::BaseFood, rgb(0, 128, 0), rgb(0, 255, 0), 0},
    {"I_MannequinHead", 51, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_LaserPointer", 52, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_AllSeeingPyramid", 53, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_FishMan", 54, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_TwoHeadedTurtle", 55, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_InflatableDolpin", 56, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_ProfPalmy", 57, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_PregnancyTest", 58, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_HorsePill", 59, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Ouroboros", 60, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Lentil", 61, ItemTemplate::BaseFood, rgb(186, 221, 30), rgb(230, 0, 0), 0},
    {"I_MysteryBoxComnGZ", 62, ItemTemplate::ShopBox, 0, 0, 0},
    {"I_MysteryBoxComnBM", 63, ItemTemplate::ShopBox, 0, 0, 0},
    {"I_MysteryBoxComnKQ", 64, ItemTemplate::CafeBox, rgb(255, 0, 255), rgb(0, 255, 255), 0},
    {"I_PoopButt", 65, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Alien", 66, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_EBlock", 67, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_S_Pants", 68, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Cactus", 70, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_FlameThrower", 71, ItemTemplate::UpgradedItem, 0, 0, kItemSilentFire},
    {"I_S_LobsterClaw", 72, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Monstrosity", 73, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Snake", 74, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Nose", 76, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_CrazyStraw", 77, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_EvilGoose", 78, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_FlamingSkull", 79, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_SeaCucumber", 80, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_MoldySandwich", 81, ItemTemplate::BaseFood, rgb(238, 238, 186), rgb(51, 204, 51), 0},
    {"I_S_Pedro", 82, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_FlyAgaric", 83, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_FingerPuppet", 84, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Jacks", 85, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_RubberChicken", 88, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_TonOfFeathers", 89, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_DancingDinosaur", 90, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Squirmy", 91, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_BrokenSocket", 92, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_MonstrosityRabid", 93, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Test2", 94, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_ToyFish", 95, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Flutty", 96, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Yeti", 97, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Kazoo", 98, ItemTemplate::UpgradedItem, 0, 0, kItemSilentFire},
    {"I_S_Squid", 99, ItemTemplate::UpgradedItem, 0, 0, kItemHidesBehind},
    {"I_S_3DGlasses", 100, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_UraniumRod", 101, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Pointer", 102, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_HappySeal", 103, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_FriendlyRock", 105, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Mollusk", 107, ItemTemplate::UpgradedItem, 0, 0, kItemHidesBehind},
    {"I_S_Tardigrade", 108, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_PlasticTree", 109, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_ClayManGuy", 110, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Asbestos", 111, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_CheeseHouse", 112, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_WinglessFly", 115, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_DisguiseGlasses", 116, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_KingBaby", 117, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_MannequinHead", 119, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_LaserPointer", 120, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_AllSeeingPyramid", 121, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_FishMan", 122, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_TwoHeadedTurtle", 123, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_InflatableDolphin", 124, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_ProfPalmy", 125, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_PregnancyTest", 126, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_HorsePill", 127, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Ouroboros", 128, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_Jelly", 129, ItemTemplate::BaseFood, rgb(255, 204, 255), rgb(234, 200, 234), 0},
    {"I_S_PoopButt", 133, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Alien", 134, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_EBlock", 135, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_Chip", 136, ItemTemplate::BaseFood, rgb(255, 204, 0), rgb(204, 102, 0), 0},
    {"I_Avocado", 137, ItemTemplate::BaseFood, rgb(51, 204, 51), rgb(204, 82, 0), 0},
    {"I_FavaBean", 138, ItemTemplate::BaseFood, rgb(51, 204, 51), rgb(186, 221, 19), 0},
    {"I_MysteryBoxRareGZ", 139, ItemTemplate::ShopBox, 0, 0, 0},
    {"I_MysteryBoxRareBM", 140, ItemTemplate::ShopBox, 0, 0, 0},
    {"I_MysteryBoxRareKQ", 141, ItemTemplate::CafeBox, rgb(255, 0, 255), rgb(0, 255, 255), 0},
    {"I_MysteryBoxDupeGZ", 142, ItemTemplate::DupeBox, 0, 0, 0},
    {"I_MysteryBoxUltraRareGZ", 143, ItemTemplate::ShopBox, 0, 0, 0},
    {"I_MysteryBoxUltraRareBM", 144, ItemTemplate::ShopBox, 0, 0, 0},
    {"I_MysteryBoxUltraRareKQ", 145, ItemTemplate::CafeBox, rgb(255, 0, 255), rgb(0, 255, 255), 0},
    {"I_Starfruit", 146, ItemTemplate::BaseFood, rgb(255, 255, 0), rgb(0, 255, 0), 0},
    {"I_BrokenChip", 147, ItemTemplate::BaseFood, rgb(255, 204, 0), rgb(204, 102, 0), 0},
    {"I_SoupCrackers", 148, ItemTemplate::BaseFood, rgb(238, 238, 186), rgb(251, 236, 182), 0},
    {"I_TBlock", 149, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_S_TBlock", 150, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_FlibbyFlobbies", 151, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_S_FlibbyFlobbies", 152, ItemTemplate::UpgradedItem, 0, 0, 0},
    {"I_S_Noodle", 153, ItemTemplate::UpgradedFood, rgb(153, 92, 0), rgb(204, 102, 0), 0},
    {"I_S_Strawberry", 154, ItemTemplate::UpgradedFood, rgb(77, 219, 255), rgb(153, 51, 255), 0},
    {"I_S_TartLard", 155, ItemTemplate::UpgradedFood, rgb(255, 102, 204), rgb(255, 51, 119), 0},
    {"I_S_Croissant", 156, ItemTemplate::UpgradedFood, rgb(204, 41, 0), rgb(128, 26, 0), 0},
    {"I_S_Donut", 157, ItemTemplate::UpgradedFood, rgb(153, 0, 0), rgb(255, 255, 255), 0},
    {"I_S_HotDogDog", 158, ItemTemplate::UpgradedFood, rgb(255, 77, 196), rgb(255, 179, 230), 0},
    {"I_S_Dave", 159, ItemTemplate::UpgradedFood, rgb(255, 102, 0), rgb(0, 128, 0), 0},
    {"I_S_Kebab", 160, ItemTemplate::UpgradedFood, rgb(51, 204, 204), rgb(102, 153, 255), 0},
    {"I_S_KidneyBean", 161, ItemTemplate::UpgradedFood, rgb(0, 153, 204), rgb(51, 204, 255), 0},
    {"I_S_PickleRat", 162, ItemTemplate::UpgradedFood, rgb(0, 204, 163), rgb(0, 179, 143), 0},
    {"I_S_Lentil", 163, ItemTemplate::UpgradedFood, rgb(0, 102, 255), rgb(0, 61, 153), 0},
    {"I_S_MoldySandwich", 164, ItemTemplate::UpgradedFood, rgb(51, 204, 204), rgb(51, 204, 51), 0},
    {"I_S_Jelly", 165, ItemTemplate::UpgradedFood, rgb(173, 235, 235), rgb(200, 222, 234), 0},
    {"I_S_Chip", 166, ItemTemplate::UpgradedFood, rgb(255, 0, 255), rgb(179, 0, 179), 0},
    {"I_S_Avocado", 167, ItemTemplate::UpgradedFood, rgb(217, 255, 179), rgb(255, 77, 210), 0},
    {"I_S_FavaBean", 168, ItemTemplate::UpgradedFood, rgb(204, 163, 0), rgb(85, 128, 0), 0},
    {"I_S_Starfruit", 169, ItemTemplate::UpgradedFood, rgb(179, 255, 255), rgb(153, 255, 221), 0},
    {"I_S_BrokenChip", 170, ItemTemplate::UpgradedFood, rgb(255, 0, 255), rgb(179, 0, 179), 0},
    {"I_S_SoupCrackers", 171, ItemTemplate::UpgradedFood, rgb(255, 153, 204), rgb(255, 204, 230), 0},
    {"I_Antimatter", 172, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_BottledTears", 173, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_BrokenFigurine", 174, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_DollHead", 175, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Homunculus", 176, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_RodentBones", 177, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_PsychicSpider", 178, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_TriBagel", 179, ItemTemplate::BaseFood, rgb(255, 153, 0), rgb(255, 255, 179), 0},
    {"I_S_TriBagel", 180, ItemTemplate::UpgradedFood, rgb(255, 128, 191), rgb(255, 230, 242), 0},
    {"I_HairyFingore", 181, ItemTemplate::BaseItem, 0, 0, 0},
    {"I_Homunculus_Alpha", 182, ItemTemplate::BaseItem, 0, 0, 0},
};

// One C++ class serves every item class; each entity answers with the class it was made as.
class HeldItem final : public ItemParent {
 public:
  explicit HeldItem(ItemClassData& d) : data_(d) {}
  const ClassInfo& cls() const override { return *data_.info; }
  const ItemClassData& data() const override { return data_; }

  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDestroy() override;
  // The catalogue row of its kind and its own description text.
  bool describe(Tooltip& out) const override;

 private:
  bool isItemTemplate() const {
    return data_.tmpl == ItemTemplate::BaseItem || data_.tmpl == ItemTemplate::UpgradedItem;
  }
  bool eaten() const {
    return data_.tmpl == ItemTemplate::BaseFood || data_.tmpl == ItemTemplate::UpgradedFood ||
           data_.tmpl == ItemTemplate::CafeBox;
  }
  void fire();
  ItemClassData& data_;
};

const bool kRegistered = [] {
  for (ItemClassData& d : gClasses) {
    ItemClassData* p = &d;
    d.info = &ClassInfo::registerClass(d.name, &ItemParent::classInfo(), [p]() -> std::unique_ptr<Entity> {
      return std::make_unique<HeldItem>(*p);
    });
  }
  return true;
}();

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }

void HeldItem::onCreate() {
  MyItemID = data_.kind;
  const ItemMGMT* im = manager();
  const bool known = im && im->validKind(data_.kind);
  const auto k = static_cast<std::size_t>(data_.kind);
  if (eaten()) {
    EvType = "Eat";
  } else if (isItemTemplate()) {
    // Whatever the catalogue holds now: a supervisor may have drawn new triggers.
    EvType = known ? im->ItemTrig[k] : "Empty";
    if (known && modifierInForce(RunModifier::SV4)) EvTypeAlt = im->MutantTrig[k];
  }
  ItemLevel = data_.tmpl == ItemTemplate::UpgradedItem || data_.tmpl == ItemTemplate::UpgradedFood ? 1 : 0;
  CrumbFxCol1 = data_.crumb1;
  CrumbFxCol2 = data_.crumb2;
  if (sprite == kNoSprite && known) sprite = ItemSprite(data_.name, im->ItemTier[k], im->ItemAugment[k]);
  imageSpeed = 0;
  setTimer(10, 1);
  if (ItemLevel == 1) setTimer(6, 1);
  // A slot box opens once its placer has given it its slot.
  if (data_.tmpl == ItemTemplate::ShopBox || data_.tmpl == ItemTemplate::DupeBox) setTimer(0, 1);
}

void HeldItem::fire() {
  if (isItemTemplate()) {
    const bool effective = !DisableItem && GameMode == 1;
    if (EventLog::get().on())
      EventLog::get().add({EventLog::frameNow(), EventLogEntry::Kind::Fire, data_.name,
                           static_cast<int>(WhatSlot),
                           ItemQueue.empty() ? 0 : static_cast<int>(ItemQueue.front()), -1, effective});
    if (effective) {
      RunItemEffect(*this, data_.kind, ItemLevel == 1);
      TrackFire(*this);
      const int head = ItemQueue.empty() ? 0 : static_cast<int>(ItemQueue.front());
      FX_ItemFire(*this, static_cast<int>(WhatSlot), head,
                  (data_.flags & kItemSilentFire) ? kNoSound : item_snd::fire());
      PositionalEv(*this);
    }
    StepItemQueue(*this);
    return;
  }
  if (data_.tmpl == ItemTemplate::ShopBox || data_.tmpl == ItemTemplate::DupeBox ||
      data_.tmpl == ItemTemplate::CafeBox) {
    OpenMysteryBox(*this);
    return;
  }
  if (eaten()) {
    // A food is eaten on its one triggered token and goes; anything else leaves it be.
    if (ItemQueue.empty() || ItemQueue.front() != 1) return;
    RunFoodEffect(*this, data_.kind, ItemLevel == 1);
    destroy();
  }
}

void HeldItem::onTimer(int n) {
  switch (n) {
    case 0:
      fire();
      break;
    case 6:
      Part_UpgrSparkle(x, y, 32);
      setTimer(6, static_cast<int>(rt().cosmeticRng().irandomRange(8, 15)));
      break;
    case 10:
      if (const ItemMGMT* im = manager(); im && MyItemBacker == kNone) {
        const bool evil = im->isEvil(MyItemID);
        if (evil || im->isCorrupted(MyItemID)) {
          // One step behind the item: drawn over it, the plate's glow would wash it out.
          auto* plate = rt().createAtDepth<ItemBacker>(x, y, depth() + 1);
          plate->showPlate(evil ? ItemBacker::Evil : ItemBacker::Corrupted);
          MyItemBacker = plate->id();
        }
      }
      break;
    case 11:
      alpha = 1;
      blend = kWhite;
      break;
    default:
      break;
  }
}

void HeldItem::onStep() {
  if (!(data_.flags & kItemHidesBehind)) return;
  // Recorded as the item behind a stand-in: stay hidden until the shot is settled.
  const ItemMGMT* im = manager();
  const auto s = static_cast<std::size_t>(WhatSlot);
  if (im && WhatSlot >= 1 && s < im->TempMutate.size() && im->TempMutate[s] == id()) deactivate();
}

void HeldItem::onDestroy() {
  if (!isFood()) Part_Impact(PartAmt(20), x, y);
  if (Entity* plate = rt().find(MyItemBacker)) plate->destroy();
}

bool HeldItem::describe(Tooltip& out) const {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return false;
  describeItemKind(*im, MyItemID, out);
  out.text = MyDesc;
  return true;
}

}  // namespace

const std::vector<ItemClassData*>& ItemClasses() {
  static const std::vector<ItemClassData*> all = [] {
    (void)kRegistered;
    std::vector<ItemClassData*> v;
    for (ItemClassData& d : gClasses) v.push_back(&d);
    return v;
  }();
  return all;
}

const ItemClassData* itemClassData(const ClassInfo& cls) {
  for (const ItemClassData* d : ItemClasses())
    if (d->info == &cls) return d;
  return nullptr;
}

ItemParent* PlaceItem(ItemMGMT& im, int kind, int slot) {
  if (!im.validKind(kind) || slot < 1 || slot > kItemSlots) return nullptr;
  const ClassInfo* cls = tableClass(im.ItemObj[static_cast<std::size_t>(kind)]);
  if (!cls || !itemClassData(*cls)) return nullptr;
  const auto s = static_cast<std::size_t>(slot);
  auto* item = static_cast<ItemParent*>(rt().create(*cls, im.ItemX[s], im.ItemY[s], "LevelEnt1"));
  if (!item) return nullptr;
  item->WhatSlot = slot;
  im.Item[s] = kind;
  im.ItemInst[s] = item->id();
  item->MyDesc = im.ItemDesc[static_cast<std::size_t>(kind)];
  return item;
}

bool GiveItemToSlot(int kind, int slot) {
  ItemMGMT* im = manager();
  if (!im || !im->validKind(kind) || im->isFood(kind) || im->isPlaceholder(kind) || slot < 1 ||
      slot > kItemSlots)
    return false;
  const auto s = static_cast<std::size_t>(slot);
  for (Entity* e : rt().all(ItemParent::classInfo()))
    if (e->alive() && approxEq(e->x, im->ItemX[s]) && approxEq(e->y, im->ItemY[s])) e->destroy();
  ItemParent* item = PlaceItem(*im, kind, slot);
  if (!item) return false;
  rt().audio().play(item_snd::spawn(), 1, false);
  Part_ColFireworks(*item, PartAmt(25), rgb(255, 230, 90));
  return true;
}

}  // namespace glorp
