#include "modes/trials_run.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/coins.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "fx/particle_art.h"
#include "fx/particles_fx.h"
#include "items/item_descriptions.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "modes/trials_run_art.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "perks/perks.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(GlorpTrialsMGMT)
GLORP_REGISTER(GlorpTrialsDisplay_InGame)
GLORP_REGISTER(GXIncomingNotif)
GLORP_REGISTER(GXTrialActivateNotif)

namespace {

constexpr double kPanelX = 1609, kPanelY = 170;
constexpr double kLetterOffset[kTrialTiers] = {-116, -57, 1, 59, 118};
constexpr double kNarrowShift = 100;
constexpr int kTextColour = 0;             // black
constexpr int kCompleteColour = 16711935;  // magenta
constexpr int kIncomingText = 255;         // red
constexpr int kActivatedText = 16731647;   // pink-magenta
// The paper on the inner picture, in the picture's own pixels (its art lays it 30 in from
// either side, rows 138 to 276), and the room the text keeps from its right and lower edges.
constexpr double kPaperRight = trials_art::kPanelW - 30, kPaperBottom = 276, kPaperAir = 8;

constexpr double kPanelHalfW = trials_art::kPanelW / 2.0, kPanelHalfH = trials_art::kPanelH / 2.0;

// The scale (1 at most) at which the wrapped text, in the current font, fits a room of
// roomW x roomH less `air` on the right and below.
double paperFitScale(const Gfx& g, const std::string& s, double sep, double wrap, double roomW, double roomH,
                     double air) {
  if (s.empty()) return 1;
  const double w = g.textWidthExt(s, sep, wrap), h = g.textHeightExt(s, sep, wrap);
  double k = 1;
  if (w > 0) k = std::min(k, (roomW - air) / w);
  if (h > 0) k = std::min(k, (roomH - air) / h);
  return std::max(k, 0.1);
}

int levelOf(const LvlMGMT& l) { return static_cast<int>(l.StoreGlorpTrialsId); }

bool wholeIn(double v, int lo, int hi) { return v == std::floor(v) && v >= lo && v <= hi; }

// ---- the tier penalties ----

enum class Blow {
  Evil,         // an evil kind forced into a slot
  None,         // the boss tier: its round opens the boss event instead
  LastSlots,    // the items of slots 6 and 7 destroyed
  PurseEmpty,   // coins in flight lost, money to 0
  Downgrade,    // every upgraded item back to its base form
  NonEvil,      // every item but the evil ones destroyed
  MaxLivesTwo,  // the lives' ceiling at 2
  MoneyCap,     // money capped at 15
  Rare,         // every rare and ultra-rare item destroyed
  Base,         // every base (not upgraded, not evil) item destroyed
  OneLife,      // lives at 1
  NoPerks,      // every perk away
};

struct Tier {
  Blow blow;
  int kind = -1, slot = 0;  // for Blow::Evil
};

// By level 0..4, then tier 1..5.
const Tier kTiers[5][kTrialTiers] = {
    {{Blow::Evil, 172, 3}, {Blow::None}, {Blow::LastSlots}, {Blow::PurseEmpty}, {Blow::Downgrade}},
    {{Blow::Evil, 175, 1}, {Blow::NonEvil}, {Blow::Evil, 178, 4}, {Blow::None}, {Blow::MaxLivesTwo}},
    {{Blow::Evil, 176, 1}, {Blow::MoneyCap}, {Blow::Rare}, {Blow::None}, {Blow::Evil, 182, 1}},
    {{Blow::Evil, 174, 3}, {Blow::Evil, 181, 1}, {Blow::None}, {Blow::Base}, {Blow::OneLife}},
    {{Blow::MaxLivesTwo}, {Blow::Evil, 177, 4}, {Blow::Evil, 173, 1}, {Blow::None}, {Blow::NoPerks}},
};

constexpr double kTrialMoneyCap = 15;

ItemParent* heldItem(const ItemMGMT& im, int slot) {
  if (static_cast<std::size_t>(slot) >= im.ItemInst.size()) return nullptr;
  Entity* e = rt().find(im.ItemInst[static_cast<std::size_t>(slot)]);
  return e ? e->as<ItemParent>() : nullptr;
}

double kindField(const std::vector<double>& table, double kind, double otherwise) {
  const auto k = static_cast<std::size_t>(kind);
  return kind >= 0 && k < table.size() ? table[k] : otherwise;
}

// Each slot in turn, 1 to 7; the test reads the slot afresh, so a blown item leaves the
// rest of the visit as it was.
template <class Doomed>
void destroyItems(Doomed doomed) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return;
  for (int s = 1; s <= kItemSlots; ++s) {
    ItemParent* item = heldItem(*im, s);
    if (!item || !doomed(*im, *item, s)) continue;
    const auto i = static_cast<std::size_t>(s);
    im->Item[i] = -1;
    im->ItemInst[i] = kNone;
    FX_ItemExplosion(*item, 1);
    item->destroy();
  }
}

void downgradeItems() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return;
  for (int s = 1; s <= kItemSlots; ++s) {
    ItemParent* item = heldItem(*im, s);
    if (!item || kindField(im->ItemLevel, item->MyItemID, 0) != 2) continue;
    const double base = kindField(im->ItemPair, item->MyItemID, -1);
    if (!im->validKind(base)) continue;
    ItemParent* now = MutateItem(*item, 0, static_cast<int>(base));
    if (!now) continue;
    Part_Fireworks(*now, PartAmt(20));
    // Several at once make one sound, not a stutter of restarts.
    if (!rt().audio().isPlaying(trials_art::downgradeSound())) rt().audio().play(trials_art::downgradeSound(), 2, false);
  }
}

void emptyPurse() {
  for (Entity* e : rt().all(GhostCoin::classInfo()))
    if (e->alive()) {
      // Lost, not paid: a coin's own removal pays it unless it is killed.
      static_cast<GhostCoin*>(e)->ForceKill = true;
      e->destroy();
    }
  Money = 0;
}

void capMoney() {
  LvlMGMT* l = lvl();
  if (!l) return;
  l->MaxMoney = kTrialMoneyCap;
  Money = std::clamp(Money, 0.0, kTrialMoneyCap);
  UpdateDesc(DescKeyMaxMoney, true);
  UpdatePerkDesc(DescKeyMaxMoney, true);
}

// One sound for the lot; every perk on show blows up where it stands.
void takeEveryPerkAway() {
  bool any = false;
  for (Entity* p : rt().allIncludingInactive(ParPerk::classInfo())) any = any || p->alive();
  if (any) rt().audio().play(part_art::pegDeleteSound(), 1, false, 0.5, 1.2);
  for (Entity* p : rt().allIncludingInactive(ParPerk::classInfo()))
    if (p->alive() && p->visible) FX_PerkExplosion(*p, 0);
  TakeAllPerksAway();
}

bool applyBlow(const Tier& t) {
  switch (t.blow) {
    case Blow::Evil:
      return CreateEvilitem(t.kind, t.slot) != nullptr;
    case Blow::None:
      return false;
    case Blow::LastSlots:
      destroyItems([](const ItemMGMT&, const ItemParent&, int s) { return s >= 6; });
      return true;
    case Blow::PurseEmpty:
      emptyPurse();
      return true;
    case Blow::Downgrade:
      downgradeItems();
      return true;
    case Blow::NonEvil:
      destroyItems([](const ItemMGMT& im, const ItemParent& it, int) { return !im.isEvil(it.MyItemID); });
      return true;
    case Blow::MaxLivesTwo:
      EditMaxLives(false, false, true, 2);
      return true;
    case Blow::MoneyCap:
      capMoney();
      return true;
    case Blow::Rare:
      destroyItems([](const ItemMGMT& im, const ItemParent& it, int) {
        const double tier = kindField(im.ItemTier, it.MyItemID, 0);
        return !im.isEvil(it.MyItemID) && (tier == 1 || tier == 2);
      });
      return true;
    case Blow::Base:
      destroyItems([](const ItemMGMT& im, const ItemParent& it, int) {
        return !im.isEvil(it.MyItemID) && kindField(im.ItemLevel, it.MyItemID, 0) == 1;
      });
      return true;
    case Blow::OneLife:
      EditLives(false, false, true, 1);
      return true;
    case Blow::NoPerks:
      takeEveryPerkAway();
      return true;
  }
  return false;
}

// A carrier for one burst, gone a frame later.
Entity& carrierAt(double x, double y) {
  auto* c = rt().create<BlankObj>(x, y, "GAME");
  c->setTimer(BlankObj::kGone, 1);
  return *c;
}

}  // namespace

// The 16:9 picture's width: narrower screens take the small layout, wider ones move the
// pieces right with the pause button whose socket the panel holds.
constexpr double kWidePicture = 1920;

bool trialsNarrowLayout() { return is4IsTo3Screen || rt().roomWidth() < kWidePicture - 0.5; }

double trialsWideShift() { return std::max(0.0, (rt().roomWidth() - kWidePicture) / 2); }

GlorpTrialsMGMT* trialsMgmt() { return rt().first<GlorpTrialsMGMT>(); }

// ---- the manager ----

void GlorpTrialsMGMT::onCreate() {
  visible = false;
  GX_CurrentTier = 1;
  GX_TStatus.fill(0);
  rt().create<GlorpTrialsDisplay_InGame>(kPanelX, kPanelY, "GAME");
  GX_StoreLetter.clear();
  for (int t = 1; t <= kTrialTiers; ++t) GX_StoreLetter.push_back(trials_art::letter(t));
  GX_TRound.fill(0);
  GX_PassTierTimeline.assign(kTrialLastRound + 1, 0);
  FillGXPassTierTimeline();
  const LvlMGMT* l = lvl();
  const int level = l ? levelOf(*l) : -1;
  // The boss tier of each level: tier 2 of level 1, tier 3 of level 4, tier 4 elsewhere.
  GX_TierFaceBossBool.assign(kTrialTiers, 0);
  if (level == 0) GX_TierFaceBossBool[1] = 1;
  if (level == 1 || level == 2 || level == 4) GX_TierFaceBossBool[3] = 1;
  if (level == 3) GX_TierFaceBossBool[2] = 1;
  // A continued run comes back in the round before a tier: announce it again.
  if (CurrentRnd + 1 <= kTrialLastRound && tierOfRound(CurrentRnd + 1) != 0) GlorpTrialIncomingNotif();
}

void GlorpTrialsMGMT::FillGXPassTierTimeline() {
  const LvlMGMT* l = lvl();
  if (!l || !wholeIn(l->StoreGlorpTrialsId, 0, 4)) return;
  const auto base = static_cast<std::size_t>(5 * levelOf(*l));
  for (int t = 0; t < kTrialTiers; ++t)
    GX_TRound[t] = base + t < GX_TierTimelineRound.size() ? GX_TierTimelineRound[base + t] : 0;
  if (GX_PassTierTimeline.size() < kTrialLastRound + 1) GX_PassTierTimeline.resize(kTrialLastRound + 1, 0);
  for (int t = 0; t < kTrialTiers; ++t)
    if (wholeIn(GX_TRound[t], 1, kTrialLastRound)) GX_PassTierTimeline[static_cast<std::size_t>(GX_TRound[t])] = t + 1;
}

int GlorpTrialsMGMT::tierOfRound(double r) const {
  if (!wholeIn(r, 1, kTrialLastRound) || static_cast<std::size_t>(r) >= GX_PassTierTimeline.size()) return 0;
  return static_cast<int>(GX_PassTierTimeline[static_cast<std::size_t>(r)]);
}

void GlorpTrialsMGMT::reflect(FieldVisitor& v) {
  static const char* const kStatus[] = {"GX_T1Status", "GX_T2Status", "GX_T3Status", "GX_T4Status", "GX_T5Status"};
  static const char* const kRound[] = {"GX_T1Round", "GX_T2Round", "GX_T3Round", "GX_T4Round", "GX_T5Round"};
  v.field("GX_CurrentTier", GX_CurrentTier);
  for (int t = 0; t < kTrialTiers; ++t) v.field(kStatus[t], GX_TStatus[t]);
  for (int t = 0; t < kTrialTiers; ++t) v.field(kRound[t], GX_TRound[t]);
  v.field("GX_PassTierTimeline", GX_PassTierTimeline);
  v.field("GX_TierFaceBossBool", GX_TierFaceBossBool);
  v.field("GX_StoreLetter", GX_StoreLetter);
}

void PassGlorpTrialTier(double tier) {
  GlorpTrialsMGMT* m = trialsMgmt();
  if (!m) return;
  m->GX_CurrentTier += 1;
  if (!wholeIn(tier, 1, kTrialTiers)) return;
  const int t = static_cast<int>(tier);
  m->GX_TStatus[t - 1] = 1;
  if (const LvlMGMT* l = lvl()) GlorpTrialTierEffect(l->StoreGlorpTrialsId, t);
  GlorpTrialTierPassFx(t);
}

bool GlorpTrialTierEffect(double level, double tier) {
  if (!wholeIn(level, 0, 4) || !wholeIn(tier, 1, kTrialTiers)) return false;
  const bool did = applyBlow(kTiers[static_cast<int>(level)][static_cast<int>(tier) - 1]);
  GlorpTrialActivateNotif();
  seams::Save_AutoSave(true);
  return did;
}

void GlorpTrialsBetweenRounds() {
  GlorpTrialsMGMT* m = trialsMgmt();
  if (!m) return;
  if (const int t = m->tierOfRound(CurrentRnd)) PassGlorpTrialTier(t);
  if (CurrentRnd + 1 <= kTrialLastRound && m->tierOfRound(CurrentRnd + 1) != 0) GlorpTrialIncomingNotif();
}

void GlorpTrialIncomingNotif() {
  const bool narrow = trialsNarrowLayout();
  rt().create<GXIncomingNotif>((narrow ? 1510 : 1670) + trialsWideShift(), narrow ? 550 : 428, "GAME");
}

void GlorpTrialActivateNotif() {
  const bool narrow = trialsNarrowLayout();
  rt().create<GXTrialActivateNotif>((narrow ? 1510 : 1679) + trialsWideShift(), narrow ? 550 : 446, "GAME");
}

// ---- the in-run panel ----

void GlorpTrialsDisplay_InGame::onCreate() {
  sprite = trials_art::panel();
  imageSpeed = 0;
  placeLetters();
}

void GlorpTrialsDisplay_InGame::placeLetters() {
  const bool narrow = trialsNarrowLayout();
  GXInGameLetterX.resize(kTrialTiers);
  for (int t = 0; t < kTrialTiers; ++t) {
    // The middle letter keeps its offset; the outer four close in on 4:3.
    const double off = narrow && t != 2 ? kLetterOffset[t] * 0.75 : kLetterOffset[t];
    GXInGameLetterX[t] = std::round(x + trialsWideShift() + off - (narrow ? kNarrowShift : 0));
  }
  GXInGameLetterY = std::round(y - 90 + (narrow ? 50 + 26 : 0));
}

void GlorpTrialsDisplay_InGame::onDraw() {
  const GlorpTrialsMGMT* m = trialsMgmt();
  const LvlMGMT* l = lvl();
  if (!m || !l) return;
  const bool narrow = trialsNarrowLayout();
  placeLetters();
  Gfx& gfx = rt().gfx();

  const double scale = narrow ? 0.65 : 1;
  const double px = x + trialsWideShift() - (narrow ? kNarrowShift : 0), py = y + (narrow ? 50 : 0);
  const auto level = static_cast<std::size_t>(std::clamp(levelOf(*l), 0, 4));
  const int tint = level < GlorpTrialLvlThemeCol.size() ? static_cast<int>(GlorpTrialLvlThemeCol[level]) : kWhite;
  gfx.spriteExt(trials_art::panel(), 0, px, py, scale, scale, 0, tint, 1);
  gfx.spriteExt(trials_art::innerPanel(), 0, px, py, scale, scale, 0, kWhite, 1);

  GXLetterFlashTime += 1;
  if (GXLetterFlashTime > 100) GXLetterFlashTime = 1;
  GXLetterFlashSine =
      std::clamp((1 + std::sin(2 * 3.14159265358979323846 * GXLetterFlashTime / 100) + 0.25) * 0.5, 0.15, 1.0);

  const int current = static_cast<int>(m->GX_CurrentTier);
  const double letterScale = narrow ? 0.6 : 1;
  for (int t = 1; t <= kTrialTiers; ++t) {
    const bool flashing = current == t || current >= kTrialTiers + 1;
    const double alpha = flashing ? GXLetterFlashSine : 1;
    gfx.spriteExt(trials_art::letter(t), m->GX_TStatus[t - 1] == 1 ? 1 : 0, GXInGameLetterX[t - 1], GXInGameLetterY,
                  letterScale, letterScale, 0, kWhite, alpha);
  }

  // The next tier's letter and text on the paper; the completed line once all have struck.
  const double textTop = py + 2 * scale - (narrow ? 6 : 0);
  const double wrap = 370 * scale + (narrow ? 25 : 0), sep = narrow ? 25 : 35;
  gfx.setVAlign(VAlign::Top);
  gfx.setHAlign(HAlign::Left);
  // The small panel of a 4:3 screen writes in the captions' face, every language alike: the
  // body fonts break most tiers into more lines than its paper holds.
  gfx.setFont(narrow ? 19 : LocalEqualFont(3));
  if (current >= 1 && current <= kTrialTiers) {
    gfx.spriteExt(trials_art::letter(current), 1, px - 205 * scale, py + 62 * scale, letterScale, letterScale, 0,
                  kWhite, 1);
    const std::size_t i = static_cast<std::size_t>(current - 1);
    const std::string desc = i < l->StoreGlorpTrialDesc.size() ? l->StoreGlorpTrialDesc[i] : std::string();
    gfx.setColour(kTextColour);
    const double textX = px - 160 * scale;
    const double k = paperFitScale(gfx, desc, sep, wrap, px + (kPaperRight - kPanelHalfW) * scale - textX,
                                   py + (kPaperBottom - kPanelHalfH) * scale - textTop, kPaperAir * scale);
    // A longer text keeps its breaks and shrinks as a whole, lines closing in with it, so it
    // stays on the paper.
    if (k >= 1)
      gfx.textExt(textX, textTop, desc, sep, wrap);
    else
      gfx.textExtTransformed(textX, textTop, desc, sep, wrap, k, k, 0);
  } else if (current > kTrialTiers) {
    // Past the last tier (the console may push the count further) the run is on its last stretch.
    gfx.setHAlign(HAlign::Center);
    gfx.setColour(kCompleteColour);
    gfx.textExt(px, textTop, Text("GlorpTrials_challenge_desc_complete"), sep, wrap + 90 * scale);
  }
  gfx.setColour(kWhite);
}

void GlorpTrialsDisplay_InGame::reflect(FieldVisitor& v) {
  v.field("GXLetterFlashTime", GXLetterFlashTime);
  v.field("GXLetterFlashSine", GXLetterFlashSine);
  v.field("GXInGameLetterX", GXInGameLetterX);
  v.field("GXInGameLetterY", GXInGameLetterY);
}

// ---- the banners ----

void GXIncomingNotif::onCreate() {
  sprite = trials_art::incomingBanner();
  imageSpeed = 0;
  xscale = yscale = trialsNarrowLayout() ? 0.75 : 1;
  Part_ColFireworks(carrierAt(x, y), PartAmt(17), 65535);
  Part_ColFireworks(carrierAt(x - 50, y), PartAmt(25), 255);
  Part_ColFireworks(carrierAt(x + 50, y), PartAmt(25), 255);
  rt().audio().play(trials_art::incomingSound(), 3, false);
}

void GXIncomingNotif::onDraw() {
  const double s = xscale;
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, 0, x, y, s, s, 0, kWhite, 1);
  g.setFont(LocalEqualFont(5));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(x + 3, y - 3, 0, kIncomingText, Text("glorptrial_incoming"), 230 * s);
  g.setColour(kWhite);
}

void GXTrialActivateNotif::onCreate() {
  sprite = trials_art::activatedBanner();
  imageSpeed = 0;
  xscale = yscale = trialsNarrowLayout() ? 0.82 : 1;
  for (Entity* e : rt().all(GXIncomingNotif::classInfo()))
    if (e->alive()) e->destroy();
  shake();
  setTimer(kJitter, kJitterEvery);
  setTimer(kGone, kLife);
  for (int colour : {16776960, 60159, 65280, 16758861, 16751103})
    Part_StreamerCol(x, y, PartAmt(7), PartAmt(3), colour, 15, 30);
  rt().audio().play(trials_art::completeSound(), 3, false);
}

void GXTrialActivateNotif::shake() {
  Rng& r = rt().cosmeticRng();
  GXTrialActivateXOffset = r.irandomRange(1, 2) * (r.irandomRange(0, 1) ? 1 : -1);
  GXTrialActivateYOffset = r.irandomRange(1, 2) * (r.irandomRange(0, 1) ? 1 : -1);
}

void GXTrialActivateNotif::onTimer(int n) {
  if (n == kJitter) {
    shake();
    setTimer(kJitter, kJitterEvery);
  }
  if (n == kGone) {
    Part_ColFireworks(carrierAt(x - 50, y), PartAmt(17), 65535);
    Part_ColFireworks(carrierAt(x + 50, y), PartAmt(15), 65535);
    Part_ColFireworks(carrierAt(x, y), PartAmt(25), 16776960);
    rt().audio().play(trials_art::burstSound(), 2, false, 0.4, 0.7);
    destroy();
  }
}

void GXTrialActivateNotif::onDraw() {
  const bool narrow = trialsNarrowLayout();
  const double s = xscale;
  const double dx = x + GXTrialActivateXOffset, dy = y + GXTrialActivateYOffset;
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, 0, dx, dy, s, s, 0, kWhite, 1);
  g.setFont(LocalEqualFont(5));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  const double sep = 0.75 * g.textHeight("M");
  OutlineText_Ext(dx - 7, dy - (narrow ? 20 : 25), 0, kActivatedText, Text("glorptrial_trialactivated"), sep, 200);
  g.setColour(kWhite);
}

void GXTrialActivateNotif::reflect(FieldVisitor& v) {
  v.field("GXTrialActivateXOffset", GXTrialActivateXOffset);
  v.field("GXTrialActivateYOffset", GXTrialActivateYOffset);
}

}  // namespace glorp
