// The item catalogue's source: the rows of assets/items.csv, read once, from which every
// creation of the item manager builds its (per-run, editable) arrays.
#pragma once

#include <string>
#include <vector>

#include "core/item_parent.h"

namespace glorp {

class ItemMGMT;

// One value for a description placeholder {b}, {c}, ...
struct CatalogueFill {
  enum class Kind { Literal, TextKey, Field } kind = Kind::Literal;
  std::string value;  // the text itself, a text key, or a field name
};

// A row as the file gives it. An upgraded row leaves empty what it takes from its base.
struct CatalogueRow {
  int id = -1;
  std::string cls;
  int level = 1;
  std::string type, tier, augment, general, pool, offset;  // empty: the base row's
  int pair = 0;
  std::string trigger, second;  // "text:KEY" stands for the localised text of KEY
  bool ownTrigger = false;      // an upgraded row that names its trigger itself
  int early = 0, mid = 0, late = 0;
  std::vector<CatalogueFill> fills;
  // The class's own look and manner, never taken from the base row.
  int crumb1 = 0, crumb2 = 0;  // "#rrggbb #rrggbb": the crumbs shown while it is eaten
  int flags = 0;               // quirks "silent" and "hides": kItemSilentFire, kItemHidesBehind
  enum class Box { None, Shop, Cafe, Dupe } box = Box::None;  // quirks "shopbox", "cafebox", "dupebox"
};

// The rows of the shipped file, one per id 0..183 in order. A row the file lacks or
// garbles (logged) is an inert placeholder, so every kind id has a row.
const std::vector<CatalogueRow>& CatalogueRows();
// True when the kind's row is an item with a firing effect of its own: a real class (not a
// filler row), an item rather than a food, and a trigger (its own or its base's; mystery
// boxes have none). Such a row has an effect at its level.
bool CatalogueKindHasEffect(int kind);
// Each kind's trigger as BuildCatalogue gives it, by kind id: a kind drawn a new one since
// differs from its entry here.
std::vector<std::string> CatalogueTriggers();
// The class a row makes is of this form: a mystery box by its quirk, else an item or a
// food (its own or its base's type) at its level.
ItemTemplate CatalogueTemplate(int kind);
// Parses a catalogue file's text; malformed rows, and rows whose trigger cells name neither
// an event nor another trigger word, are reported in `errors` and left out.
std::vector<CatalogueRow> ParseCatalogue(const std::string& text, std::vector<std::string>& errors);
// The rows of a catalogue file's text, one per kind id: an inert placeholder for every id
// whose row is missing or left out (reported in `errors`).
std::vector<CatalogueRow> CatalogueRowsFrom(const std::string& text, std::vector<std::string>& errors);

// Fills the manager's catalogue arrays from the rows, in id order (each upgraded row from
// its base row as already built), then the weights.
void BuildCatalogue(ItemMGMT& im);

}  // namespace glorp
