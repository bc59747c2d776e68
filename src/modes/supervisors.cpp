#include "modes/supervisors.h"

#include <algorithm>
#include <cmath>

#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/event_names.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "modes/pool_edits.h"
#include "modes/prestige.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"
#include "perks/perk_mgmt.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(SV1Manager)
GLORP_REGISTER(SV2Manager)
GLORP_REGISTER(SV3Manager)
GLORP_REGISTER(SV4Manager)
GLORP_REGISTER(SV5Manager)
GLORP_REGISTER(SV7Manager)
GLORP_REGISTER(SV8Manager)
GLORP_REGISTER(SV9Manager)
GLORP_REGISTER(SV10Manager)
GLORP_REGISTER(SV11Manager)
GLORP_REGISTER(SV11DrawEnchDesc)
GLORP_REGISTER(DwarfZaruPegLoader)

namespace {

// The peg standing on cell n, nullptr while none does.
ParPeg* pegOnCell(std::size_t n) {
  const LvlMGMT* l = lvl();
  if (!l || n >= l->GridInst.size()) return nullptr;
  const GridCell* cell = rt().find<GridCell>(l->GridInst[n]);
  if (!cell || !cell->alive()) return nullptr;
  for (Entity* e : rt().instancesAt(ParPeg::classInfo(), cell->x, cell->y))
    if (e->alive()) return static_cast<ParPeg*>(e);
  return nullptr;
}

}  // namespace

void DwarfZaruPegLoader::onTimer(int n) {
  if (n != kLoad) return;
  // A continued board settles first and its cells take their pegs a few frames on: the
  // gems wait for the pegs they go on (a while at most).
  bool waiting = lvl() && lvl()->SettlingSavedBoard;
  for (Entity* e : rt().all(FakePegPar::classInfo())) waiting = waiting || e->alive();
  for (std::size_t c = 1; c < PreloadedEnchantGrid.size(); ++c)
    waiting = waiting || (PreloadedEnchantGrid[c] != -1 && !pegOnCell(c));
  if (waiting && ++Waited < kMostWaits) {
    setTimer(kLoad, 1);
    return;
  }
  LoadDwarfZaruSpecPegs(*this);
}

void DwarfZaruPegLoader::reflect(FieldVisitor& v) { v.field("PreloadedEnchantGrid", PreloadedEnchantGrid); }

namespace {

bool enchantKindHasClass(double kind) {
  const EnchantMGMT* em = rt().first<EnchantMGMT>();
  if (!em || kind != std::floor(kind) || kind < 1 || kind >= static_cast<double>(em->EnchantObj.size())) return false;
  const ClassInfo* c = tableClass(em->EnchantObj[static_cast<std::size_t>(kind)]);
  return c && c->isA(ParEnchant::classInfo());
}

}  // namespace

void LoadDwarfZaruSpecPegs(DwarfZaruPegLoader& loader) {
  const std::vector<double>& grid = loader.PreloadedEnchantGrid;
  for (std::size_t n = 1; n < grid.size(); ++n) {
    if (grid[n] == -1) continue;
    if (!enchantKindHasClass(grid[n])) {
      glorp::log("the saved enchantment", grid[n], "of cell", n, "has no class, the cell stays plain");
      continue;
    }
    ParPeg* peg = pegOnCell(n);
    if (!peg || rt().find(peg->MyEnchInst)) continue;
    // The bolt comes down from straight above the peg.
    EnchantThroughBolt(*peg, static_cast<int>(grid[n]), false, peg->x, peg->y - 400);
  }
  loader.destroy();
}

void SV1Manager::onCreate() {
  setPriceOffset(31, -5);
  putInPool({39}, 1);
}

void SV2Manager::onCreate() {
  setItemOdds(900, 100, 6);
  if (LvlMGMT* l = lvl()) {
    l->PerkComnOdds = 900;
    l->PerkRareOdds = 100;
    l->PerkUltraRareOdds = 6;
  }
}

void SV4Manager::reflect(FieldVisitor& v) { v.field("RGMultiplier", RGMultiplier); }

const std::vector<std::string>& sv7PerkTriggers() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> names;
    for (GameEvent e : {ev::PegFullPop,  ev::HighestPop,    ev::HalfSecond, ev::Second1,   ev::Second1andHalf,
                        ev::Second2,     ev::Second3,       ev::Second4,    ev::GlorpBounce5, ev::GlorpBounce10,
                        ev::HitWall5,    ev::Popped5,       ev::Popped10,   ev::Popped15,  ev::Popped20,
                        ev::Popped30,    ev::Popped2,       ev::Popped2,    ev::PegHalve2, ev::PegHalve3,
                        ev::PegHalve4,   ev::PegHalve5,     ev::PegHalve10, ev::PegDouble2, ev::PegDouble3,
                        ev::PegDouble5,  ev::S1Trigger10,   ev::S5Trigger5, ev::S6Trigger4})
      names.emplace_back(gameEventName(e));
    return names;
  }();
  return list;
}

const std::vector<std::string>& sv7ItemTriggers() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> names;
    for (GameEvent e : {ev::PegFullPop, ev::HighestPop,  ev::HalfSecond,   ev::Second1,      ev::Second1andHalf,
                        ev::Second2,    ev::Second3,     ev::Second4,      ev::FirstPop,     ev::GlorpDies,
                        ev::GlorpBounce5, ev::GlorpBounce10, ev::HitWall2, ev::HitWall3,     ev::HitWall5,
                        ev::Popped2,    ev::Popped5,     ev::Popped10,     ev::Popped15,     ev::Popped20,
                        ev::Popped30,   ev::Popped2,     ev::Popped2,      ev::PegHalve2,    ev::PegHalve3,
                        ev::PegHalve4,  ev::PegHalve5,   ev::PegHalve10,   ev::PegDouble2,   ev::PegDouble3,
                        ev::PegDouble5, ev::S1Trigger3,  ev::S1Trigger10,  ev::S3Trigger5,   ev::S4Trigger2,
                        ev::S6Trigger4})
      names.emplace_back(gameEventName(e));
    return names;
  }();
  return list;
}

void drawItemTriggers(ItemMGMTRecord& im, const std::vector<std::string>& list) {
  if (list.empty()) return;
  Rng& r = rt().rng();
  const std::size_t n = std::min({im.ItemTrig.size(), im.ItemType.size(), im.ItemLevel.size(), im.ItemPair.size(),
                                  im.ItemTrigText.size(), im.ItemDesc.size(), im.ItemDescBase.size()});
  for (std::size_t k = 0; k < n; ++k) {
    if (im.ItemType[k] == 1) continue;  // foods keep their own word
    // An upgraded kind listens to what its base drew; the base has the lower id, so it
    // has drawn already.
    const double pair = im.ItemPair[k];
    if (im.ItemLevel[k] == 2 && pair >= 0 && pair < static_cast<double>(k))
      im.ItemTrig[k] = im.ItemTrig[static_cast<std::size_t>(pair)];
    else
      im.ItemTrig[k] = list[static_cast<std::size_t>(r.irandomRange(0, static_cast<int>(list.size()) - 1))];
    im.ItemTrigText[k] = Text(im.ItemTrig[k]);
    im.ItemDesc[k] = im.ItemTrigText[k] + im.ItemDescBase[k];
  }
}

void SV7Manager::onCreate() {
  // One made while its room is being left goes with that room's tables.
  if (!rt().nextRoom().empty()) return;
  putInPool({81}, 3);
  takeOutOfPools({60});
  // A continued run has taken its restore's first pass before this room started; its
  // drawn triggers come back in the second. Any other start draws them afresh, whatever
  // autosave is kept.
  const LvlMGMT* l = lvl();
  if (l && l->GameLoaded) return;
  if (ItemMGMTRecord* im = itemCatalogue()) drawItemTriggers(*im, sv7ItemTriggers());
  if (PerkMGMT* pm = perkMgmt()) pm->drawTriggers(sv7PerkTriggers());
}

void SV8Manager::onCreate() { putInPool({6, 15, 27, 34, 42, 43, 47, 49, 51, 54, 58, 60, 66, 151}, 4); }

void SV9Manager::onCreate() {
  Money = 200;
  if (LvlMGMT* l = lvl()) l->MaxMoney = 200;
  takeOutOfPools({7, 36, 38});
  // The catalogue gave the flat weights as it was built for this supervisor's run; a
  // modifier made on a catalogue built otherwise flattens them itself.
  if (ItemMGMTRecord* im = itemCatalogue()) {
    for (std::size_t k = 0; k < im->ItemLevel.size() && k < im->OddsWeightEarly.size(); ++k) {
      const double w = im->ItemLevel[k] == 1 ? 5 : 0;
      im->OddsWeightEarly[k] = im->OddsWeightMid[k] = im->OddsWeightEnd[k] = w;
    }
  }
}

void SV10Manager::onCreate() { CreatePrestigeIndic(); }

void SV11DrawEnchDesc::reset() {
  DrawDescBool = false;
  DescTar = -1;
  DrawEnchName.clear();
  DrawDesc.clear();
  DrawDescX = DrawDescY = -1;
}

void SV11DrawEnchDesc::onDrawGui() {
  if (!DrawDescBool) return;
  Gfx& g = rt().gfx();
  const double w = 360, pad = 14;
  g.setFont(2);
  const double textH = g.textHeightExt(DrawDesc, -1, w - 2 * pad);
  const double h = 56 + textH + pad;
  // Keep the box on screen near the pointer.
  const double bx = std::clamp(DrawDescX + 32, 0.0, 1920 - w), by = std::clamp(DrawDescY + 30, 0.0, 1080 - h);
  const bool rock = DrawDTEnchType == 1;
  g.setAlpha(0.92);
  g.setColour(rock ? rgb(58, 50, 44) : rgb(30, 44, 78));
  g.rect(bx, by, bx + w, by + h);
  g.setAlpha(1);
  g.setColour(rock ? rgb(190, 160, 120) : rgb(120, 220, 255));
  g.rect(bx, by, bx + w, by + h, true);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setFont(1);
  g.text(bx + pad, by + pad, DrawEnchName);
  g.setColour(kWhite);
  g.setFont(2);
  g.textExt(bx + pad, by + 50, DrawDesc, -1, w - 2 * pad);
}

void SV11DrawEnchDesc::reflect(FieldVisitor& v) {
  v.field("DrawDescBool", DrawDescBool);
  v.field("DescTar", DescTar);
  v.field("DrawEnchName", DrawEnchName);
  v.field("DrawDesc", DrawDesc);
  v.field("DrawDTEnchType", DrawDTEnchType);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
}

}  // namespace glorp
