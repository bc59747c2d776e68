// Held items. Every item kind has an entity class of its own, derived from ItemParent;
// the classes are data (a name, a kind and a template each), registered at start-up, so
// one C++ class serves all of them while queries, dumps and the catalogue still tell
// them apart by name. ItemParent is the record every layer reads; what an item does is the
// item engine's (items/item_parent.h).
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "core/event_names.h"
#include "platform/entity.h"

namespace glorp {

// How a class behaves: its creation and what its fire timer runs.
enum class ItemTemplate { BaseItem, UpgradedItem, BaseFood, UpgradedFood, ShopBox, CafeBox, DupeBox };

inline constexpr int kItemSilentFire = 1;   // fires without the item-fire sound
inline constexpr int kItemHidesBehind = 2;  // hides itself while recorded as a stand-in's hidden item

struct ItemClassData {
  const char* name;
  int kind;
  ItemTemplate tmpl;
  int crumb1, crumb2;  // foods: the crumb colours shown while eaten
  int flags;
  ClassInfo* info = nullptr;  // filled at registration
};

// Each queue holds at most this many tokens; further ones are dropped. Some item and perk
// pairs force each other without end, and the cap keeps such a shot's memory bounded.
inline constexpr std::size_t kItemQueueCap = 256;

class ItemParent : public Entity, public Describable {
  GLORP_ENTITY(ItemParent, Entity)
 public:
  double MyItemID = -1;
  std::string EvType = "Empty";
  std::string EvTypeAlt = "Empty";
  double WhatSlot = -1;
  std::vector<double> ItemQueue;  // pending fire tokens: 1 triggered, 2 forced
  double RndFireNum = 0, PrevTurnFireNum = 0, GameFireNum = 0;
  bool DisableItem = false;
  bool ItemTemporary = false;
  bool HiddenByMutate = false;  // waits hidden behind a stand-in until the shot is settled
  double RoundsAlive = 0;
  double ItemLevel = 0;  // 0 base form, 1 upgraded form
  std::string MyDesc;    // empty: none yet
  Id MyItemBacker = kNone;
  int CrumbFxCol1 = 0, CrumbFxCol2 = 0;

  // The timers of every item class, here so every layer arms them by name; each kind's
  // class handles them (items/item_parent.cpp). kFire fires the token at the head of the
  // queue, kSparkle repeats while the item is upgraded, kPlate puts up a corrupted or evil
  // item's plate, kUnfade ends the firing's yellow half-fade.
  enum Timer : int { kFire = 0, kSparkle = 6, kPlate = 10, kUnfade = 11 };

  // The class data of the entity's kind class.
  virtual const ItemClassData& data() const = 0;
  bool listensTo(std::string_view event) const { return EvType == event || EvTypeAlt == event; }
  bool listensTo(GameEvent event) const { return listensTo(gameEventName(event)); }
  bool isFood() const;

  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
