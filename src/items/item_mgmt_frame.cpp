// The item manager's frame: the shop's fade, the last-shot check after a shop, the
// autosave the cafe asks for, the shop's direction text and the item description panel.
#include <cmath>
#include <string>
#include <vector>

#include "core/cursor.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "items/tooltip.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr int kNameItem = rgb(179, 255, 255);
constexpr int kNameFood = rgb(255, 230, 204);
constexpr int kNameUpgraded = rgb(255, 204, 255);

// Warns when exactly one launch is left: Lives must equal the cost of a launch and no bonus
// restocks may remain. Under supervisor 3 that is 2 lives, so 3 lives gives no warning yet. An
// indicator already standing ends the check, so running it repeatedly does not stack warnings.
void lastShotCheck(const ItemMGMT& im) {
  if (im.InItemSeq != 0 || existsNamed(named::LastShotIndic)) return;
  const LvlMGMT* l = lvl();
  // Under supervisor 3 a launch costs two lives.
  const double lastLives = modifierInForce(RunModifier::SV3) ? 2 : 1;
  if (!l || l->BonusRestocks != 0 || Lives != lastLives) return;
  seams::ZaruEmote("Angry", 3, false);
  if (Entity* warn = createNamed(named::LastShotIndic, -250, 420, "GAME")) warn->setTimer(0, 80);
}

// What the description panel shows for a kind: its backer, name colour, badges in order
// and the note box below it.
struct ItemPanelLook {
  SpriteId backer = kNoSprite;
  int nameColour = kNameItem;
  std::vector<SpriteId> badges;
  SpriteId noteBacker = kNoSprite;
  std::string note;
};

ItemPanelLook itemPanelLook(const ItemMGMT& im, const Tooltip& tip) {
  const double kind = tip.kind;
  ItemPanelLook look;
  // An unknown kind keeps kNoSprite as its backer, which onDrawGui takes as nothing to draw.
  if (!im.validKind(kind)) return look;
  const auto k = static_cast<std::size_t>(kind);
  const bool food = im.ItemType[k] == 1;
  // The catalogue marks an upgraded kind with level 2, whereas a held item's own ItemLevel is 1
  // for its upgraded form. Upgraded wins over food for backer and name colour, so an upgraded food
  // gets the upgraded backer but still the food badge.
  const bool upgraded = im.ItemLevel[k] == 2;
  look.backer = upgraded ? tooltip_spr::backerUpgraded() : food ? tooltip_spr::backerFood() : tooltip_spr::backerItem();
  look.nameColour = upgraded ? kNameUpgraded : food ? kNameFood : kNameItem;
  look.badges.push_back(food ? tooltip_spr::badgeFood() : tooltip_spr::badgeItem());
  if (im.ItemTier[k] == 1) look.badges.push_back(tooltip_spr::badgeRare());
  if (im.ItemTier[k] == 2) look.badges.push_back(tooltip_spr::badgeUltraRare());
  if (upgraded) look.badges.push_back(tooltip_spr::badgeUpgraded());
  // There is one note box at most: corrupted is tested before evil, and either takes the place of
  // the describer's own note.
  if (im.isCorrupted(kind)) {
    look.badges.push_back(tooltip_spr::badgeCorrupted());
    look.noteBacker = tooltip_spr::backerCorrupted();
    look.note = TextWithArgs("altdesc_corrupted", {TextArg("\n")});
  } else if (im.isEvil(kind)) {
    look.badges.push_back(tooltip_spr::badgeEvil());
    look.noteBacker = tooltip_spr::backerEvil();
    look.note = TextWithArgs("altdesc_evil", {TextArg("\n")});
  } else if (!tip.note.empty()) {
    look.noteBacker = tooltip_spr::backerPerkFood();
    look.note = tip.note;
  }
  return look;
}

// The shop's frame around its backdrop, and the plate under the extra-slot button.
constexpr double kBorderX = 605, kBorderY = 272, kBorderW = 692, kBorderH = 770;
constexpr int kBorderPad = 14;
constexpr int kPlateW = 184, kPlateH = 240;
constexpr double kPlateDrop = 22;  // the plate's centre below the button's, to hold its price
constexpr double kSoldOutFrame = 2;

void paintShopBorder(Canvas& c, int) {
  const double p = kBorderPad, w = kBorderW, h = kBorderH;
  c.strokeRoundRect(p, p, w, h, 22, 18, art::pal::kInk);
  c.strokeRoundRect(p, p, w, h, 22, 10, art::pal::kGoldDark);
  c.strokeRoundRect(p - 2, p - 2, w + 4, h + 4, 24, 3, art::pal::kGold);
  c.strokeRoundRect(p + 5, p + 5, w - 10, h - 10, 18, 2, art::darken(art::pal::kGoldDark, 0.4));
  for (double cx : {p, p + w})
    for (double cy : {p, p + h}) art::paintGlossyDisc(c, cx, cy, 11, art::pal::kGold);
}

void paintSlotPlate(Canvas& c, int) {
  art::paintPanel(c, 8, 6, kPlateW - 16, kPlateH - 16, art::pal::kPanelDark, 20);
}

// The sprite is 720 by 798, the frame plus the pad on both sides. Its origin lies at the pad, so
// drawing it at kBorderX, kBorderY puts the frame's own corner there.
SpriteId shopBorder() {
  static const SpriteId id = defineSprite({.name = "spr_ShopBorder",
                                           .width = static_cast<int>(kBorderW) + 2 * kBorderPad,
                                           .height = static_cast<int>(kBorderH) + 2 * kBorderPad,
                                           .xorigin = kBorderPad,
                                           .yorigin = kBorderPad,
                                           .frames = 1,
                                           .speed = 0,
                                           .group = "General"},
                                          paintShopBorder);
  return id;
}

SpriteId slotPlate() {
  static const SpriteId id =
      defineSprite(centredSpriteDef("spr_ExpandInvPlate", kPlateW, kPlateH, 1, "General", 0), paintSlotPlate);
  return id;
}

// Calls both at program start, so the sprites are defined before the first draw; the value itself
// is not read.
[[maybe_unused]] const bool kShopFrameArt = (shopBorder(), slotPlate(), true);

}  // namespace

void ItemMGMT::onStep() {
  // Venues set the flag; only the shop and the market keep it. The pause menu and a
  // finished run hold it themselves.
  const LvlMGMT* l = lvl();
  const bool held = l && (l->PauseMenu != 0 || l->GameOver != 0 || l->GameWin != 0);
  // Clears a pause flag left over once no item sequence is open; otherwise the game would stay
  // paused with no menu or ended run to account for it.
  if (PauseGame != 0 && InItemSeq == 0 && !held) PauseGame = 0;
  if (timerRunning(kShopFade)) {
    AllowChoose = 0;
    // Goes one step past 0 and 1 and rests there: given time, a fade in from 0 reaches 1.1 after
    // 11 steps and a fade out ends at -0.1. onDraw clamps the value before using it as alpha.
    ShopFadeVal = std::clamp(ShopFadeVal + (ShopFadeMode == 0 ? 0.1 : -0.1), -0.1, 1.1);
    // Repeated steps of 0.1 need not land on 0 exactly, hence the tolerance. The value passes zero
    // in a single step and then rests at -0.1, so one fade out starts the check once.
    if (ShopFadeMode == 1 && std::fabs(ShopFadeVal) < 0.00001) setTimer(kLastShotCheck, 1);
  } else {
    AllowChoose = 1;
  }
  HideTransformedItems();
}

void ItemMGMT::onTimer(int n) {
  switch (n) {
    case kShopFade:
      // Mode 0 raises the fade and mode 1 lowers it, so the flip readies the next run in the other
      // direction. After a fade out the perks go to LevelEnt2; after a fade in the check is
      // booked, and it returns at once if InItemSeq is still set.
      ShopFadeMode = ShopFadeMode == 0 ? 1 : 0;
      if (ShopFadeMode == 0)
        for (Entity* perk : allNamed(named::ParPerk)) perk->setLayer("LevelEnt2");
      else
        setTimer(kLastShotCheck, 10);
      break;
    case kLastShotCheck:
      lastShotCheck(*this);
      break;
    case kAutoSave:
      seams::Save_AutoSave(true);
      break;
    default:
      break;  // any other, the cursor's request among them, does nothing
  }
}

void ItemMGMT::onDraw() {
  if (InItemSeq != 1 || existsNamed(named::PMDraw)) return;
  Gfx& g = rt().gfx();
  const double a = std::clamp(ShopFadeVal, 0.0, 1.0);
  g.setFont(LocalEqualFont(12));
  const std::string text = Text("shopdirection1");
  const double sep = g.lineHeight();
  const double w = g.textWidthExt(text, sep, 550) + 30, h = g.textHeightExt(text, sep, 550) + 30;
  g.setAlpha(a * 0.6);
  g.setColour(kBlack);
  // For text 400 by 40, w is 430 and h is 70: the box runs from 702 to 1162 across and from 425 to
  // 505 down, round text centred on 935, 460.
  g.rect(935 - w / 2 - 18, 460 - h / 2, 935 - w / 2 - 18 + w + 30, 460 - h / 2 + h + 10);
  g.setAlpha(a);
  g.setColour(rgb(255, 255, 0));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.textExt(935, 460, text, sep, 550);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setColour(kWhite);
  if (InBMSeq == 0) g.spriteExt(shopBorder(), 0, kBorderX, kBorderY, 1, 1, 0, kWhite, a);
  if (Entity* btn = firstNamed(named::ExpandInvBtn); btn && btn->imageIndex != kSoldOutFrame)
    g.spriteExt(slotPlate(), 0, btn->x, btn->y + kPlateDrop, 1, 1, 0, kWhite, a);
  g.setAlpha(1);
}

void ItemMGMT::onDrawGui() {
  if (rt().input().mouseDown(kMouseLeft)) return;
  const LvlMGMT* l = lvl();
  if ((l && l->PauseMenu != 0) || DrawDescX == -1 || DrawDescY == -1) return;
  // Looked up by id on each draw, so a target destroyed since the hover yields no panel instead of
  // a stale pointer.
  Entity* target = rt().find(DescTar);
  const Describable* d = target ? describerOf(*target) : nullptr;
  Tooltip tip;
  if (!d || !d->describe(tip)) return;
  // Only the kind and note of the fresh tooltip count here; the heading and body drawn are the
  // manager's DrawItemName and DrawDesc.
  const ItemPanelLook look = itemPanelLook(*this, tip);
  if (look.backer == kNoSprite) return;
  DrawTooltipCombo(DrawItemName, look.nameColour, DrawDesc, DrawDescX, DrawDescY, kItemPanelWidth, look.backer,
                   look.note, look.noteBacker, DescAlp, look.badges, JitterFrame);
  rt().gfx().setAlpha(1);
}

}  // namespace glorp
