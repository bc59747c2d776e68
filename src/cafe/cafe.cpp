/*
 * Runs the cafe visit from opening to return. CafeMGMT takes its three offers from a left-over
 * StoreCafeIOC or rolls new ones, and places a cell per offer; a cell reveals itself on timers,
 * follows the pointer and starts an IOCDnd drag when pressed. ItemMGMT holds the shared state: the
 * item catalogue, InCafeSeq, which gates input, and the rerolls left. parkShop puts the shop's
 * entities to sleep, and close stores the unsold offers, wakes those entities and removes the
 * manager. The back button only clears InCafeSeq and starts the door wipe; it does not call close
 * itself.
 */
#include "cafe/cafe.h"

#include <algorithm>
#include <cmath>

#include "cafe/cafe_art.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "cafe/perk_foods.h"
#include "core/debug.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/effects.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_descriptions.h"
#include "items/item_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/probe.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"
#include "shop/shop_art.h"
#include "shop/shop_buttons.h"
#include "shop/shop_buttons_art.h"

namespace glorp {

GLORP_REGISTER(CafeMGMT)
GLORP_REGISTER(ItemOfferCellCafe)
GLORP_REGISTER(CafePlate)
GLORP_REGISTER(CafeTxt)
GLORP_REGISTER(CafeBackBtn)
GLORP_REGISTER(RerollBtnCafe)
GLORP_REGISTER(StoreCafeIOC)

namespace {

constexpr double kNoodle = 1, kNoodleUp = 153;
constexpr int kGold = rgb(255, 204, 0);
constexpr int kCyan = rgb(0, 255, 255);
constexpr int kRed = rgb(255, 0, 0);
constexpr int kYellow = rgb(255, 255, 0);

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }
CafeMGMT* cafe() { return rt().first<CafeMGMT>(); }

// Takes a pointer to member so one helper can read either odds field; the fallback stands in while
// no LvlMGMT exists.
double odds(double LvlMGMT::*field, double fallback) {
  const LvlMGMT* l = lvl();
  return l ? l->*field : fallback;
}

// Bounds-checked read of one catalogue column: a negative kind, such as the -1 of an empty slot,
// or one past the end gives the fallback instead of indexing the vector.
double catalogue(const std::vector<double>& rows, double kind, double fallback) {
  if (kind < 0 || kind >= static_cast<double>(rows.size())) return fallback;
  return rows[static_cast<std::size_t>(kind)];
}

// Slots 1, 2 and 3 wait 25, 29 and 33, so a fresh row appears one after another, 4 apart. Any
// other slot number gets the 25 of slot 1.
int revealDelay(double slot) {
  if (slot == 2) return 29;
  if (slot == 3) return 33;
  return 25;
}

bool wipeRunning() { return rt().exists<CafeDoorSlider>(); }
bool inCafeSeq() {
  const ItemMGMT* im = manager();
  return im && im->InCafeSeq == 1;
}
// A cafe without a mouth counts as idle, so the back and reroll buttons are not locked by its
// absence.
bool mouthIdle() {
  const CafeMouth* m = rt().first<CafeMouth>();
  return !m || m->CafeMouthState == 0;
}

// Every cafe cell, exactly of its class.
std::vector<ItemOfferCellCafe*> cafeCells() {
  // The cells are gathered into a list of their own because close and reroll destroy them while
  // walking the result.
  std::vector<ItemOfferCellCafe*> out;
  for (Entity* e : rt().all(ItemOfferCellCafe::classInfo()))
    if (e->alive()) out.push_back(e->as<ItemOfferCellCafe>());
  return out;
}

void playWobble(SoundId s) {
  static const std::vector<double> pitches = {0.9, 1.0, 1.2};
  rt().audio().play(s, 1, false, 0.5, rt().cosmeticRng().choose(pitches));
}

// Dumps carry the manager's fields while the cafe is open.
[[maybe_unused]] const bool kDumped = [] {
  // Registration happens as a side effect of initialising kDumped, before any cafe exists; the
  // section itself looks the manager up at dump time and adds nothing when there is none.
  addDumpSection([](const World& w, OrderedJson& d) {
    if (Entity* e = w.first(CafeMGMT::classInfo())) d["CafeMGMT"] = entityFields(*e);
  });
  return true;
}();

}  // namespace

// Looser than inCafeSeq, which wants exactly 1: here any non-zero InCafeSeq counts. It turns false
// as soon as the back button is pressed, while CafeMGMT still exists until close.
bool cafeOpen() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  return rt().exists<CafeMGMT>() && im && im->InCafeSeq != 0;
}

// The counter goes up before UpdateDesc runs, so descriptions are refreshed against the new total.
void CountFoodEaten() {
  LvlMGMT* l = lvl();
  if (!l) return;
  l->CounterFoodsEaten += 1;
  UpdateDesc(DescKeyFoodsEaten, true);
}

// Swaps a level 1 food for its ItemPair when its PermaUpgrade flag is 1. Kinds that are not valid,
// already at another level, or beyond the end of PermaUpgrade come back unchanged, so the caller
// can pass a slot's result through without testing it first.
double PermaUpgrCafe(double kind) {
  const ItemMGMT* im = manager();
  if (!im || !im->validKind(kind)) return kind;
  const auto k = static_cast<std::size_t>(kind);
  if (im->ItemLevel[k] == 1 && k < im->PermaUpgrade.size() && im->PermaUpgrade[k] == 1) return im->ItemPair[k];
  return kind;
}

// ---- the roll ----

std::array<std::vector<int>, 3> cafeDrawLists(const ItemMGMTRecord& im) {
  // Kinds are visited in ascending order, so a given index draw picks the same food for the same
  // pool. Only rows whose InItemPool is 3 take part, and a tier other than 0, 1 or 2 is left out.
  std::array<std::vector<int>, 3> lists;
  for (std::size_t k = 0; k < im.InItemPool.size() && k < im.ItemTier.size(); ++k) {
    if (im.InItemPool[k] != 3) continue;
    const double tier = im.ItemTier[k];
    if (tier == 0 || tier == 1 || tier == 2) lists[static_cast<std::size_t>(tier)].push_back(static_cast<int>(k));
  }
  return lists;
}

// The order and number of draws decide what a seed yields. A slot uses one draw for the tier, one
// for the index if its list has entries, and one more when boxes are in force; adding or skipping
// a draw shifts the later slots. Slots are drawn independently, so the same food can turn up
// twice.
std::array<double, 3> drawCafeOffers(const ShopDraw& draw) {
  std::array<double, 3> offers = {-1, -1, -1};
  const ItemMGMT* im = manager();
  if (!im) return offers;
  const auto lists = cafeDrawLists(*im);
  const double comn = odds(&LvlMGMT::ComnOdds, 950), ultra = odds(&LvlMGMT::UltraRareOdds, 2);
  const bool boxes = modifierInForce(RunModifier::CH0);
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const double p = static_cast<double>(draw(1, 1000));
    const int tier = offerTier(p, comn, ultra);
    const std::vector<int>* list = &lists[static_cast<std::size_t>(tier)];
    // A tier without foods falls back to tier 0. If that is empty as well, no index is drawn and
    // the slot stays -1 unless a box replaces it.
    if (list->empty()) list = &lists[0];
    double kind = -1;
    if (!list->empty())
      kind = (*list)[static_cast<std::size_t>(draw(0, static_cast<std::int64_t>(list->size()) - 1))];
    else
      logJoin("cafe roll: no food to offer in slot", i + 1);
    // The box replaces the food only after the food's draws have been made. The ultra test comes
    // last because its range lies inside the common one: with 950 and 2, q = 1 is first set to
    // common and then to ultra, q = 500 stays common, and q = 951 is rare.
    if (boxes) {
      const double q = static_cast<double>(draw(1, 1000));
      kind = q <= comn ? kCafeBoxCommon : kCafeBoxRare;
      if (q <= ultra) kind = kCafeBoxUltra;
    }
    offers[i] = PermaUpgrCafe(kind);
  }
  return offers;
}

// Returns null for a slot outside 1 to kCafeSlots or a kind that is not valid, so an offer of -1
// simply leaves its place bare. The slot, kind and reveal mode are filled in after the entity is
// created, which is why the cell's onCreate leaves reading them to timers.
ItemOfferCellCafe* createCafeCell(int slot, double kind, bool staggered) {
  const ItemMGMT* im = manager();
  if (!im || slot < 1 || slot > kCafeSlots || !im->validKind(kind)) return nullptr;
  const double m = im->depth() - 3;
  auto* c = rt().createAtDepth<ItemOfferCellCafe>(kCafeSlotX[static_cast<std::size_t>(slot)],
                                                  kCafeSlotY[static_cast<std::size_t>(slot)], m - 3);
  c->ItemSlotNum = slot;
  c->OfferHeldItem = kind;
  c->IOCReveal = staggered ? 1 : 0;
  c->IOCX = c->x;
  c->IOCY = c->y;
  const auto k = static_cast<std::size_t>(kind);
  c->sprite = ItemSprite(im->ItemObj[k], im->ItemTier[k], im->ItemAugment[k]);
  return c;
}

// ---- the noodle's text ----

namespace {

// Strips a single trailing plus: "Soup+" becomes "Soup", and a name without one is untouched.
std::string withoutPlus(std::string s) {
  if (!s.empty() && s.back() == '+') s.pop_back();
  return s;
}

// A food's name at the level of the noodle offered: the base form for the plain noodle,
// the upgraded one for its richer twin.
std::string nameAtLevel(const ItemMGMT& im, double food, bool upgraded) {
  // ItemPair links the two levels of a food, so one lookup serves both directions. For the richer
  // noodle, a level 1 food is named by its pair and a level 2 food by itself; for the plain noodle
  // it is the other way round. A missing pair gives an empty string.
  if (!im.validKind(food)) return {};
  const auto k = static_cast<std::size_t>(food);
  const bool foodUpgraded = im.ItemLevel[k] == 2;
  const double named = foodUpgraded == upgraded ? food : im.ItemPair[k];
  return im.validKind(named) ? im.ItemID[static_cast<std::size_t>(named)] : std::string{};
}

// Removes the plus before adding one, so a stored "Soup+" reads "Soup+" for the richer noodle and
// not "Soup++", and "Soup" for the plain one.
std::string dispAtLevel(const ItemMGMT& im, bool upgraded) {
  if (im.RecentEatenFoodDisp.empty()) return {};
  std::string name = withoutPlus(im.RecentEatenFoodDisp);
  return upgraded ? name + "+" : name;
}

}  // namespace

// Combines two questions: is RecentEatenFood a valid kind, and was the last food shown a noodle.
// Neither gives just the invalid text; a food alone gives its name. After a noodle, the stored
// display name leads and the brackets hold the food behind it, or the invalid text if there is
// none. The strings left empty still go to Text, which takes the same number of arguments in all
// four cases.
std::string noodleDesc(double kind) {
  const ItemMGMT* im = manager();
  if (!im || !im->validKind(kind)) return {};
  const bool upgraded = kind == kNoodleUp;
  const double r = im->RecentEatenFood;
  const bool noodleLast = im->RecentEatenFoodDispID == kNoodle || im->RecentEatenFoodDispID == kNoodleUp;
  const bool ate = im->validKind(r);
  std::string b, c, d;
  if (!ate && !noodleLast) {
    b = Text("noodle_invalid");
  } else if (!ate) {
    b = dispAtLevel(*im, upgraded);
    c = "\"";
    d = "(" + Text("noodle_invalid") + ")";
  } else if (!noodleLast) {
    b = nameAtLevel(*im, r, upgraded);
    c = "\"";
  } else {
    b = dispAtLevel(*im, upgraded);
    c = "\"";
    d = "(" + nameAtLevel(*im, r, upgraded) + ")";
  }
  return im->ItemTrigText[static_cast<std::size_t>(kind)] +
         Text(upgraded ? "item_desc153" : "item_desc1", std::string("\n"), b, c, d);
}

// ---- the manager ----

namespace {

// The particles over the board come in front of the cafe's room while it is open, so the
// crumbs and fireworks show; the cells stay in front of them.
void liftOverParticles(const CafeMGMT* cafe) {
  // Smaller depths lie in front, so two less than the cafe puts the particles over its backdrop.
  // Passing null puts the system back at its home depth, which onDestroy relies on; without a
  // particle system there is nothing to move.
  const auto* owner = rt().first<ParticleSetupOv>();
  if (!owner || owner->PartSystem < 0) return;
  rt().particles().setDepth(owner->system(), cafe ? cafe->depth() - 2 : owner->homeDepth());
}

}  // namespace

void CafeMGMT::onCreate() {
  liftOverParticles(this);
  // Six entries because the shop's slots are counted from 1 to 5; index 0 is padding.
  GZItemCellBought.assign(6, 1);
  GZItemCellItem.assign(6, -1);
  GZItemCellFrozen.assign(6, -1);
  GZItemCellItemImgNum.assign(6, 0);
  IOCXCoordCafe.assign(kCafeSlotX.begin(), kCafeSlotX.end());
  IOCYCoordCafe.assign(kCafeSlotY.begin(), kCafeSlotY.end());
  // A StoreCafeIOC means this visit continues an earlier one, so its offers are taken over without
  // a new roll. Rolling here would let the player refresh the foods for free by leaving and coming
  // back.
  StoreCafeIOC* store = rt().first<StoreCafeIOC>();
  if (!store) {
    // The seed must be updated before gameShopDraw is used, here as in reroll, since the three
    // offers are drawn from it.
    UpdateSeed();
    const std::array<double, 3> offers = drawCafeOffers(gameShopDraw());
    for (int s = 1; s <= kCafeSlots; ++s) {
      *offerField(s) = offers[static_cast<std::size_t>(s - 1)];
      createCafeCell(s, *offerField(s), true);
    }
    rolledFresh = true;
    setTimer(kAutoSave, 1);
    return;
  }
  for (int s = 1; s <= kCafeSlots; ++s) *offerField(s) = store->Store[static_cast<std::size_t>(s)];
  // Used up once copied: close makes a new store for the next return, and one left standing would
  // suppress the next fresh roll.
  store->destroy();
  for (int s = 1; s <= kCafeSlots; ++s)
    if (*offerField(s) != -1) createCafeCell(s, *offerField(s), true);
}

void CafeMGMT::onDestroy() { liftOverParticles(nullptr); }

// Loops over 1 to kCafeSlots dereference the result unchecked, so raising kCafeSlots needs a
// further case here and longer offer arrays in drawCafeOffers.
double* CafeMGMT::offerField(int slot) {
  switch (slot) {
    case 1:
      return &CafeItemOfferId1;
    case 2:
      return &CafeItemOfferId2;
    case 3:
      return &CafeItemOfferId3;
    default:
      return nullptr;
  }
}

void CafeMGMT::onTimer(int n) {
  if (n == kAutoSave) seams::Save_AutoSave(true);
}

void CafeMGMT::onStep() {
  // The choice lives only as long as a drag. pickUp therefore has to set it and create the IOCDnd
  // in one go; a choice set without a drag is wiped at the next step.
  if (!rt().exists<IOCDnd>()) {
    CafeChosenItem = -1;
    CafeChosenSlot = -1;
  }
}

// Snapshots the shop's five slots. The bought and frozen columns are filled even without an item
// manager; the offered kinds need one. Slot 4 is written as -1.
void CafeMGMT::copyShopOffers() {
  const ItemMGMT* im = manager();
  for (int k = 1; k <= 5; ++k) {
    const auto i = static_cast<std::size_t>(k);
    GZItemCellBought[i] = ItemCellBought(k);
    GZItemCellFrozen[i] = -1;
    GZItemCellItemImgNum[i] = 0;
    // The live cell says whether it is frozen now: the item manager's record is written
    // only when a cell goes.
    for (Entity* e : rt().all(ItemOfferCell::classInfo())) {
      // Cafe cells derive from ItemOfferCell and number their slots from 1 too, so without this
      // test a cafe cell could be taken for the shop cell of the same slot.
      if (!e->cls().is(ItemOfferCell::classInfo())) continue;
      const auto* c = e->as<ItemOfferCell>();
      if (c->ItemSlotNum != k || c->OfferFrozen == 0) continue;
      GZItemCellFrozen[i] = c->OfferHeldItem;
      GZItemCellItemImgNum[i] = std::floor(c->imageIndex);
    }
  }
  if (!im) return;
  GZItemCellItem[1] = im->ItemOfferId1;
  GZItemCellItem[2] = im->ItemOfferId2;
  GZItemCellItem[3] = im->ItemOfferId3;
  GZItemCellItem[4] = -1;
  GZItemCellItem[5] = im->ItemOfferId5;
}

void CafeMGMT::parkShop() {
  // The shop's own screen only: the cafe's cells share the offer cell's family.
  const ClassInfo* order[] = {&ItemOfferCell::classInfo(), &GlorpMartTxt::classInfo(), &RerollBtn::classInfo(),
                              &DoneBtn::classInfo(),       &FreezeItemBtn::classInfo(), &FrozenItem::classInfo(),
                              &LabelExpand::classInfo(),   &LabelItem::classInfo(),     &RarityOddsBox::classInfo(),
                              &RareBord::classInfo()};
  for (const ClassInfo* c : order) {
    // Collected first and put to sleep afterwards, so the set being walked does not change under
    // the loop. The ids go into DeActvItemSeqList, the only record close has of what to wake.
    std::vector<Entity*> park;
    for (Entity* e : rt().all(*c))
      if (e->alive() && !e->cls().is(ItemOfferCellCafe::classInfo())) park.push_back(e);
    for (Entity* e : park) {
      DeActvItemSeqList.push_back(e->id());
      rt().deactivate(e);
    }
  }
}

void CafeMGMT::close() {
  // Has to come before the parked entities are woken: RarityOddsBox is on both lists, and the
  // shop's own box would be destroyed here along with the cafe's if it were awake.
  for (const ClassInfo* c : {&CafeBackBtn::classInfo(), &CafeTxt::classInfo(), &CafeMouth::classInfo(),
                             &CafeDialogue::classInfo(), &CafePlate::classInfo(), &RerollBtnCafe::classInfo(),
                             &RarityOddsBox::classInfo()})
    for (Entity* e : rt().all(*c))
      if (e->alive()) e->destroy();
  auto* store = rt().create<StoreCafeIOC>(0, 0, "GAME");
  // Only cells still alive write their offer to the store, each under its slot number, so a food
  // already taken does not come back on the next visit.
  for (ItemOfferCellCafe* c : cafeCells()) {
    const int s = static_cast<int>(c->ItemSlotNum);
    if (s >= 1 && s <= kCafeSlots) store->Store[static_cast<std::size_t>(s)] = c->OfferHeldItem;
    c->destroy();
  }
  // Sleeping entities need findAny for the lookup. An id whose entity has gone in the meantime is
  // skipped.
  for (Id id : DeActvItemSeqList)
    if (Entity* e = rt().findAny(id); e && e->alive()) rt().activate(e);
  if (auto* door = rt().first<GoToCafeBtn>()) door->CafeDoorState = 0;
  ItemMGMT* im = manager();
  if (im) {
    // A woken shop cell still carries the description it was parked with, so the text is read
    // again from ItemDesc, which can have changed while the player ate.
    for (Entity* e : rt().all(ItemOfferCell::classInfo())) {
      if (!e->cls().is(ItemOfferCell::classInfo())) continue;
      auto* c = e->as<ItemOfferCell>();
      if (im->validKind(c->OfferHeldItem)) c->MyDesc = im->ItemDesc[static_cast<std::size_t>(c->OfferHeldItem)];
    }
    // The save is timed on the item manager, since this entity destroys itself a few lines below
    // and its own timer would go with it.
    im->setTimer(ItemMGMT::kAutoSave, 1);
  }
  DeActvItemSeqList.clear();
  destroy();
}

void CafeMGMT::onDraw() {
  Gfx& g = rt().gfx();
  g.sprite(cafe_art::backdrop(), 0, kCafeBackdropX, kCafeBackdropY);
  // While the mouth's dialogue exists, the directions give way to it and only the backdrop is
  // drawn.
  if (rt().exists<CafeDialogue>()) return;
  g.setFont(LocalEqualFont(isUsingLargeFonts ? 4 : 6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  g.setColour(kWhite);
  OutlineText_Ext(kCafeBackdropX, isUsingLargeFonts ? 430 : 443, kBlack, kWhite, Text("cafe_directions"), 40, 500);
  g.setHAlign(HAlign::Left);
}

void CafeMGMT::reflect(FieldVisitor& v) {
  v.field("GZItemCellBought", GZItemCellBought);
  v.field("GZItemCellItem", GZItemCellItem);
  v.field("GZItemCellFrozen", GZItemCellFrozen);
  v.field("GZItemCellItemImgNum", GZItemCellItemImgNum);
  // The ids pass through the visitor as doubles and are assigned back afterwards, so the same code
  // serves a visitor that reads the fields and one that writes them.
  std::vector<double> parked(DeActvItemSeqList.begin(), DeActvItemSeqList.end());
  v.field("DeActvItemSeqList", parked);
  DeActvItemSeqList.assign(parked.begin(), parked.end());
  v.field("CafeItemOfferId1", CafeItemOfferId1);
  v.field("CafeItemOfferId2", CafeItemOfferId2);
  v.field("CafeItemOfferId3", CafeItemOfferId3);
  v.field("CafeChosenItem", CafeChosenItem);
  v.field("CafeChosenSlot", CafeChosenSlot);
  v.field("IOCXCoordCafe", IOCXCoordCafe);
  v.field("IOCYCoordCafe", IOCYCoordCafe);
  v.field("RecentlyBoughtSlot", RecentlyBoughtSlot);
}

void StoreCafeIOC::reflect(FieldVisitor& v) { v.field("StoreCafeIOC", Store); }

// ---- the offer cell ----

bool ItemOfferCellCafe::describe(Tooltip& out) const {
  // The perk note is added only when the base class has a description to show; otherwise the
  // tooltip is left as the base left it.
  if (!ItemOfferCell::describe(out)) return false;
  out.note = PerkFoodNote(static_cast<int>(OfferHeldItem));
  return true;
}

void ItemOfferCellCafe::onCreate() {
  alpha = 0;
  imageSpeed = 0;
  // Two deeper than the cell, so the food is drawn on top of its plate. The two hold each other's
  // ids: the plate watches the cell's hover state, and the cell removes the plate when it goes.
  auto* plate = rt().createAtDepth<CafePlate>(x + 2, y + 51, depth() + 2);
  plate->Cell = id();
  MyPlate = plate->id();
  setTimer(kChooseReveal, 1);
  setTimer(kTakeDesc, 1);
}

// Timers form a chain. With IOCReveal at 1 the path is kChooseReveal, kStagger, then kReveal after
// 25, 29 or 33 by slot; otherwise kReveal follows after 1. The description is fetched by a
// separate timer, so it is there before a staggered cell shows.
void ItemOfferCellCafe::onTimer(int n) {
  const ItemMGMT* im = manager();
  switch (n) {
    case kChooseReveal:
      if (IOCReveal == 1)
        setTimer(kStagger, 1);
      else
        setTimer(kReveal, 1);
      break;
    case kStagger:
      setTimer(kReveal, revealDelay(ItemSlotNum));
      break;
    case kReveal:
      reveal();
      break;
    case kTakeDesc:
      if (im && im->validKind(OfferHeldItem)) MyDesc = im->ItemDesc[static_cast<std::size_t>(OfferHeldItem)];
      break;
    default:
      break;
  }
}

void ItemOfferCellCafe::reveal() {
  const ItemMGMT* im = manager();
  revealed = true;
  alpha = 1;
  rt().audio().play(item_snd::spawn(), 1, false);
  if (!im) return;
  // A kind outside the price list costs 0, which onDraw shows as free; prices are held between 0
  // and 1000.
  IOCPrice = std::clamp(catalogue(im->ItemPrice, OfferHeldItem, 0), 0.0, 1000.0);
  const double tier = catalogue(im->ItemTier, OfferHeldItem, 0);
  if (tier == 1 || tier == 2) {
    // The class name needs its namespace here because the cell's own RareBord field hides it. The
    // id is kept so that onDestroy can remove the border.
    auto* b = rt().createAtDepth<glorp::RareBord>(x - 2, y, depth() + 2);
    b->sprite = tier == 2 ? shop_art::ultraRareBorder() : shop_art::rareBorder();
    RareBord = b->id();
  }
  if (tier == 1) {
    Part_ColFireworks(*this, PartAmt(20), kGold);
    rt().audio().play(cafe_art::rareChirp(), 2, false, 0.8);
  }
  if (tier == 2) {
    Part_StreamerCol(x, y, PartAmt(15), PartAmt(3), kCyan, 15, 50);
    // Several ultra rare foods can appear in one roll; the check keeps the fanfare from being
    // started over itself.
    if (!rt().audio().isPlaying(shop_art::ultraRareFound())) rt().audio().play(shop_art::ultraRareFound(), 3, false, 0.8);
  }
}

void ItemOfferCellCafe::onStep() {
  // Rebuilt on each step because the text depends on the last food eaten, which can change while
  // the noodle is on offer.
  if (OfferHeldItem == kNoodle || OfferHeldItem == kNoodleUp) MyDesc = noodleDesc(OfferHeldItem);
  HovItem = 0;
  const bool over = CursTar == id();
  const bool open = !wipeRunning() && inCafeSeq();
  if (revealed && over && open) {
    HovItem = 1;
    if (CursorRecord* c = rt().first<CursorRecord>()) c->CursState = 1;
    if (!pointerWasIn && !rt().exists<IOCDnd>()) rt().audio().play(uiHoverSound(), 1, false);
  }
  // Remembers this step's hover for the next one, so the hover sound plays on entering the cell
  // and not on every step spent over it.
  pointerWasIn = HovItem == 1;
  // No hold and no reveal needed: a press on the plate takes the food, unless the press is
  // carrying an owned item across it.
  const bool ownedCarried = ownedItemCarried();
  if (!rt().exists<InputToggler>() && over && B_PressDown != 0 && open && !ownedCarried) pickUp();
}

void ItemOfferCellCafe::pickUp() {
  ItemMGMT* im = manager();
  CafeMGMT* m = cafe();
  if (!im || !m || !im->validKind(OfferHeldItem)) return;
  const int s = static_cast<int>(ItemSlotNum);
  if (double* f = m->offerField(s)) m->CafeChosenItem = *f;
  m->CafeChosenSlot = s;
  // One drag at a time: a second press makes no further IOCDnd.
  if (rt().exists<IOCDnd>() || !im->validKind(m->CafeChosenItem)) return;
  const CursorRecord* c = rt().first<CursorRecord>();
  // One deeper than the cursor, so the carried food is drawn just behind it.
  const double depth = (c ? c->depth() : rt().layerDepth("Cursor")) + 1;
  auto* drag = rt().createAtDepth<IOCDnd>(c ? c->x : x, c ? c->y : y, depth);
  drag->sprite = sprite;
  drag->imageIndex = imageIndex;
  drag->IOCId = m->CafeChosenItem;
  // Read from the catalogue and not from IOCPrice, which is filled in at the reveal, while a press
  // is accepted before that.
  drag->HeldPrice = im->ItemPrice[static_cast<std::size_t>(m->CafeChosenItem)];
  drag->FromIOC = id();
  drag->FIOCX = x;
  drag->FIOCY = y;
}

void ItemOfferCellCafe::onDraw() {
  if (sprite == kNoSprite) return;
  Gfx& g = rt().gfx();
  if (!revealed) {
    if (const int t = framesToReveal(); t >= 0) {
      // A black silhouette grows over the last 20 frames: at t = 20 the scale is 0 and nothing is
      // drawn, at t = 10 it is half size at alpha 0.5, and at t = 2 it is 0.9 of full size with
      // alpha capped at 0.75.
      const double s = 1 - 0.05 * t;
      if (s > 0) g.spriteExt(sprite, 0, x, y, s, s, 0, kBlack, std::clamp(s, 0.0, 0.75));
    }
    return;
  }
  const bool dragging = rt().exists<IOCDnd>();
  if (HovItem == 1 && !dragging) {
    const int tint = Money < IOCPrice ? kRed : kYellow;
    g.spriteExt(shop_art::hoverRing(), std::floor(JitterFrame), x, y, 1, 1, 0, tint, alpha);
  }
  g.spriteExt(sprite, imageIndex, x, y, xscale, yscale, angle, blend, alpha);
  const double py = y + 67;
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  if (IOCPrice == 0) {
    g.setFont(LocalEqualFont(6));
    OutlineText(x + 2, py, kBlack, kYellow, Text("free"));
  } else {
    g.setFont(LocalEqualFont(isUsingLargeFonts ? 3 : 6));
    const std::string price = std::to_string(static_cast<long long>(IOCPrice));
    const bool affordable = Money >= IOCPrice;
    g.setAlpha(alpha);
    // The digits stand over the plate's dark rim: a light edge keeps them readable there.
    OutlineText(x - 6, py, kWhite, affordable ? kBlack : kRed, price);
    // The price is centred on x - 6, so half its width plus 15 puts the coin just past the last
    // digit: a text 20 wide has its coin at x + 19. The width is measured in the font set above.
    g.spriteExt(shop_art::coin(), 0, x - 6 + g.textWidth(price) / 2 + 15, py, 1, 1, 0, kWhite, alpha);
  }
  g.setColour(kWhite);
  g.setAlpha(1);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void ItemOfferCellCafe::onDestroy() {
  // Looked up with findAny so that a border or plate that has been put to sleep is removed as
  // well.
  for (Id part : {RareBord, MyPlate})
    if (Entity* e = rt().findAny(part); e && e->alive()) e->destroy();
}

void ItemOfferCellCafe::reflect(FieldVisitor& v) {
  ItemOfferCell::reflect(v);
  double plate = MyPlate;
  v.field("MyPlate", plate);
  MyPlate = static_cast<Id>(plate);
}

void CafePlate::onCreate() {
  sprite = cafe_art::plate();
  imageSpeed = 0;
}

void CafePlate::onStep() {
  const auto* c = rt().find<ItemOfferCellCafe>(Cell);
  // The highlight goes out during a drag, and a plate whose cell has gone falls back to its plain
  // image.
  imageIndex = c && c->HovItem == 1 && !rt().exists<IOCDnd>() ? 1 : 0;
}

void CafeTxt::onCreate() { sprite = cafe_art::title(); }

// ---- the back button ----

void CafeBackBtn::onCreate() {
  sprite = cafe_art::backButton();
  imageSpeed = 0;
}

void CafeBackBtn::onStep() {
  imageIndex = 0;
  // The cafe cannot be left while the mouth is busy, nor a second time while the wipe is under
  // way.
  if (wipeRunning() || !inCafeSeq() || CursTar != id() || !mouthIdle()) return;
  imageIndex = 1;
  if (B_PressRelease != 1) return;
  rt().audio().play(uiPressSound(), 2, false);
  const ItemMGMT* im = manager();
  auto* wipe = rt().createAtDepth<CafeDoorSlider>(947, 272, (im ? im->depth() : depth()) - 10);
  wipe->DoorSliderMode = 1;
  // Cleared at once, not when the wipe ends, so cells and buttons stop reacting to the pointer
  // during the transition.
  if (ItemMGMT* m = manager()) m->InCafeSeq = 0;
}

// ---- the reroll button ----

void RerollBtnCafe::onCreate() {
  sprite = shop_btn_art::rerollButton();
  imageSpeed = 0;
  // Smaller than the shop's: it stands between the two lower plates.
  xscale = yscale = kCafeRerollScale;
  ItemMGMT* im = manager();
  if (!im) return;
  // -1 marks a count not yet set and takes BaseRerolls. Any other value is what was left before,
  // so leaving and re-entering the cafe does not refill the rerolls.
  if (im->RerollInfoCafe == -1) {
    RerollLimit = im->BaseRerolls;
    im->RerollInfoCafe = RerollLimit;
  } else {
    RerollLimit = im->RerollInfoCafe;
  }
}

bool RerollBtnCafe::possible() const {
  return !modifierInForce(RunModifier::CH1) && RerollLimit > 0 && mouthIdle();
}

void RerollBtnCafe::onStep() {
  // A refused button still needs the press to answer it with a sound, so this is worked out before
  // possible() is asked.
  const bool pressed = CursTar == id() && B_PressRelease == 1;
  if (!possible()) {
    imageIndex = RerollBtn::kRefused;
    if (!pressed) return;
    if (modifierInForce(RunModifier::CH1)) {
      playWobble(quackSound());
    } else {
      // Only the sound hangs on it: the run's stream stays where the meals expect it.
      playWobble(rt().cosmeticRng().irandomRange(0, 3000) == 1 ? cafe_art::buttonErrorAlt() : quackSound());
    }
    return;
  }
  const bool hover = CursTar == id() && !wipeRunning() && inCafeSeq();
  if (timerRunning(kPressed))
    imageIndex = RerollBtn::kPressed;
  else if (hover)
    imageIndex = RerollBtn::kHover;
  else
    imageIndex = RerollLimit >= 3 ? RerollBtn::kMany : RerollLimit >= 2 ? RerollBtn::kTwo : RerollBtn::kOne;
  // As the shop's: the second click of a double-click spends no second reroll.
  if (pressed && !timerRunning(kPressed) && !wipeRunning() && inCafeSeq()) {
    reroll();
    setTimer(kPressed, 10);
  }
}

void RerollBtnCafe::reroll() {
  ItemMGMT* im = manager();
  CafeMGMT* m = cafe();
  if (!im || !m) return;
  Part_Fireworks(*this, PartAmt(25));
  rt().audio().play(uiPressSound(), 1, false, 1, 0.6);
  // Destroying a cell also removes its plate and border. All three slots are then rolled again,
  // including one that stood empty.
  for (ItemOfferCellCafe* c : cafeCells()) c->destroy();
  for (Entity* e : rt().all(JellyNonUpgrFX::classInfo()))
    if (e->alive()) e->destroy();
  if (!godMode()) {
    // The remaining count is copied to the item manager before the save at the end, so the saved
    // rerolls match the saved offers. God mode spends none.
    RerollLimit -= 1;
    im->RerollInfoCafe = RerollLimit;
  }
  UpdateSeed();
  const std::array<double, 3> offers = drawCafeOffers(gameShopDraw());
  for (int s = 1; s <= kCafeSlots; ++s) {
    *m->offerField(s) = offers[static_cast<std::size_t>(s - 1)];
    createCafeCell(s, *m->offerField(s), true);
  }
  seams::Save_AutoSave(true);
}

void RerollBtnCafe::onDraw() {
  drawSelf();
  Gfx& g = rt().gfx();
  g.setColour(kWhite);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // The label moves down 2 pixels with the pressed image, so it seems to sink with the button.
  const double press = static_cast<int>(imageIndex) == RerollBtn::kPressed ? 2 : 0;
  const double tx = x + 14 * kCafeRerollScale, ty = y - 3 + press;
  g.setFont(LocalEqualFont(4));
  // The number appears from 2 rerolls up; at 1 or 0 the plain label is used.
  const std::string label = RerollLimit <= 1 ? Text("btn_reroll") : Text("btn_reroll_ext", RerollLimit);
  FitText(tx, ty, label, 150 * kCafeRerollScale);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void RerollBtnCafe::reflect(FieldVisitor& v) { v.field("RerollLimit", RerollLimit); }

}  // namespace glorp
