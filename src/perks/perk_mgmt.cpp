/*
 * Holds the perk table and the perks owned in a run, and lays out and draws their row. The table
 * is a set of parallel columns indexed by perk id, filled from startRows through Init_Perk.
 * TakePerk creates a perk and lists it in PerkInst; the first of its class also enters
 * PerkDispList, which decides the places in the row, while later ones are hidden copies stacked on
 * it. AlignPerks moves each shown perk together with its copies, and PerkStackDraw counts PerkInst
 * by class for the badges.
 */
#include "perks/perk_mgmt.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/event_names.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "items/tooltip.h"
#include "perks/par_perk.h"
#include "perks/perk_art.h"
#include "perks/perk_kinds.h"
#include "perks/perks.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(PerkMGMT)
GLORP_REGISTER(PerkAligner)
GLORP_REGISTER(PerkStackDraw)

namespace {

constexpr double kSpacing = 59;
constexpr int kTitleColour = rgb(77, 255, 77);
constexpr double kBoxWidth = 528;

// A row lives just while onCreate runs: its values are copied or moved into the manager's columns.
struct Row {
  int id;  // perk_kind
  const char* trigger;
  int tier, type, pool, alt;
  std::vector<TextArg> fills;  // after the leading line break
  int colour;
};

// The table as a run starts it, one row per perk, in id order. Fills of the two counting
// rows follow their counters.
std::vector<Row> startRows() {
  const LvlMGMT* l = lvl();
  // Without a level manager the count of foods is taken as 0, so the table can still be built.
  const double foods = l ? l->CounterFoodsEaten : 0;
  return {
      {perk_kind::kNone, "", -1, 0, 0, 0, {}, 16777215},
      {perk_kind::kSnakeEyes, "S2Trigger1", 1, 1, 1, 1, {2}, 65280},
      {perk_kind::kKebab, "GlorpDies", 0, 1, 0, 0, {50}, 13428479},
      {perk_kind::kRayGun, "PegFullPop", 0, 1, 1, 0, {40, 3}, 16776960},
      {perk_kind::kSpeedy, "GlorpDies", 0, 0, 1, 0, {"1.5"}, 16776960},
      {perk_kind::kBattery, "S5Trigger10", 2, 1, 1, 0, {4}, 65535},
      {perk_kind::kCheesy, "3Second", 0, 1, 1, 0, {}, 65535},
      {perk_kind::kWaffle, "FirstPop", 0, 1, 1, 0, {}, 4235519},
      {perk_kind::kChaotic, "1Second", 0, 1, 1, 0, {}, 16711935},
      {perk_kind::kZombie, "GlorpDies", 0, 1, 1, 0, {"\""}, 255},
      // Chance and slot, both 5: the trigger states the chance, so the text names the slot.
      {perk_kind::kSpringy, "GlorpBounceOdds5", 0, 0, 1, 0, {5, 5}, 8421504},
      {perk_kind::kPingPong, "HitWall5", 1, 1, 0, 0, {}, 16777215},
      {perk_kind::kMysteryBox, "GlorpLaunchPerk", 0, 1, 1, 0, {1, 3}, 8388736},
      {perk_kind::kTrophy, "PassGoalOnce", 1, 1, 1, 0, {3, 3}, 65535},
      {perk_kind::kPenny, "FirstPop", 2, 1, 1, 0, {4, 7}, 18355},
      {perk_kind::kMeaty, "30Popped", 1, 1, 1, 0, {2}, 6711039},
      {perk_kind::kCubey, "FirstPop", 1, 1, 1, 0, {4, 4}, 16711680},
      {perk_kind::kCharity, "GlorpDies", 1, 0, 1, 0, {2, 25}, 32768},
      {perk_kind::kCandle, "GlorpDies", 0, 0, 1, 0, {5}, 39423},
      {perk_kind::kTornado, "FirstPop", 1, 0, 1, 0, {2}, 4210752},
      {perk_kind::kDrainer, "10Popped", 0, 0, 1, 0, {3}, 32768},
      {perk_kind::kCardTower, "15Popped", 0, 0, 1, 0, {"\""}, 16777215},
      {perk_kind::kEggy, "20Popped", 0, 0, 1, 0, {}, 16777215},
      {perk_kind::kBuckshot, "FirstPop", 0, 0, 1, 0, {2}, 4235519},
      {perk_kind::kVoid, "GlorpDies", 0, 0, 1, 0, {7}, 0},
      {perk_kind::kEnlightened, "FirstPop", 2, 0, 1, 0, {3}, 8388736},
      {perk_kind::kArchaic, "1andHalfSecond", 0, 0, 1, 0, {}, 13184},
      {perk_kind::kWarlock, "GlorpDies", 0, 0, 1, 0, {"\""}, 12865023},
      {perk_kind::kGourmet, "FirstPop", 0, 0, 1, 0, {7, 10, static_cast<long>(foods)}, 65535},
      {perk_kind::kLunar,
       "GlorpDies",
       0,
       0,
       1,
       0,
       {6, 7, static_cast<long>(std::floor(CurrentRnd / 7))},
       6684672},
      {perk_kind::kCroissant, "PegHalve10", 0, 0, 0, 0, {3, 25}, 3386879},
      {perk_kind::kCroissantJelly, "PegHalve4", 0, 0, 0, 0, {3, 25}, 6029542},
      {perk_kind::kKebabSpicy, "GlorpDies", 0, 1, 0, 0, {100}, 255},
  };
}

// The line break becomes the first argument, ahead of the row's own fills: the Kebab text receives
// a line break and then 50. Row 0 takes no arguments at all. The list is passed by value, so the
// insertion stays local.
std::string filledDesc(int id, std::vector<TextArg> fills) {
  const std::string key = "perk_desc" + std::to_string(id);
  if (id == 0) return Text(key);
  fills.insert(fills.begin(), TextArg("\n"));
  return TextWithArgs(key, fills);
}

// A row whose trigger names neither an event nor another trigger word would wait for
// nothing: it is said once a session, and the row listens to nothing and leaves the chest pool.
void inertIfUnknownTrigger(int id, Row& r) {
  if (isTriggerWord(r.trigger)) return;
  static std::set<int> told;
  // The insertion succeeds once per id, and the static set outlives the manager, so a new run does
  // not repeat the message. The trigger is blanked only afterwards because the message quotes it.
  if (told.insert(id).second)
    logLine("perk table row " + std::to_string(id) + ": no event or trigger word is called \"" + r.trigger + "\"");
  r.trigger = "";
  r.pool = 0;
}

// Gives nullptr for an id whose entity is gone or is not a perk, which lets callers skip stale
// entries in the lists.
ParPerk* perkOf(Id id) {
  Entity* e = rt().find(id);
  return e ? e->as<ParPerk>() : nullptr;
}

// Every owned perk of the class, the shown one first.
std::vector<ParPerk*> ofClass(const PerkMGMT& pm, const ClassInfo& cls) {
  // PerkInst is in order of gain and the first of a class is the one TakePerk shows, hence the
  // shown one leads. Classes are compared by address, so a derived class would not count as the
  // same perk.
  std::vector<ParPerk*> out;
  for (Id id : pm.PerkInst)
    if (ParPerk* p = perkOf(id); p && &p->cls() == &cls) out.push_back(p);
  return out;
}

}  // namespace

PerkMGMT* perkMgmt() { return rt().first<PerkMGMT>(); }

void PerkMGMT::onCreate() {
  for (Row& r : startRows()) {
    const int id = r.id;
    // This has to come before Init_Perk, which takes over the trigger and pool values it may have
    // cleared.
    inertIfUnknownTrigger(id, r);
    Init_Perk(id, Text("perk_name" + std::to_string(id)), perk_kind::ClassName(id), r.trigger, r.tier, r.type,
              r.pool, r.colour, r.alt, filledDesc(id, std::move(r.fills)));
  }
}

void PerkMGMT::Init_Perk(int id, std::string name, std::string cls, std::string trigger, double tier, double type,
                         double pool, double colour, double alt, std::string descBase) {
  if (id < 0) return;
  const auto i = static_cast<std::size_t>(id);
  // Lengthens a column just enough to hold index i and never shortens it. Id 32 gives 33 entries,
  // and existing rows keep their values.
  auto grow = [i](auto& v) {
    if (v.size() <= i) v.resize(i + 1);
  };
  // All eleven columns grow together, so an id that fits one of them fits the others.
  grow(PerkID), grow(PerkObj), grow(PerkTrigger), grow(PerkTrigText), grow(PerkDescBase), grow(PerkDesc);
  grow(PerkTier), grow(PerkType), grow(InPerkItemPool), grow(AltPerkDescVal), grow(PerkFxCol);
  PerkID[i] = std::move(name);
  PerkObj[i] = std::move(cls);
  PerkTrigger[i] = std::move(trigger);
  PerkTrigText[i] = PerkTrigger[i].empty() ? std::string() : Text(PerkTrigger[i]);
  PerkDescBase[i] = std::move(descBase);
  AltPerkDescVal[i] = alt;
  // The full text is the trigger's text followed by the body, so it can be built only once both
  // are set. The setters below rebuild it for the same reason.
  PerkDesc[i] = PerkTrigText[i] + PerkDescBase[i];
  PerkTier[i] = tier;
  PerkType[i] = type;
  InPerkItemPool[i] = pool;
  PerkFxCol[i] = colour;
}

// Changes the table row and its texts; the EvType of perks already made is not touched here.
void PerkMGMT::setTrigger(int id, const std::string& trigger) {
  if (!validId(id)) return;
  const auto i = static_cast<std::size_t>(id);
  PerkTrigger[i] = trigger;
  PerkTrigText[i] = Text(trigger);
  PerkDesc[i] = PerkTrigText[i] + PerkDescBase[i];
}

void PerkMGMT::setDescBase(int id, std::string descBase) {
  if (!validId(id)) return;
  const auto i = static_cast<std::size_t>(id);
  PerkDescBase[i] = std::move(descBase);
  PerkDesc[i] = PerkTrigText[i] + PerkDescBase[i];
}

void PerkMGMT::leavePool(int id) {
  if (validId(id)) InPerkItemPool[static_cast<std::size_t>(id)] = 0;
}

void PerkMGMT::leavePoolOfTier(int tier) {
  // Starts at 1 to pass over the "none" row.
  for (std::size_t i = 1; i < PerkTier.size() && i < InPerkItemPool.size(); ++i)
    if (PerkTier[i] == tier) InPerkItemPool[i] = 0;
}

void PerkMGMT::drawTriggers(std::vector<std::string> list) {
  if (list.empty()) return;
  Rng& r = rt().rng();
  // Every row gets its own shuffle of the whole list, so two perks may draw the same trigger. Row
  // 0 draws too, and skipping it would shift the random sequence for the rows after it.
  for (std::size_t i = 0; i < PerkTrigger.size(); ++i) {
    r.shuffle(list);
    PerkTrigger[i] = list.front();
    PerkTrigText[i] = Text(PerkTrigger[i]);
    PerkDesc[i] = PerkTrigText[i] + PerkDescBase[i];
  }
}

std::vector<ParPerk*> PerkMGMT::owned() const {
  std::vector<ParPerk*> out;
  for (Id id : PerkInst)
    if (ParPerk* p = perkOf(id)) out.push_back(p);
  return out;
}

int PerkMGMT::stackCount(const ParPerk& perk) const { return static_cast<int>(ofClass(*this, perk.cls()).size()); }

void PerkMGMT::onDrawGui() {
  // A coordinate of -1 means that no place is set for the tooltip.
  if (DrawPerkPrev != 1 || DrawDescX == -1 || DrawDescY == -1) return;
  Gfx& g = rt().gfx();
  // The font must be chosen before the text is measured, since the height depends on it.
  g.setFont(LocalEqualFont(12));
  const double bodyH = g.textHeightExt(DrawDesc, 26, 513);
  // Keeps the anchor between the body height plus 65 and 1040. With a body of 100, a requested y
  // of 120 becomes 165. The body must not exceed 975, or the bounds given to clamp would cross.
  const double y = std::clamp(DrawDescY, bodyH + 65, 1040.0);
  DrawPerkTooltip(DrawPerkName, DrawDesc, DrawTier, DrawAltDescVal, DrawDescX, y, DescAlp);
}

void DrawPerkTooltip(const std::string& name, const std::string& desc, double tier, double altDesc, double x,
                     double y, double alpha) {
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(12));
  // The plain perk badge is always there; tier 1 adds the rare badge and tier 2 the ultra rare
  // one.
  std::vector<SpriteId> badges = {perk_spr::badgePerk()};
  if (tier == 1) badges.push_back(perk_spr::badgeRarePerk());
  if (tier == 2) badges.push_back(perk_spr::badgeUltraRarePerk());
  const std::string second = altDesc == 1 ? Text("altdesc_disable", "\n") : std::string();
  DrawTooltipCombo(name, kTitleColour, desc, x, y, kBoxWidth, perk_spr::backerPerk(), second,
                   perk_spr::backerAltDisable(), std::clamp(alpha, 0.0, 1.0), badges, JitterFrame);
  g.setAlpha(1);
}

void PerkMGMT::reflect(FieldVisitor& v) {
  // The text columns and the lists of perks are in the dump's own section.
  v.field("PerkTier", PerkTier);
  v.field("PerkType", PerkType);
  v.field("InPerkItemPool", InPerkItemPool);
  v.field("AltPerkDescVal", AltPerkDescVal);
  v.field("PerkFxCol", PerkFxCol);
  v.field("PerkCount", PerkCount);
  v.field("PerkTrigTickUp", PerkTrigTickUp);
  v.field("PerkX", PerkX);
  v.field("PerkY", PerkY);
  v.field("PerkEndSpace", PerkEndSpace);
  v.field("PerkScale", PerkScale);
  v.field("DrawPerkPrev", DrawPerkPrev);
  v.field("DescAlp", DescAlp);
  v.field("DescTar", DescTar);
  v.field("DrawPerkName", DrawPerkName);
  v.field("DrawDesc", DrawDesc);
  v.field("DrawAltDescVal", DrawAltDescVal);
  v.field("DrawTier", DrawTier);
  v.field("DrawType", DrawType);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
}

bool PerkAimPoint(int id, double& x, double& y) {
  const PerkMGMT* pm = perkMgmt();
  if (!pm) return false;
  // An owned perk is aimed at where its icon stands now, and false says that no new place will be
  // taken. Without a manager the result is also false, with x and y left as they were.
  for (ParPerk* p : pm->owned()) {
    if (p->MyPerkID != id) continue;
    x = p->x;
    y = p->y;
    return false;
  }
  PerkRowPlace(static_cast<double>(pm->PerkDispList.size()), x, y);
  return true;
}

void PerkRowPlace(double n, double& x, double& y) {
  const PerkMGMT* pm = perkMgmt();
  if (!pm) return;
  // Places count from 0, so n below the limit means that n + 1 perks still fit, which agrees with
  // the test in AlignPerks. Place 3 lies 177 to the right of PerkX.
  if (n < kPerkRowFits) {
    x = pm->PerkX + kSpacing * n;
  } else {
    const double s = roundHalfEven((pm->PerkEndSpace - pm->PerkX) / (n + 1));
    x = pm->PerkX + s * (n + 1);
  }
  y = pm->PerkY;
}

ParPerk* TakePerk(int id) {
  PerkMGMT* pm = perkMgmt();
  if (!pm || !pm->validId(id)) return nullptr;
  const ClassInfo* cls = ClassInfo::byName(pm->PerkObj[static_cast<std::size_t>(id)]);
  // Rejects a name with no class, a class that cannot be made and one that is not a perk. The cast
  // after creation relies on this.
  if (!cls || !cls->make || !cls->isA(ParPerk::classInfo())) return nullptr;
  // Collected before the new perk is listed; otherwise it would find itself and never count as the
  // first of its class.
  const std::vector<ParPerk*> same = ofClass(*pm, *cls);
  double x = 0, y = 0;
  PerkAimPoint(id, x, y);
  auto* perk = static_cast<ParPerk*>(rt().create(*cls, x, y, "LevelEnt2"));
  perk->xscale = perk->yscale = pm->PerkScale;
  // When the row still fits, this aligner removes itself on its first step, as the perk was
  // already created in its place.
  rt().create<PerkAligner>(0, 0, "GAME");
  pm->PerkInst.push_back(perk->id());
  if (same.empty()) {
    pm->PerkDispList.push_back(perk->id());
  } else {
    // A stack copy: it fires like the shown one but only the badge tells of it.
    perk->visible = false;
    // One drawer serves all the stacks, so it is made only if none exists.
    if (!rt().exists<PerkStackDraw>()) rt().create<PerkStackDraw>(0, 0, "UnderCursor");
  }
  // Counts hidden copies as well, unlike the length of PerkDispList.
  pm->PerkCount += 1;
  return perk;
}

void TakeAllPerksAway() {
  PerkMGMT* pm = perkMgmt();
  // Perks are destroyed even when there is no manager, and inactive ones are included. The lists
  // are emptied afterwards so that no ids of destroyed perks remain in them.
  for (Entity* e : rt().allIncludingInactive(ParPerk::classInfo()))
    if (e->alive()) e->destroy();
  if (!pm) return;
  pm->PerkInst.clear();
  pm->PerkDispList.clear();
  pm->PerkCount = 0;
}

void AlignPerks() {
  const PerkMGMT* pm = perkMgmt();
  if (!pm) return;
  const auto n = static_cast<double>(pm->PerkDispList.size());
  // An empty row takes the fixed spacing, which also keeps the division away from n = 0.
  const double spacing = n <= kPerkRowFits ? kSpacing : roundHalfEven((pm->PerkEndSpace - pm->PerkX) / n);
  for (std::size_t i = 0; i < pm->PerkDispList.size(); ++i) {
    ParPerk* shown = perkOf(pm->PerkDispList[i]);
    if (!shown) continue;
    const double tx = pm->PerkX + spacing * static_cast<double>(i), ty = pm->PerkY;
    for (ParPerk* p : ofClass(*pm, shown->cls())) {
      // A row that fits is set in place at once. A crowded one glides: 40 away moves 10 and leaves
      // 30. Since quarter steps alone would never quite arrive, the last 2 pixels are jumped.
      if (n <= kPerkRowFits || std::hypot(p->x - tx, p->y - ty) <= 2) {
        p->x = tx;
        p->y = ty;
      } else {
        p->x += (tx - p->x) / 4;
        p->y += (ty - p->y) / 4;
      }
    }
  }
}

void PerkAligner::onStep() {
  const PerkMGMT* pm = perkMgmt();
  if (!pm || pm->PerkDispList.size() <= static_cast<std::size_t>(kPerkRowFits)) {
    destroy();
    return;
  }
  // Started once and left to run, as setting it again each step would keep the aligner alive for
  // good. Twenty quarter steps shrink a gap of 300 to about 1, inside the snapping distance.
  if (!timerRunning(kGone)) setTimer(kGone, 20);
  AlignPerks();
}

void PerkAligner::onTimer(int n) {
  if (n == kGone) destroy();
}

void PerkStackDraw::onDraw() {
  const PerkMGMT* pm = perkMgmt();
  if (!pm || pm->PerkDispList.empty() || !rt().exists<ParPerk>()) return;
  Gfx& g = rt().gfx();
  const Input& in = rt().input();
  // The caller's font is kept and put back at the end, while alignment and colour return to fixed
  // values: left, top and white.
  const int font = g.font();
  g.setFont(LocalEqualFont(10));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // Each class counted once: asking every shown perk for its stack walks all owned perks.
  std::vector<std::pair<const ClassInfo*, int>> counts;
  // Finds the class's entry or the end of the list. It captures counts by reference, so it also
  // sees entries added during the loop below.
  const auto countOf = [&](const ClassInfo& cls) {
    return std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == &cls; });
  };
  for (Id id : pm->PerkInst) {
    const ParPerk* p = perkOf(id);
    if (!p) continue;
    if (auto at = countOf(p->cls()); at != counts.end())
      ++at->second;
    else
      counts.emplace_back(&p->cls(), 1);
  }
  for (Id id : pm->PerkDispList) {
    ParPerk* p = perkOf(id);
    if (!p) continue;
    const auto at = countOf(p->cls());
    const int count = at == counts.end() ? 0 : at->second;
    // A single perk gets no badge.
    if (count <= 1) continue;
    // Asks for an instance of this very class under the mouse, so pointing at one stack lights up
    // that badge alone.
    const bool hovered = rt().instanceAt(p->cls(), in.mouseX(), in.mouseY()) != nullptr;
    g.sprite(perk_spr::stackBox(), hovered ? 1 : 0, p->x, p->y + 23);
    g.setColour(hovered ? kWhite : kBlack);
    g.text(p->x, p->y + 27, std::to_string(count));
  }
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setFont(font);
  g.setColour(kWhite);
}

}  // namespace glorp
