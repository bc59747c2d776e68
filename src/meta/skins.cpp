/*
 * Two constant tables hold the skins, and a skin's position in its table is its identity: the same
 * number picks its owned flag, its pictures and its text keys. Lookups check kind and index
 * against the tables, then against the length of the GAME vector, before a flag is read. Changes
 * write the flag, switch or GlorpCosmetic first and save afterwards, so the save sees the new
 * state. Pictures run from a code name through GetGlorpCosmoSpr to the board's art or skin_art,
 * with WornGlorpSprite laying the overriding rules on top.
 */
#include "meta/skins.h"

#include <string>

#include "board/board_art.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/seams.h"
#include "meta/achievements.h"
#include "meta/skin_art.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Order matters: the position indexes U_Cosmo_GlorpSkin and is the number in text keys and picture
// lookups. Moving a row would hand an owner's flag to another skin, so a new skin goes at the end.
constexpr std::array<BallSkinInfo, kBallSkins> kBall = {{
    {"default", 0, false, ""},
    {"frog", 10, false, ""},
    {"wumple", 10, false, "GlorpSkinCredit_Artist"},
    {"cheese", 10, false, "GlorpSkinCredit_Artist"},
    {"clown", 10, false, "GlorpSkinCredit_Artist"},
    {"cyborg", 10, false, "GlorpSkinCredit_Artist"},
    {"parasitic", 25, false, ""},
    {"half", 25, false, "GlorpSkinCredit_Artist"},
    {"olchap", 50, false, "GlorpSkinCredit_Artist"},
    {"party", 50, false, "GlorpSkinCredit_Artist"},
    {"punk", 50, false, "GlorpSkinCredit_Artist"},
    {"teratoma", 50, false, "GlorpSkinCredit_Artist"},
    {"babyface", 75, false, ""},
    {"goat", 75, false, ""},
    {"prototype", 100, false, ""},
    {"tonyfan", 0, true, ""},
    {"farmer", 0, true, "GlorpSkinCredit_Concept"},
    {"butterfly", 0, true, "GlorpSkinCredit_Concept"},
    {"marble", 0, true, "GlorpSkinCredit_Concept"},
    {"staremployee", 0, true, "GlorpSkinCredit_Concept"},
    {"car", 300, false, ""},
}};

// The position indexes both U_Cosmo_ItemSkin and ItemSkin_Toggle, so rows must keep their places
// here too.
constexpr std::array<ItemSkinInfo, kItemSkins> kItem = {{
    {"happyseal_skin1", 35, 103, 10, false},
    {"allseeingpyramid_skin1", 53, 121, 10, false},
    {"plastictree_skin1", 41, 109, 20, false},
    {"kidneybean_skin1", 46, 161, 20, false},
    {"eblock_skin1", 67, 135, 25, false},
    {"avocado_skin1", 137, 167, 25, false},
    {"pants_skin1", 0, 68, 25, false},
    {"tonoffeathers_skin1", 21, 89, 25, false},
    {"donut_skin1", 19, 157, 25, false},
    {"flyagaric_skin1", 15, 83, 50, false},
    {"noodle_skin1", 1, 153, 50, false},
    {"mannequinhead_skin1", 51, 119, 50, false},
    {"mollusk_skin1", 39, 107, 50, false},
    {"pedro_skin1", 14, 82, 50, false},
    {"claymanguy_skin1", 42, 110, 50, false},
    {"poopbutt_skin1", 65, 133, 0, true},
    {"seacucumber_skin1", 12, 80, 0, true},
    {"toyfish_skin1", 27, 95, 0, true},
    {"squid_skin1", 31, 99, 100, false},
}};

// An unknown kind is refused here, which lets the code behind this check treat "not a ball skin"
// as "item skin".
bool inTable(int kind, int index) {
  if (kind == kBallSkinKind) return index >= 0 && index < kBallSkins;
  if (kind == kItemSkinKind) return index >= 0 && index < kItemSkins;
  return false;
}

// The owned flags of a kind, or nullptr; a record of the wrong length never gets indexed.
std::vector<double>* ownedOf(GAME& g, int kind) {
  return kind == kBallSkinKind ? &g.U_Cosmo_GlorpSkin : kind == kItemSkinKind ? &g.U_Cosmo_ItemSkin : nullptr;
}

// Bounds come from the vector itself, not the table: with 20 flags stored, index 20 gives nullptr
// although the table has that skin. The pointer reaches into the vector, so it must not be kept
// across a resize.
double* entry(std::vector<double>* v, int index) {
  return v && index >= 0 && static_cast<std::size_t>(index) < v->size() ? &(*v)[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

// Without an installed save hook the change stays in memory, and the callers still report success.
void saveSkins() {
  if (seams::SaveData.installed()) seams::SaveData("Progression3");
}

// For example, "item_name" with 35 gives "item_name35".
std::string keyed(std::string_view stem, int index) { return std::string(stem) + std::to_string(index); }

}  // namespace

const std::array<BallSkinInfo, kBallSkins>& BallSkins() { return kBall; }
const std::array<ItemSkinInfo, kItemSkins>& ItemSkinTable() { return kItem; }

// The match is exact, upper and lower case included.
int BallSkinIndex(std::string_view code) {
  for (int i = 0; i < kBallSkins; ++i)
    if (kBall[static_cast<std::size_t>(i)].code == code) return i;
  return -1;
}

bool SkinForSale(int kind, int index) {
  if (!inTable(kind, index)) return false;
  const auto i = static_cast<std::size_t>(index);
  // The default ball skin needs its own test because it costs 0 without being a mystery skin. Item
  // skin 0 is an ordinary one and sells for 10.
  return kind == kBallSkinKind ? index != 0 && !kBall[i].mystery : !kItem[i].mystery;
}

// A result of 0 means "not for sale", not "free": ball skin 20 gives 300, ball skin 15 gives 0.
int SkinCost(int kind, int index) {
  if (!SkinForSale(kind, index)) return 0;
  const auto i = static_cast<std::size_t>(index);
  return kind == kBallSkinKind ? kBall[i].cost : kItem[i].cost;
}

std::string GlorpSkinNameKey(int index) {
  return inTable(kBallSkinKind, index) ? keyed("GlorpSkinName", index) : std::string();
}
std::string GlorpSkinDescKey(int index) {
  return inTable(kBallSkinKind, index) ? keyed("GlorpSkinDesc", index) : std::string();
}
// The range test must come first, as it guards the table read after it. Index 15 gives
// "GlorpSkin_Unlock_Instructions_15"; index 14 is no mystery skin and gives an empty key.
std::string GlorpSkinUnlockKey(int index) {
  return inTable(kBallSkinKind, index) && kBall[static_cast<std::size_t>(index)].mystery
             ? keyed("GlorpSkin_Unlock_Instructions_", index)
             : std::string();
}
// The number in this key is the item kind, not the skin index: skin 2 gives "item_name41".
std::string ItemSkinNameKey(int index) {
  return inTable(kItemSkinKind, index) ? keyed("item_name", kItem[static_cast<std::size_t>(index)].baseKind)
                                       : std::string();
}
std::string ItemSkinNickNameKey(int index) {
  return inTable(kItemSkinKind, index) ? keyed("ItemSkinNickName", index) : std::string();
}
std::string ItemSkinDescKey(int index) {
  return inTable(kItemSkinKind, index) ? keyed("ItemSkinDesc", index) : std::string();
}
std::string ItemSkinUnlockKey(int index) {
  return inTable(kItemSkinKind, index) && kItem[static_cast<std::size_t>(index)].mystery
             ? keyed("ItemSkin_Unlock_Instructions_", index)
             : std::string();
}

SpriteId GetGlorpCosmoSpr(std::string_view code, int which) {
  const int index = BallSkinIndex(code);
  if (index < 0) return kNoSprite;
  // The default skin has no picture in skin_art, so it borrows the board's.
  if (index == 0) return which == 0 ? board_spr::glorp() : board_spr::launcher();
  return skin_art::ballSkin(index, which);
}

// Each rule overwrites the result of the one before, so their order is their priority: in the
// tutorial the plain ball wins even with the explosive challenge in force.
SpriteId WornGlorpSprite(int which) {
  SpriteId s = GetGlorpCosmoSpr(GlorpCosmetic, which);
  // A tampered or foreign record's name: the default look rather than none.
  if (s == kNoSprite) s = GetGlorpCosmoSpr(kDefaultBallSkin, which);
  // The explosive challenge dresses every ball and its launcher as bombs.
  if (modifierInForce(RunModifier::CH7)) s = skin_art::explosive(which);
  // The main tutorial always teaches with the plain ball; this rule comes last.
  if (TutSeq != -1) s = GetGlorpCosmoSpr(kDefaultBallSkin, which);
  return s;
}

// A missing game or a flag vector too short for the index reads as not owned.
double ReturnCosmeticUnlocked(int kind, int index) {
  GAME* g = game();
  if (!g || !inTable(kind, index)) return 0;
  const double* o = entry(ownedOf(*g, kind), index);
  return o && *o != 0 ? 1 : 0;
}

// Ball skins compare names instead of flags, so at most one is on. If GlorpCosmetic holds an
// unknown name, none is on, not even the default that WornGlorpSprite then shows.
double ReturnCosmeticToggled(int kind, int index) {
  if (kind == kBallSkinKind)
    return inTable(kind, index) && GlorpCosmetic == kBall[static_cast<std::size_t>(index)].code ? 1 : 0;
  GAME* g = game();
  if (!g || !inTable(kind, index)) return 0;
  const double* t = entry(&g->ItemSkin_Toggle, index);
  return t && *t != 0 ? 1 : 0;
}

// Neither price nor SkinForSale is consulted here; the caller decides whether the skin may be had.
bool OwnCosmetic(int kind, int index) {
  GAME* g = game();
  if (!g || !inTable(kind, index)) return false;
  double* o = entry(ownedOf(*g, kind), index);
  if (!o || *o != 0) return false;
  *o = 1;
  saveSkins();
  return true;
}

// Ownership is not checked, unlike in ToggleCosmetic.
bool SelectGlorpSkin(std::string_view code) {
  if (BallSkinIndex(code) < 0) return false;
  GlorpCosmetic = std::string(code);
  saveSkins();
  return true;
}

bool ToggleCosmetic(int kind, int index) {
  GAME* g = game();
  // A skin that is not owned is left alone, and the answer is its present state, not a failure
  // code.
  if (!g || ReturnCosmeticUnlocked(kind, index) == 0) return ReturnCosmeticToggled(kind, index) != 0;
  if (kind == kBallSkinKind) {
    // The state is read before GlorpCosmetic changes, because the result depends on it: with
    // "frog" worn, index 1 selects "default" and returns false.
    const bool on = ReturnCosmeticToggled(kind, index) != 0;
    GlorpCosmetic = std::string(on ? kDefaultBallSkin : kBall[static_cast<std::size_t>(index)].code);
    saveSkins();
    return !on;
  }
  // The switches are a separate vector from the owned flags and may be shorter, so the index is
  // checked again.
  double* t = entry(&g->ItemSkin_Toggle, index);
  if (!t) return false;
  *t = *t != 0 ? 0 : 1;
  saveSkins();
  return *t != 0;
}

// The early return for an owned skin comes before both writes, so a repeated feat leaves
// Warehouse_Tutorial_Seen as it was.
bool UnlockMysterySkin(int kind, int index) {
  GAME* g = game();
  if (!g || !inTable(kind, index)) return false;
  double* o = entry(ownedOf(*g, kind), index);
  if (!o || *o != 0) return false;
  *o = 1;
  // Won before the first visit: the warehouse greets instead of teaching.
  g->Warehouse_Tutorial_Seen = 1;
  saveSkins();
  return true;
}

void OwnAllCosmetics(int kind) {
  GAME* g = game();
  std::vector<double>* owned = g ? ownedOf(*g, kind) : nullptr;
  if (!owned) return;
  const std::size_t n = static_cast<std::size_t>(kind == kBallSkinKind ? kBallSkins : kItemSkins);
  // Resizing first gives each table index a flag, even where the stored vector was short or empty;
  // surplus flags are cut off.
  owned->resize(n, 0);
  for (double& o : *owned) o = 1;
  saveSkins();
}

std::vector<SpriteId> AllSkinPictures() {
  std::vector<SpriteId> out;
  for (int i = 1; i < kBallSkins; ++i)
    for (int which = 0; which <= 1; ++which) out.push_back(skin_art::ballSkin(i, which));
  for (int s = 0; s < kItemSkins; ++s)
    for (int level = 0; level <= 1; ++level) out.push_back(skin_art::itemSkin(s, level));
  out.push_back(skin_art::marbleMystery());
  // Missing pictures are dropped, so a position in the result does not tell which skin it belongs
  // to.
  std::erase(out, kNoSprite);
  return out;
}

std::vector<SpriteId> WornSkinPictures() {
  std::vector<SpriteId> out;
  // Index 0 and the -1 of an unknown name both add nothing, as the default look is not among the
  // skins' pictures. The selected name is used as it is, without the overrides of WornGlorpSprite.
  const int ball = BallSkinIndex(GlorpCosmetic);
  if (ball > 0)
    for (int which = 0; which <= 1; ++which) out.push_back(skin_art::ballSkin(ball, which));
  if (const GAME* g = game())
    for (int s = 0; s < kItemSkins && static_cast<std::size_t>(s) < g->ItemSkin_Toggle.size(); ++s)
      if (g->ItemSkin_Toggle[static_cast<std::size_t>(s)] != 0)
        for (int level = 0; level <= 1; ++level) out.push_back(skin_art::itemSkin(s, level));
  std::erase(out, kNoSprite);
  return out;
}

// Does nothing when there is no graphics side, so it can be called without one.
void PaintWornSkinsAhead() {
  if (!rt().hasGfx()) return;
  Gfx& gfx = rt().gfx();
  for (SpriteId s : WornSkinPictures()) gfx.paintAhead(s);
}

}  // namespace glorp
