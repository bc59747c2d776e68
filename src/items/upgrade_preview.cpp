/*
 * Draws a tooltip by the pointer for the other form of the item under a merge box. Each draw
 * follows ParentMergeBox to the box, the box's position to a slot, and the slot's kind through
 * ItemPair. The entity destroys itself on a step that finds no merge box.
 */
#include "items/upgrade_preview.h"

#include <vector>

#include "core/cursor.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/localisation.h"
#include "core/names.h"
#include "items/tooltip.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(UpgrDescPrev)

namespace {

// As wide as the item panel, in the upgraded form's name colour.
constexpr int kNameUpgraded = rgb(255, 204, 255);
// Below and to the right of the pointer, clear of the slot row it points at.
constexpr double kOffsetX = 36, kGapBelow = 48;

}  // namespace

void UpgrDescPrev::onStep() {
  if (!existsNamed(named::MergeBox)) destroy();
}

double UpgrDescPrev::previewedKind() const {
  const Entity* box = rt().find(ParentMergeBox);
  const ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  if (!box || !im) return -1;
  // The slot is found by position, since the box is compared with ItemX and ItemY. An invalid kind
  // in the matching slot, or one without a valid pair, gives -1, and then nothing is drawn.
  for (std::size_t s = 1; s <= kItemSlots && s < im->Item.size() && s < im->ItemX.size(); ++s) {
    if (!approxEq(box->x, im->ItemX[s]) || !approxEq(box->y, im->ItemY[s])) continue;
    if (!im->validKind(im->Item[s])) return -1;
    const double pair = im->ItemPair[static_cast<std::size_t>(im->Item[s])];
    return im->validKind(pair) ? pair : -1;
  }
  return -1;
}

void UpgrDescPrev::onDrawGui() {
  const ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  const CursorRecord* c = rt().first<CursorRecord>();
  const double kind = previewedKind();
  if (!im || !c || kind < 0) return;
  const auto k = static_cast<std::size_t>(kind);
  std::vector<SpriteId> badges{im->ItemType[k] == 1 ? tooltip_spr::badgeFood() : tooltip_spr::badgeItem()};
  if (im->ItemTier[k] == 1) badges.push_back(tooltip_spr::badgeRare());
  if (im->ItemTier[k] == 2) badges.push_back(tooltip_spr::badgeUltraRare());
  badges.push_back(tooltip_spr::badgeUpgraded());
  // An ordinary kind leaves the note empty, so no second box appears. Corrupted is tested first
  // and wins over evil.
  std::string note;
  SpriteId noteBacker = kNoSprite;
  if (im->isCorrupted(kind)) {
    badges.push_back(tooltip_spr::badgeCorrupted());
    noteBacker = tooltip_spr::backerCorrupted();
    note = TextWithArgs("altdesc_corrupted", {TextArg("\n")});
  } else if (im->isEvil(kind)) {
    badges.push_back(tooltip_spr::badgeEvil());
    noteBacker = tooltip_spr::backerEvil();
    note = TextWithArgs("altdesc_evil", {TextArg("\n")});
  }
  const std::string& name = im->ItemID[k];
  const std::string& body = im->ItemDesc[k];
  // The box is placed by its bottom edge, so its height is measured first and added to hang it
  // below the pointer.
  const double h = GetTooltipHeight(name, body, kItemPanelWidth);
  DrawTooltipCombo(name, kNameUpgraded, body, c->x + kOffsetX, c->y + kGapBelow + h, kItemPanelWidth,
                   tooltip_spr::backerPreview(), note, noteBacker, 1, badges, JitterFrame);
  rt().gfx().setAlpha(1);
}

void UpgrDescPrev::reflect(FieldVisitor& v) {
  // The id travels as a double and is written back, so a visitor that changes the field changes
  // the id.
  double p = static_cast<double>(ParentMergeBox);
  v.field("ParentMergeBox", p);
  ParentMergeBox = static_cast<Id>(p);
}

}  // namespace glorp
