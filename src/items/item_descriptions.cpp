/*
 * Refills the description texts that depend on a run counter or a trigger. Each row of a table
 * ties a key to one kind, the arguments its text takes and the condition for its cue. UpdateDesc
 * runs the rows of its key, storing a base text without the trigger line and a full text with it,
 * then copies the full text to held items and offer cells. Keeping the base apart lets a trigger
 * change rebuild the full text without the arguments.
 */
#include "items/item_descriptions.h"

#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "items/fire_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/world.h"

namespace glorp {

namespace {

struct Counters {
  // The defaults stand when there is no LvlMGMT: counts of 0 and a money limit of 99.
  double restocks = 0, jumbles = 0, deaths = 0, maxMoney = 99;
};

Counters counters() {
  Counters c;
  if (const LvlMGMT* l = lvl()) {
    c.restocks = l->RestockCount;
    c.jumbles = l->CounterJumbles;
    c.deaths = l->GlorpDeaths;
    c.maxMoney = l->MaxMoney;
  }
  return c;
}

// Drops the fraction, so the divisions in the rows are whole-number ones: 27 deaths give 27 / 10 =
// 2.
long whole(double v) { return static_cast<long>(v); }

// One kind whose text shows a counter: what fills its text and when its cue plays.
struct DescRow {
  DescKey key;
  int kind;
  std::function<std::vector<TextArg>(const Counters&, const ItemMGMT&)> args;
  std::function<bool(const Counters&)> cue;
};

bool always(const Counters&) { return true; }
bool never(const Counters&) { return false; }

const std::vector<DescRow>& rows() {
  // Argument order differs by kind: after 3 restocks kind 65 gets 15 then 45, after 3 jumbles kind
  // 9 gets 15 then 5. Kind 60 allows its cue only when the deaths divide by 10, where its last
  // number steps up: 20 deaths show 2 with the cue, 27 show 2 without it.
  static const std::vector<DescRow> r = {
      {DescKeyRestocks, 65, [](const Counters& c, const ItemMGMT&) { return std::vector<TextArg>{15, whole(c.restocks) * 15}; }, always},
      {DescKeyRestocks, 133, [](const Counters& c, const ItemMGMT&) { return std::vector<TextArg>{40, whole(c.restocks) * 40}; }, always},
      {DescKeyJumbles, 9, [](const Counters& c, const ItemMGMT&) { return std::vector<TextArg>{whole(c.jumbles) * 5, 5}; }, always},
      {DescKeyJumbles, 77, [](const Counters& c, const ItemMGMT&) { return std::vector<TextArg>{whole(c.jumbles) * 10, 10}; }, always},
      {DescKeyGlorpDeaths, 60, [](const Counters& c, const ItemMGMT&) { return std::vector<TextArg>{10, "\"", whole(c.deaths) / 10}; },
       [](const Counters& c) { return whole(c.deaths) % 10 == 0; }},
      {DescKeyGlorpDeaths, 128, [](const Counters& c, const ItemMGMT&) { return std::vector<TextArg>{5, "\"", whole(c.deaths) / 5}; },
       [](const Counters& c) { return whole(c.deaths) % 5 == 0; }},
      {DescKeyRecentPerk, 19, [](const Counters&, const ItemMGMT& im) { return std::vector<TextArg>{im.RecentObtainedPerk}; }, never},
      {DescKeyRecentPerk, 157, [](const Counters&, const ItemMGMT& im) { return std::vector<TextArg>{im.RecentObtainedPerk}; }, never},
      {DescKeyRecentPerk, 54, [](const Counters&, const ItemMGMT& im) { return std::vector<TextArg>{im.RecentObtainedPerk}; }, never},
      {DescKeyRecentPerk, 122, [](const Counters&, const ItemMGMT& im) { return std::vector<TextArg>{im.RecentObtainedPerk}; }, never},
      {DescKeyMaxMoney, 154, [](const Counters& c, const ItemMGMT&) { return std::vector<TextArg>{2, whole(c.maxMoney)}; }, never},
      {DescKeyRecentBoughtItem, 179, [](const Counters&, const ItemMGMT& im) { return std::vector<TextArg>{im.RecentBoughtItemName}; }, never},
      {DescKeyRecentBoughtItem, 180, [](const Counters&, const ItemMGMT& im) { return std::vector<TextArg>{im.RecentBoughtItemName}; }, never},
  };
  return r;
}

// The trigger line of a kind, with the second trigger's line under supervisor 4 (items only).
std::string triggerPart(const ItemMGMT& im, std::size_t k, const std::string& trig, const std::string& second) {
  // An empty second text must not add a bare line break.
  if (im.ItemType[k] == 1 || !modifierInForce(RunModifier::SV4) || second.empty()) return trig;
  return trig + "\n" + second;
}

}  // namespace

void UpdateDesc(DescKey key, bool showEffect) {
  // Perks come first, so this call is made even when no ItemMGMT exists.
  seams::UpdatePerkDesc(key, showEffect);
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return;
  const Counters c = counters();
  if (key == DescKeyTriggers) {
    rt().forEach<ItemParent>([im](ItemParent& item) {
      if (!im->validKind(item.MyItemID)) return;
      const auto k = static_cast<std::size_t>(item.MyItemID);
      // The triggers come from the held item, not the catalogue, and "Empty" stands for no second
      // one. Two items of one kind each keep their own text, while the catalogue holds that of the
      // last one visited.
      const std::string trig = Text(item.EvType);
      const std::string second = item.EvTypeAlt == "Empty" ? std::string() : Text(item.EvTypeAlt);
      im->ItemDesc[k] = triggerPart(*im, k, trig, second) + im->ItemDescBase[k];
      item.MyDesc = im->ItemDesc[k];
    });
  }
  for (const DescRow& row : rows()) {
    if (row.key != key || !im->validKind(row.kind)) continue;
    const auto k = static_cast<std::size_t>(row.kind);
    // The line break is the first argument for every kind, ahead of the row's own.
    std::vector<TextArg> args{TextArg("\n")};
    for (TextArg& a : row.args(c, *im)) args.push_back(std::move(a));
    im->ItemDescBase[k] = TextWithArgs("item_desc" + std::to_string(row.kind), args);
    im->ItemDesc[k] = triggerPart(*im, k, im->ItemTrigText[k], im->MutantTrigText[k]) + im->ItemDescBase[k];
    const bool cue = showEffect && row.cue(c);
    rt().forEach<ItemParent>([&](ItemParent& item) {
      if (item.MyItemID != row.kind) return;
      item.MyDesc = im->ItemDesc[k];
      if (cue) ItemEffectUpFX(item.x, item.y, item, true);
    });
  }
  // Offers show the newest text at once, whatever the key.
  for (Entity* cell : allNamed(named::ItemOfferCell)) {
    const double kind = getFieldNamed(*cell, named::ItemOfferCell_OfferHeldItem, -1);
    // The check has to precede the cast, because converting a negative double to size_t is
    // undefined.
    if (im->validKind(kind)) setTextNamed(*cell, named::ItemOfferCell_MyDesc, im->ItemDesc[static_cast<std::size_t>(kind)]);
  }
}

}  // namespace glorp
