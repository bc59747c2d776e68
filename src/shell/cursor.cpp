// The cursor's update: the hover target, the descriptions, the gem tooltip and item drags.
#include "shell/cursor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/board_util.h"
#include "board/jumble.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "cafe/cafe.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/tooltip.h"
#include "modes/dwarf_rounds.h"
#include "perks/enchantments.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/synth/synth.h"
#include "platform/world.h"
#include "shell/language_picker.h"
#include "shop/capsule_prize.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"
#include "shop/offer_cells.h"

namespace glorp {

GLORP_REGISTER(Cursor)

namespace {

ItemParent* itemAtCursor(double x, double y) {
  Entity* e = rt().instanceAt(ItemParent::classInfo(), x, y);
  return e ? e->as<ItemParent>() : nullptr;
}

// The thing's own description, when it gives one.
bool answers(const Entity& e, Tooltip& out) {
  const Describable* d = describerOf(e);
  return d && d->describe(out);
}

// Only a loss counts here, so the pointer keeps reacting after a win, while runOver below also
// blanks the descriptions then.
bool runLost() {
  const LvlMGMT* l = lvl();
  return l && l->GameOver != 0;
}
bool runOver() {
  const LvlMGMT* l = lvl();
  return l && (l->GameOver != 0 || l->GameWin != 0);
}

bool ballInPlay() { return GameMode == 1; }

// Where the item panel's left edge stands: `gap` right of the pointer, or, when it would run
// off the screen's right edge, mirrored to the pointer's left and clear of the described
// thing, so pushing it back on screen never lays it over that thing and the pointer.
double itemPanelX(double pointerX, double gap, const Entity* described) {
  Gfx& g = rt().gfx();
  const double right = pointerX + gap;
  if (room_x_to_gui(right) + kItemPanelWidth <= g.guiWidth()) return right;
  const View& v = rt().view();
  const double toRoom = v.w > 0 && g.guiWidth() > 0 ? v.w / g.guiWidth() : 1;
  double edge = pointerX - gap;
  if (described) edge = std::min(edge, rt().bbox(*described).left);
  return edge - kItemPanelWidth * toRoom;
}

bool isEvil(const ItemParent& item, const ItemMGMT& im) { return im.isEvil(item.MyItemID); }

// Only an item the slots record as theirs is picked up; anything else standing there
// (a stand-in, a food on its way) would leave the slots wrong when dropped.
bool heldInItsSlot(const ItemParent& item, const ItemMGMT& im) {
  // Slots count from 1 and ItemInst is indexed by the slot number itself, so it must be longer
  // than that number. An item that claims slot 3 while ItemInst[3] holds another id is refused.
  const auto s = static_cast<std::size_t>(item.WhatSlot);
  return item.WhatSlot >= 1 && item.WhatSlot <= kItemSlots && s < im.ItemInst.size() && im.ItemInst[s] == item.id();
}

}  // namespace

Entity* hoverTargetAt(double x, double y) {
  // The open language panel lies over the title's link buttons: inside it only its rows
  // take the pointer.
  if (const LocalizeBtn* lang = rt().first<LocalizeBtn>(); lang && lang->panelHolds(x, y))
    return rt().instanceAt(LangBtn::classInfo(), x, y);
  if (Entity* e = rt().instanceAt(Interactable::classInfo(), x, y)) return e;
  return rt().instanceAt(ParWall::classInfo(), x, y);
}

// ---- the cursor ----

void Cursor::updateLooks() {
  if (runLost() && RestartReady != 1) return;
  if (Entity* e = hoverTargetAt(x, y); e && !rt().exists<DndMGMT>()) {
    if (!e->isA<ParWall>() && e->visible) {
      CursState = 1;
      // Look 4 replaces the plain hover look only while unpaused and with TutSeq at -1 or from 22
      // on; at 10, say, the button keeps look 1.
      if (PauseGame == 0 && e->isA<JumbleBtn>() && (TutSeq == -1 || TutSeq >= 22)) CursState = 4;
    }
  }
  // Tested last, so look 3 replaces a hover look set above.
  if (const GlorpLauncher* launcher = rt().first<GlorpLauncher>())
    if (B_AimKeyDown == 1 && !ballInPlay() && launcher->CanFire != 0 && launcher->visible) CursState = 3;
}

void Cursor::sellKey(ItemParent& item) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  // Held-off input (a venue's door, the cafe's mouth chewing) sells nothing, as it starts no drag.
  if (!im || B_SellItemKeyPressed != 1 || im->PostSellDel != 0 || ballInPlay() || rt().exists<DndMGMT>() ||
      inputBlocked())
    return;
  if (isEvil(item, *im)) {
    static const std::vector<double> pitches = {0.9, 1.0, 1.1};
    rt().audio().play(quackSound(), 1, false, 1, rt().cosmeticRng().choose(pitches));
    return;
  }
  // Without a way to sell, a request would only hide the descriptions.
  const SellItemRoutine& sell = sellItemRoutine();
  if (!sell) return;
  sell(item, static_cast<int>(item.WhatSlot));
}

void Cursor::updateDescriptions() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  PerkMGMT* pm = rt().first<PerkMGMT>();
  // Held items are described whether or not perks exist yet in this room.
  if (!im) return;
  if (runOver()) {
    im->DrawItemName.clear();
    im->DrawTrigger.clear();
    im->DrawDesc.clear();
    im->DrawDescX = im->DrawDescY = im->DrawType = im->DrawTier = -1;
    im->DescAlp = 0;
    if (!pm) return;
    // The perk panel rests at 0, not -1.
    pm->DrawPerkPrev = pm->DescAlp = 0;
    pm->DescTar = 0;
    pm->DrawPerkName.clear();
    pm->DrawDesc.clear();
    pm->DrawAltDescVal = pm->DrawTier = pm->DrawType = pm->DrawDescX = pm->DrawDescY = 0;
    return;
  }

  im->DrawItemName.clear();
  im->DrawTrigger.clear();
  im->DrawDesc.clear();
  im->DrawDescX = im->DrawDescY = im->DrawType = im->DrawTier = -1;

  const bool offerDragged = rt().exists<IOCDnd>();
  ItemParent* owned = nullptr;
  Entity* offer = nullptr;
  if (ItemParent* item = itemAtCursor(x, y); item && !offerDragged) {
    im->DescAlp = std::min(1.0, im->DescAlp + 0.1);
    sellKey(*item);
    if (im->SelectItem == kNone) owned = item;
  }

  if (pm) pm->DescAlp = std::max(0.0, pm->DescAlp - 0.1);
  if (pm && CursState != 2 && SelectI == kNone && !offerDragged) {
    Tooltip tip;
    // A crowded row overlaps its icons: the one the player sees is the one described.
    if (Entity* perk = rt().topmostAt(ParPerk::classInfo(), x, y); perk && answers(*perk, tip)) {
      pm->DrawPerkPrev = 1;
      pm->DescAlp = std::min(1.0, pm->DescAlp + 0.2);
      pm->DescTar = perk->id();
      pm->DrawPerkName = tip.name;
      pm->DrawAltDescVal = tip.altValue;
      pm->DrawDesc = tip.text;
      pm->DrawTier = tip.tier;
      pm->DrawType = tip.type;
      pm->DrawDescX = x;
      pm->DrawDescY = y;
    }
  }

  const ClassInfo* cells[] = {&ItemOfferCell::classInfo(), &ItemOfferCellBM::classInfo(),
                              &ItemOfferCellCafe::classInfo()};
  if (!owned && !inputBlocked() && rt().instanceAt(ItemOfferCell::classInfo(), x, y)) {
    im->DescAlp = std::min(1.0, im->DescAlp + 0.1);
    const IOCDnd* drag = rt().first<IOCDnd>();
    for (const ClassInfo* kind : cells) {
      // The shop cell class is the base of the other two: match the exact kind.
      Entity* here = nullptr;
      for (Entity* e : rt().instancesAt(*kind, x, y))
        if (&e->cls() == kind) here = e;
      if (!here) continue;
      if (drag) {
        Entity* best = nullptr;
        double bd = 0;
        for (Entity* e : rt().all(*kind)) {
          if (&e->cls() != kind || !e->alive()) continue;
          const double d = pointDistance(drag->x, drag->y, e->x, e->y);
          if (!best || d < bd) best = e, bd = d;
        }
        offer = best;
      } else {
        offer = here;
      }
    }
  }

  // An owned item's panel sits below right of the pointer, an offer's at it; either turns
  // to the left where it would run off the screen.
  Entity* target = owned ? owned : offer;
  Tooltip tip;
  if (target && answers(*target, tip)) {
    im->DescTar = target->id();
    im->DrawItemName = tip.name;
    im->DrawTrigger = tip.trigger;
    im->DrawType = tip.type;
    im->DrawTier = tip.tier;
    im->DrawDesc = tip.text;
    im->DrawDescX = owned ? itemPanelX(x, 32, owned) : itemPanelX(x, 0, nullptr);
    im->DrawDescY = owned ? y + 30 : y;
  } else {
    im->DescAlp = 0;
  }
}

void Cursor::updateGemTooltip() {
  if (!rt().exists<SV11Manager>()) return;
  SV11DrawEnchDesc* tip = rt().first<SV11DrawEnchDesc>();
  // Reset before the exits below, so a gem that is no longer hovered leaves no text behind.
  if (tip) tip->reset();
  if (!rt().exists<ParEnchant>() || !rt().exists<ParPeg>() || runOver()) return;
  auto* ench = static_cast<ParEnchant*>(rt().instanceAt(ParEnchant::classInfo(), x, y));
  if (!ench) return;
  const double k = ench->MyEnchantID;
  // A kind number names no entity, so nothing acts on this press.
  CursTar = static_cast<Id>(k);
  CursState = 1;
  // The step has already applied its look by now, so the gem's look has to be applied again here.
  applyLook();
  Tooltip said;
  if (!tip || !ench->describe(said)) return;
  tip->DrawDescBool = true;
  tip->DescTar = k;
  tip->DrawEnchName = said.name;
  tip->DrawDesc = said.text;
  tip->DrawDTEnchType = said.type;
  tip->DrawDescX = x;
  tip->DrawDescY = y;
}

void Cursor::updateDrag() {
  if (rt().exists<ParGlorp>() || rt().exists<FakePegPar>() || ballInPlay()) SelectI = kNone;
  ItemMGMT* im = rt().first<ItemMGMT>();
  // A drop still being made (the frame after a release) takes no new press.
  if (B_Press == 1 && !ballInPlay() && !inputBlocked() && im && !rt().exists<ParGlorp>() &&
      !rt().exists<FakePegPar>() && !rt().exists<AutoSaver>() && !rt().exists<DndMGMT>()) {
    ItemParent* item = itemAtCursor(x, y);
    if (item && !isEvil(*item, *im) && heldInItsSlot(*item, *im)) SelectI = item->id();
  }
  // The selection is held as an id and looked up anew on each step, so an item that has gone in
  // the meantime just ends the work here.
  Entity* picked = SelectI == kNone ? nullptr : rt().find(SelectI);
  auto* item = picked ? picked->as<ItemParent>() : nullptr;
  if (!item) return;
  item->x = x;
  item->y = y;
  // The depths keep a fixed order: with the cursor at -10 the item goes to -8 and its plate to -7.
  item->setDepth(depth() + 2);
  DndMGMT* dnd = rt().first<DndMGMT>();
  if (dnd) dnd->DndTime += 1;
  if (Entity* plate = rt().find(item->MyItemBacker)) {
    plate->x = x;
    plate->y = y;
    plate->setDepth(item->depth() + 1);
    if (dnd) {
      // The plate pulses between 0 and 1 with a period of 100 counts of DndTime: 0.5 at 0, 1 at
      // 25, 0 at 75.
      plate->alpha = (1 + std::sin(2 * synth::kPi * dnd->DndTime / 100)) / 2;
      plate->imageIndex = 2;
    }
  }
  CursState = 2;
  // The first step of a drag creates the manager and notes the item and the slot it came from; its
  // presence then marks the drag for the other checks here, such as the sell key and new presses.
  if (!dnd) {
    auto* d = rt().create<DndMGMT>(0, 0, "GAME");
    d->StoreSelI = SelectI;
    d->OldSlot = item->WhatSlot;
  }
}

void Cursor::onBeginStep() {
  CursorRecord::onBeginStep();
  releaseEndsDrag_ =
      B_PressRelease == 1 && (rt().exists<DndMGMT>() || rt().exists<IOCDnd>() || rt().exists<CapIOCDnd>());
  if (releaseEndsDrag_) CursTar = kNone;
}

void Cursor::onStep() {
  updateLooks();
  applyLook();
  CursTar = kNone;
  if (Entity* e = hoverTargetAt(x, y); e && !releaseEndsDrag_) CursTar = e->id();
  updateDescriptions();
  updateGemTooltip();
  CursState = 0;
  updateDrag();
}

}  // namespace glorp
