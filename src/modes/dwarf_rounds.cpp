#include "modes/dwarf_rounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/ladder.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "core/seams.h"
#include "core/shared.h"
#include "items/tooltip.h"
#include "perks/enchant_art.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(SV11Manager)
GLORP_REGISTER(SV11DrawEnchDesc)
GLORP_REGISTER(DwarfZaruPegLoader)

namespace {

using Mix = std::vector<GemCount>;

// Round types 1..42, each a list of counts and gem names in placing order.
const std::array<Mix, kDwarfRoundTypes + 1>& mixes() {
  static const std::array<Mix, kDwarfRoundTypes + 1> table = {{
      {},
      {{1, "ruby"}, {1, "sapphire"}, {1, "sandstone"}},
      {{1, "ruby"}, {3, "emerald"}, {1, "sandstone"}},
      {{1, "garnet"}, {2, "ruby"}, {1, "foolsgold"}},
      {{3, "sapphire"}, {1, "sulfur"}},
      {{1, "opal"}, {1, "emerald"}, {1, "sulfur"}},
      {{3, "sapphire"}, {2, "emerald"}, {1, "foolsgold"}, {1, "sulfur"}},
      {{4, "opal"}, {2, "emerald"}, {1, "sandstone"}, {1, "sulfur"}},
      {{4, "ruby"}, {1, "emerald"}, {1, "foolsgold"}, {1, "sulfur"}},
      {{2, "sapphire"}, {2, "amethyst"}, {1, "coal"}},
      {{4, "emerald"}, {2, "opal"}, {1, "diamond"}, {2, "sandstone"}},
      {{2, "diamond"}, {2, "sulfur"}},
      {{4, "garnet"}, {1, "foolsgold"}, {1, "sulfur"}},
      {{4, "amethyst"}, {1, "coal"}, {1, "slate"}},
      {{3, "emerald"}, {3, "opal"}, {3, "sulfur"}},
      {{3, "ruby"}, {2, "foolsgold"}, {1, "sulfur"}},
      {{3, "diamond"}, {2, "emerald"}, {3, "sandstone"}},
      {{2, "topaz"}, {2, "opal"}, {1, "sandstone"}},
      {{4, "amethyst"}, {1, "topaz"}, {1, "coal"}},
      {{3, "garnet"}, {2, "foolsgold"}},
      {{1, "topaz"}, {1, "malachite"}, {1, "sandstone"}},
      {{2, "malachite"}, {2, "sulfur"}},
      {{2, "diamond"}, {1, "aventurine"}, {2, "sulfur"}},
      {{2, "topaz"}, {1, "aventurine"}, {1, "slate"}},
      {{3, "amethyst"}, {1, "diamond"}, {1, "slate"}},
      {{2, "sapphire"}, {2, "topaz"}, {2, "coal"}},
      {{4, "opal"}, {3, "diamond"}, {3, "sulfur"}},
      {{3, "malachite"}, {1, "diamond"}, {1, "coal"}, {3, "sulfur"}},
      {{2, "topaz"}, {3, "amethyst"}, {2, "sulfur"}},
      {{4, "sapphire"}, {1, "aventurine"}, {2, "sulfur"}},
      {{2, "goldendiamond"}, {1, "malachite"}, {1, "slate"}, {2, "sulfur"}},
      {{3, "topaz"}, {2, "amethyst"}, {1, "tourmaline"}, {2, "sandstone"}},
      {{3, "diamond"}, {1, "opal"}, {1, "slate"}, {3, "sulfur"}},
      {{3, "goldendiamond"}, {1, "amethyst"}, {2, "coal"}},
      {{3, "sapphire"}, {2, "topaz"}, {1, "peridot"}, {3, "sandstone"}},
      {{3, "peridot"}, {1, "amber"}, {1, "slate"}, {1, "sulfur"}},
      {{3, "amber"}, {3, "opal"}, {3, "sandstone"}},
      {{4, "tourmaline"}, {4, "sulfur"}},
      {{3, "amber"}, {3, "malachite"}, {2, "sulfur"}},
      {{4, "goldendiamond"}, {1, "sulfur"}, {1, "coal"}},
      {{2, "malachite"}, {1, "amber"}, {2, "sandstone"}, {2, "sulfur"}},
      {{4, "amethyst"}, {2, "topaz"}, {3, "sandstone"}},
      {{5, "topaz"}, {2, "peridot"}, {2, "sulfur"}},
  }};
  return table;
}

struct GemName {
  std::string_view name;
  int kind;
};
constexpr GemName kGems[] = {
    {"ruby", 21},       {"garnet", 22},  {"sapphire", 23},   {"emerald", 24},       {"amethyst", 25},
    {"topaz", 27},      {"opal", 28},    {"aventurine", 29}, {"diamond", 30},       {"goldendiamond", 32},
    {"malachite", 33},  {"tourmaline", 34}, {"peridot", 36}, {"amber", 37},         {"coal", 38},
    {"slate", 39},      {"foolsgold", 40}, {"sulfur", 42},   {"sandstone", 43},
};

std::vector<int> span(int from, int to) {
  std::vector<int> v;
  for (int t = from; t <= to; ++t) v.push_back(t);
  return v;
}

// A bogus round number from a record must not make the table huge.
constexpr double kMostTableRounds = 1'000'000;

int drawType(double round, Rng& r) {
  const std::vector<int> choices = dwarfRoundTypeChoices(round);
  return choices[static_cast<std::size_t>(r.irandomRange(0, static_cast<std::int64_t>(choices.size()) - 1))];
}

// The cell entity of board cell n, nullptr while none stands.
GridCell* cellEntity(int n) {
  const LvlMGMT* l = lvl();
  if (!l || n < 0 || n >= static_cast<int>(l->GridInst.size())) return nullptr;
  GridCell* cell = rt().find<GridCell>(l->GridInst[static_cast<std::size_t>(n)]);
  return cell && cell->alive() ? cell : nullptr;
}

// The peg standing on cell n, nullptr while none does.
ParPeg* pegOnCell(int n) {
  const GridCell* cell = cellEntity(n);
  if (!cell) return nullptr;
  for (Entity* e : rt().instancesAt(ParPeg::classInfo(), cell->x, cell->y))
    if (e->alive()) return static_cast<ParPeg*>(e);
  return nullptr;
}

bool enchantedCell(int n) {
  const GridCell* cell = cellEntity(n);
  return cell && rt().instanceAt(ParEnchant::classInfo(), cell->x, cell->y) != nullptr;
}

// A cell the model fills stands without its peg: the board is being laid again.
bool boardComingBack() {
  const LvlMGMT* l = lvl();
  if (!l) return false;
  for (int n = 1; n <= kGridCells && n < static_cast<int>(l->Grid.size()); ++n)
    if (l->Grid[static_cast<std::size_t>(n)] > 0 && cellEntity(n) && !pegOnCell(n)) return true;
  return false;
}

// The gem arrives by a bolt that starts on its own peg and shows nothing: the board is
// rebuilt once the last bolt is gone, and the gem comes up with its peg.
void enchantByBolt(ParPeg& peg, int kind) {
  auto* bolt = rt().create<EnchanterBolt>(peg.x, peg.y, "Prompts");
  bolt->sprite = kNoSprite;
  bolt->EnchantBoltBoss = 0;
  bolt->TargetPeg = peg.id();
  EnchantPeg(peg, kind, false);
}

}  // namespace

std::span<const GemCount> dwarfRoundMix(int type) {
  if (type < 1 || type > kDwarfRoundTypes) return {};
  const Mix& m = mixes()[static_cast<std::size_t>(type)];
  return {m.data(), m.size()};
}

int dwarfGemKind(std::string_view gem) {
  for (const GemName& g : kGems)
    if (g.name == gem) return g.kind;
  return -1;
}

bool dwarfPlacedKind(double kind) {
  for (const GemName& g : kGems)
    if (g.kind == kind) return true;
  return false;
}

std::vector<int> dwarfRoundTypeChoices(double round) {
  if (!(round >= 1)) return {0};
  const bool odd = std::fmod(std::floor(round), 2) == 1;
  if (round <= 5) return odd ? std::vector<int>{1, 4, 5} : std::vector<int>{2, 3};
  if (round <= 20) return odd ? span(10, 12) : span(6, 9);
  if (round <= 60) return odd ? span(13, 19) : span(20, 24);
  if (round <= 81) return odd ? span(25, 33) : span(34, 42);
  return span(13, 33);
}

int dwarfTimelineCode(int round) {
  static constexpr int kShops[] = {5, 10, 19, 25, 30, 35, 39, 45, 50, 59, 65, 70, 75, 79};
  static constexpr int kChests[] = {9, 21, 29, 41, 49, 61, 69};
  if (std::find(std::begin(kShops), std::end(kShops), round) != std::end(kShops)) return 1;
  if (std::find(std::begin(kChests), std::end(kChests), round) != std::end(kChests)) return 5;
  if (round == 15 || round == 55) return 6;
  if (round == 80) return 3;
  if (round == 81) return 4;
  return 0;
}

// ---- the manager ----

void SV11Manager::onCreate() {
  DwarfZaruEvRoundType = 1;
  TipInst = rt().create<SV11DrawEnchDesc>(0, 0, "GAME")->id();
  // One clock for every enchantment look of the run, kept across won rounds.
  if (!rt().exists<EnchImgIdSync>()) {
    auto* clock = rt().create<EnchImgIdSync>(0, 0, "Boundaries");
    const EnchantMGMT* em = rt().first<EnchantMGMT>();
    clock->sprite = em && em->EnchantSpr.size() > static_cast<std::size_t>(kEnchFirstGem)
                        ? em->EnchantSpr[static_cast<std::size_t>(kEnchFirstGem)]
                        : ench_spr::look(kEnchFirstGem);
    clock->imageIndex = 0;
  }
  // The generator as it stands: the supervisor sets no seed of its own.
  Rng& r = rt().rng();
  DwarfZaruEvRoundTimeline.assign(kDwarfTableRounds, 0);
  for (int round = 1; round < kDwarfTableRounds; ++round)
    DwarfZaruEvRoundTimeline[static_cast<std::size_t>(round)] = drawType(round, r);
  // The timeline manager writes its default a frame after its creation; this comes after.
  setTimer(kTimeline, 2);
  if (!rt().exists<EnchQueue>()) rt().create<EnchQueue>(0, 0, "GAME");
}

void SV11Manager::onDestroy() {
  if (Entity* tip = rt().find(TipInst)) tip->destroy();
}

void SV11Manager::onTimer(int n) {
  switch (n) {
    case kTimeline: {
      std::vector<double>* tl = timelineCodes();
      if (!tl) break;
      if (tl->size() < 82) tl->resize(82, 0);
      for (int round = 1; round <= 81; ++round) (*tl)[static_cast<std::size_t>(round)] = dwarfTimelineCode(round);
      break;
    }
    case kGemPegs:
      // A won round's board is rebuilt just before: its cells lay their pegs a frame on.
      if (boardComingBack() && ++PlaceWaits < kMostPlaceWaits) {
        setTimer(kGemPegs, 1);
        break;
      }
      PlaceWaits = 0;
      SetDwarfZaruSpecPegs(*this);
      setTimer(kSettle, 3);
      break;
    default:
      break;
  }
}

bool SV11Manager::placementPending() const {
  if (timerRunning(kGemPegs)) return true;
  return timerRunning(kSettle) && (rt().exists<EnchanterBolt>() || boardComingBack());
}

int SV11Manager::roundType(double round) {
  if (!(round >= 0)) return 0;
  Rng& r = rt().rng();
  if (round >= kMostTableRounds) return drawType(round, r);
  const auto at = static_cast<std::size_t>(round);
  // A long endless run goes on past the table with its last band's rule.
  while (DwarfZaruEvRoundTimeline.size() <= at)
    DwarfZaruEvRoundTimeline.push_back(drawType(static_cast<double>(DwarfZaruEvRoundTimeline.size()), r));
  return static_cast<int>(DwarfZaruEvRoundTimeline[at]);
}

void SV11Manager::reflect(FieldVisitor& v) {
  v.field("DwarfZaruEvRoundTimeline", DwarfZaruEvRoundTimeline);
  v.field("DwarfZaruEvRoundType", DwarfZaruEvRoundType);
}

// ---- placement ----

void SetDwarfZaruSpecPegs(SV11Manager& sv) {
  // Drawn before the restart below, so the placement's own draws stay the seed's first.
  const int type = sv.roundType(CurrentRnd);
  Rng& r = rt().rng();
  r.setSeed(r.seed());
  std::vector<int> cells;
  if (const LvlMGMT* l = lvl()) {
    for (int n = 1; n <= kGridCells && n < static_cast<int>(l->Grid.size()); ++n) {
      if (!(l->Grid[static_cast<std::size_t>(n)] > 0)) continue;
      const GridCell* cell = cellEntity(n);
      if (!cell || cell->ImEmpty || enchantedCell(n)) continue;
      cells.push_back(n);
    }
  }
  if (!cells.empty()) r.shuffle(cells);
  sv.DwarfZaruEvRoundType = type;
  if (!rt().exists<EnchQueue>()) rt().create<EnchQueue>(0, 0, "GAME");
  for (const GemCount& g : dwarfRoundMix(type))
    if (!CreateDwarfZaruSpecPeg(g.count, g.gem, cells)) break;
  seams::Save_AutoSave(true);
}

bool CreateDwarfZaruSpecPeg(int count, std::string_view gem, const std::vector<int>& cells) {
  const int kind = dwarfGemKind(gem);
  if (kind < 0) return true;
  Rng& r = rt().rng();
  // Cells whose gem would not bind (no class for the kind) are dropped from the draw.
  std::vector<int> list = cells;
  for (int i = 0; i < count; ++i) {
    if (list.empty()) continue;
    if (std::all_of(list.begin(), list.end(), enchantedCell)) return false;
    int n = 0;
    do {
      n = list[static_cast<std::size_t>(r.irandomRange(0, static_cast<std::int64_t>(list.size()) - 1))];
    } while (enchantedCell(n));
    ParPeg* peg = pegOnCell(n);
    if (!peg) continue;
    enchantByBolt(*peg, kind);
    if (!enchantedCell(n)) list.erase(std::find(list.begin(), list.end(), n));
  }
  return true;
}

// ---- the loader ----

void DwarfZaruPegLoader::onTimer(int n) {
  if (n != kLoad) return;
  // A continued board settles first and its cells take their pegs a few frames on: the
  // gems wait for the pegs they go on (a while at most).
  bool waiting = lvl() && lvl()->SettlingSavedBoard;
  for (Entity* e : rt().all(FakePegPar::classInfo())) waiting = waiting || e->alive();
  for (std::size_t c = 1; c < PreloadedEnchantGrid.size(); ++c)
    waiting = waiting || (dwarfPlacedKind(PreloadedEnchantGrid[c]) && !pegOnCell(static_cast<int>(c)));
  if (waiting && ++Waited < kMostWaits) {
    setTimer(kLoad, 1);
    return;
  }
  LoadDwarfZaruSpecPegs(*this);
}

void DwarfZaruPegLoader::reflect(FieldVisitor& v) { v.field("PreloadedEnchantGrid", PreloadedEnchantGrid); }

void LoadDwarfZaruSpecPegs(DwarfZaruPegLoader& loader) {
  const std::vector<double>& grid = loader.PreloadedEnchantGrid;
  for (std::size_t n = 0; n < grid.size(); ++n) {
    const double kind = grid[n];
    if (kind == -1) continue;
    if (n == 0 || !dwarfPlacedKind(kind)) {
      glorp::log("the saved enchantment", kind, "of cell", n, "is no gem or rock of this run, the cell stays plain");
      continue;
    }
    ParPeg* peg = pegOnCell(static_cast<int>(n));
    // The cell may have taken its gem back already from the restored grid.
    if (!peg || rt().find(peg->MyEnchInst)) continue;
    enchantByBolt(*peg, static_cast<int>(kind));
  }
  loader.destroy();
}

// ---- the tooltip ----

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
  g.setAlpha(1);
  constexpr double kWidth = 400, kWrap = 385, kLineStep = 26, kTop = 65, kBottom = 1040;
  const int font = g.font();
  g.setFont(LocalEqualFont(12));
  const double descH = g.textHeightExt(DrawDesc, kLineStep, kWrap);
  g.setFont(font);
  // The panel hangs above the pointer: near the top it is held down so it stays whole.
  const double y = std::min(std::max(DrawDescY, descH + kTop), kBottom);
  const bool rock = DrawDTEnchType == 1;
  TooltipStyle style;
  style.badges = {dwarf_spr::badge()};
  style.badgeFrame = rock ? 1 : 0;
  DrawTooltip(DrawEnchName, rock ? rgb(255, 179, 179) : rgb(255, 217, 26), DrawDesc, DrawDescX, y, kWidth,
              rock ? dwarf_spr::rockBacker() : dwarf_spr::gemBacker(), 1, style);
  g.setAlpha(1);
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

// ---- art ----

namespace dwarf_spr {

namespace {

constexpr int kBadge = 40;

// A cut gem seen from the front: a crown of facets over a pointed pavilion, lit from the
// upper left.
void paintGem(Canvas& c, double x, double y) {
  using namespace art;
  const Look look{pal::kInk, 2, false, 0};
  const int face = rgb(255, 217, 26);
  layered(c, x - 13, y - 11, x + 13, y + 13, 26, look, [&](Canvas& l, double dx, double dy) {
    const double cx = x + dx, cy = y + dy;
    l.fillPolygon({cx - 12, cy - 3, cx - 6, cy - 10, cx + 6, cy - 10, cx + 12, cy - 3, cx, cy + 12}, face);
    l.fillPolygon({cx - 6, cy - 10, cx + 6, cy - 10, cx + 3, cy - 3, cx - 3, cy - 3}, lighten(face, 0.55));
    l.fillPolygon({cx - 12, cy - 3, cx - 3, cy - 3, cx, cy + 12}, lighten(face, 0.25));
    l.fillPolygon({cx + 12, cy - 3, cx + 3, cy - 3, cx, cy + 12}, darken(face, 0.25));
    l.line(cx - 12, cy - 3, cx + 12, cy - 3, 1.5, darken(face, 0.4));
  });
}

// A rough lump of stone with a crack across it.
void paintRock(Canvas& c, double x, double y) {
  using namespace art;
  const Look look{pal::kInk, 2, false, 0};
  const int stone = rgb(165, 150, 140);
  layered(c, x - 13, y - 11, x + 13, y + 12, 26, look, [&](Canvas& l, double dx, double dy) {
    const double cx = x + dx, cy = y + dy;
    l.fillPolygon({cx - 12, cy + 4, cx - 9, cy - 6, cx - 2, cy - 10, cx + 7, cy - 8, cx + 12, cy - 1, cx + 10,
                   cy + 9, cx - 5, cy + 11},
                  stone);
    l.fillPolygon({cx - 9, cy - 6, cx - 2, cy - 10, cx + 2, cy - 4, cx - 6, cy - 1}, lighten(stone, 0.35));
    l.fillPolygon({cx + 12, cy - 1, cx + 10, cy + 9, cx + 2, cy + 6}, darken(stone, 0.3));
    l.line(cx - 2, cy - 4, cx + 2, cy + 1, 1.5, darken(stone, 0.55));
    l.line(cx + 2, cy + 1, cx - 1, cy + 6, 1.5, darken(stone, 0.55));
  });
}

void paintBadge(Canvas& c, int frame) {
  using namespace art;
  const int plate = frame == 0 ? rgb(70, 200, 150) : rgb(225, 120, 120);
  paintBlob(c, kBadge / 2.0, kBadge / 2.0 - 1, kBadge / 2.0 - 5, plate, frame + 5, 0.05, Look{pal::kInk, 3, false, 0});
  if (frame == 0)
    paintGem(c, kBadge / 2.0, kBadge / 2.0 - 1);
  else
    paintRock(c, kBadge / 2.0, kBadge / 2.0 - 1);
}

}  // namespace

SpriteId gemBacker() {
  static const SpriteId id =
      tooltip_spr::makeBacker("DescBoxGem", rgb(255, 217, 26), art::mix(art::pal::kPanelDark, rgb(20, 80, 60), 0.5));
  return id;
}

SpriteId rockBacker() {
  static const SpriteId id =
      tooltip_spr::makeBacker("DescBoxRock", rgb(255, 179, 179), art::mix(art::pal::kPanelDark, rgb(80, 40, 40), 0.5));
  return id;
}

SpriteId badge() {
  static const SpriteId id = defineSprite(centredSpriteDef("Sub_GemOrRock", kBadge, kBadge, 2, "General", 0), paintBadge);
  return id;
}

}  // namespace dwarf_spr

// Sprites exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  (void)dwarf_spr::gemBacker(), (void)dwarf_spr::rockBacker(), (void)dwarf_spr::badge();
  return true;
}();

}  // namespace glorp
