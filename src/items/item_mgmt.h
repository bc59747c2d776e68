// The item manager: builds the catalogue and the slots at its creation and runs the slots'
// frame, the hover panel and the shop's fade; its fields are the record in core.
#pragma once

#include <string>

#include "core/item_mgmt.h"

namespace glorp {

struct Tooltip;

class ItemMGMT : public ItemMGMTRecord {
  GLORP_ENTITY(ItemMGMT, ItemMGMTRecord)
 public:
  // Adds the kind's row at index id (the rows come in id order). Name and body arrive
  // localised and filled.
  void Init_Item(int id, const std::string& name, const std::string& cls, int level, int type, int tier,
                 const std::string& augment, const std::string& general, int pool, int offset, int pair,
                 const std::string& trigger, const std::string& secondTrigger, const std::string& body);
  void Init_ItemExt(int id, int early, int mid, int late, int permaUpgrade);

  void onCreate() override;
  void onStep() override;
  // The shop's fade runs while kShopFade does and turns about when it ends; kLastShotCheck
  // follows the fade out.
  enum Timer : int { kShopFade = 0, kLastShotCheck = 4, kAutoSave = 5 };
  void onTimer(int n) override;
  void onDraw() override;
  void onDrawGui() override;
};

// The catalogue's name, trigger text, type and tier (none read as common) of an item kind;
// empty texts for a kind the catalogue lacks. Held items and offer cells describe with it.
void describeItemKind(const ItemMGMTRecord& im, double kind, Tooltip& out);

}  // namespace glorp
