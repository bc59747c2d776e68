/*
 * Keeps the small row of carried keys and brings new ones into it. A won key starts as a flight
 * that fixes its landing spot when created, eases towards it and is destroyed on arrival; while a
 * row manager exists, that destruction puts the real key into the row and autosaves. A restored
 * key skips the flight, but both ways end in putInRow, which scales the key, matches its animation
 * to the row and records its entity id in the manager's list. Readers go through carried(), which
 * turns those ids back into live keys.
 */
#include "shop/unique_items.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/board_art.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/audio.h"
#include "platform/probe.h"
#include "platform/world.h"
#include "shop/bm_art.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ParMovingObject)
GLORP_REGISTER(ParUniqueItem)
GLORP_REGISTER(Unq_SuspiciousKey)
GLORP_REGISTER(Unq_PlasticKey)
GLORP_REGISTER(UnqItemMGMT)
GLORP_REGISTER(UnqItemMove)

namespace {

// Where the row stands when no manager is there to say.
constexpr double kRowX = 649, kRowY = 310, kRowStep = 16, kRowScale = 0.5;
constexpr double kFlightSnap = 40;  // a flight lands once closer than this

UnqItemMGMT* row() { return rt().first<UnqItemMGMT>(); }

// Dumps carry the row's fields while a board room holds it.
[[maybe_unused]] const bool kDumped = [] {
  addDumpSection([](const World& w, OrderedJson& d) {
    if (Entity* e = w.first(UnqItemMGMT::classInfo())) d["UnqItemMGMT"] = entityFields(*e);
  });
  return true;
}();

}  // namespace

// ---- the keys ----

void ParUniqueItem::onCreate() {
  imageSpeed = 1;
  // The effect waits for a timer because putInRow can set UnqSpawnFx only after creation has
  // returned; played here, it would sound for restored keys too.
  setTimer(kSpawnFx, 1);
}

void ParUniqueItem::onTimer(int n) {
  if (n != kSpawnFx || UnqSpawnFx == 0) return;
  rt().audio().play(board_snd::giftFireworks(), 2, false, 1, 1.4);
  Part_NewLife(*this, PartAmt(20));
}

void ParUniqueItem::reflect(FieldVisitor& v) {
  v.field("MyUnqItemID", MyUnqItemID);
  v.field("UnqSpawnFx", UnqSpawnFx);
}

void Unq_SuspiciousKey::onCreate() {
  ParUniqueItem::onCreate();
  MyUnqItemID = kUniqueSuspiciousKey;
  sprite = bm_art::suspiciousKey();
}

void Unq_PlasticKey::onCreate() {
  ParUniqueItem::onCreate();
  MyUnqItemID = kUniquePlasticKey;
  sprite = bm_art::plasticKey();
}

SpriteId UniqueItemSprite(double uniqueId) {
  return uniqueId == kUniquePlasticKey ? bm_art::plasticKey() : bm_art::suspiciousKey();
}

// ---- the row ----

void UnqItemMGMT::onDestroy() { UnqItem.clear(); }

void UnqItemMGMT::reflect(FieldVisitor& v) {
  v.field("UnqCoordX", UnqCoordX);
  v.field("UnqCoordY", UnqCoordY);
  v.field("UnqCoordOffset", UnqCoordOffset);
  v.field("UnqItemScale", UnqItemScale);
  v.field("UnqItem", UnqItem);
}

const ClassInfo* UnqItemMGMT::UnqObj(double uniqueId) {
  if (uniqueId == kUniqueSuspiciousKey) return &Unq_SuspiciousKey::classInfo();
  if (uniqueId == kUniquePlasticKey) return &Unq_PlasticKey::classInfo();
  return nullptr;
}

// The list holds entity ids as doubles, so each is cast back and looked up. Ids whose key is gone
// are skipped here but stay in UnqItem.
std::vector<ParUniqueItem*> UnqItemMGMT::carried() const {
  std::vector<ParUniqueItem*> out;
  for (double id : UnqItem)
    if (Entity* e = rt().findAny(static_cast<Id>(id)); e && e->alive())
      if (auto* k = e->as<ParUniqueItem>()) out.push_back(k);
  return out;
}

int UniqueItemsPresent() { return rt().count<ParUniqueItem>(); }

double NextUniqueItemX() {
  const UnqItemMGMT* m = row();
  const double x0 = m ? m->UnqCoordX : kRowX, step = m ? m->UnqCoordOffset : kRowStep;
  // With two keys standing and the default row, the next one goes to 649 + 16 * 2 = 681.
  return x0 + step * UniqueItemsPresent();
}

double UniqueRowDepth() { return World::layerDepthOf("Prompts") - 1; }

void SetUniqueRowDepth(double depth) {
  if (const UnqItemMGMT* m = row())
    for (ParUniqueItem* k : m->carried()) k->setDepth(depth);
}

namespace {

ParUniqueItem* putInRow(double uniqueId, double x, double y, bool spawnFx) {
  const ClassInfo* cls = UnqItemMGMT::UnqObj(uniqueId);
  if (!cls) return nullptr;
  // The cast holds because UnqObj returns only classes derived from ParUniqueItem; a new id must
  // keep to that.
  auto* key = static_cast<ParUniqueItem*>(rt().createAtDepth(*cls, x, y, UniqueRowDepth()));
  if (!key) return nullptr;
  UnqItemMGMT* m = row();
  const double scale = m ? m->UnqItemScale : kRowScale;
  key->xscale = key->yscale = scale;
  key->UnqSpawnFx = spawnFx ? 1 : 0;
  if (m) {
    // The new key's frame follows its nearest neighbour so the row moves together.
    const ParUniqueItem* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    for (ParUniqueItem* k : m->carried()) {
      const double d = std::hypot(k->x - x, k->y - y);
      if (d < best) best = d, nearest = k;
    }
    if (nearest) key->imageIndex = nearest->imageIndex;
    // Added only after the search above: already in the list, the new key would be its own nearest
    // neighbour at distance 0.
    m->UnqItem.push_back(static_cast<double>(key->id()));
  }
  return key;
}

}  // namespace

ParUniqueItem* RestoreUniqueItem(double uniqueId) {
  const UnqItemMGMT* m = row();
  return putInRow(uniqueId, NextUniqueItemX(), m ? m->UnqCoordY : kRowY, false);
}

// ---- a key flying in ----

UnqItemMove* LaunchUniqueItemFlight(double uniqueId, double x, double y, double depth) {
  if (!UnqItemMGMT::UnqObj(uniqueId)) return nullptr;
  auto* move = rt().createAtDepth<UnqItemMove>(x, y, depth);
  move->HeldUnqItem = uniqueId;
  move->sprite = UniqueItemSprite(uniqueId);
  return move;
}

void UnqItemMove::onCreate() {
  const UnqItemMGMT* m = row();
  TarX = NextUniqueItemX();
  TarY = m ? m->UnqCoordY : kRowY;
  imageSpeed = 1;
}

void UnqItemMove::onStep() {
  // Each frame covers a quarter of the way, in whole pixels: 400 away becomes 300, then 225. The
  // last pixel would round to no move at all, so the flight ends by distance and not by reaching
  // the spot.
  if (std::hypot(TarX - x, TarY - y) < kFlightSnap) {
    destroy();
    return;
  }
  x = std::round(x + (TarX - x) / 4);
  y = std::round(y + (TarY - y) / 4);
  const UnqItemMGMT* m = row();
  const double target = m ? m->UnqItemScale : kRowScale;
  // With a row scale of 0.5, a scale of 1 goes to 0.875 and then 0.78125. The clamp needs a target
  // no greater than 1.
  xscale = std::clamp(xscale + (target - xscale) / 4, target, 1.0);
  yscale = std::clamp(yscale + (target - yscale) / 4, target, 1.0);
  Part_SparkleTrail(*this, 2);
}

void UnqItemMove::onDestroy() {
  // A flight cut short by leaving the board room lands nowhere.
  if (!row()) return;
  // The key stands exactly on the target, not where the flight stopped short of it.
  putInRow(HeldUnqItem, TarX, TarY, true);
  HeldUnqItem = -1;  // landed: the autosave finds it in the row, not in flight
  seams::Save_AutoSave(true);
}

void UnqItemMove::reflect(FieldVisitor& v) {
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("HeldUnqItem", HeldUnqItem);
}

}  // namespace glorp
