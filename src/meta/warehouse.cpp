// The warehouse's controller, panel, mode tab, arrows, previews, falling pictures and the
// guide outside the walkthrough.
#include "meta/warehouse.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/board_art.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "items/catalogue.h"
#include "meta/warehouse_art.h"
#include "meta/warehouse_catalogue.h"
#include "meta/warehouse_place.h"
#include "modes/sv_select.h"
#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/shop_err.h"

namespace glorp {

// Runs the room where the player pages through ball skins and item skins and sees which are
// switched on, owned, hidden or for sale. The controller keeps the two page numbers and a set of
// parallel arrays copied from the catalogue, and the header, previews and guide lines read from
// those. A press on the tab or an arrow replaces the current preview, lets the guide speak about
// the skin now shown and refreshes the extra buttons. WH_Tutorial_Sequence on the controller is
// shared state: -1 means no walkthrough, and other values hide, silence or disable parts of the
// room. The arrays must be built before a preview is made, because a preview takes its pictures
// from them once, when it is created.
GLORP_REGISTER(WarehouseMGMT)
GLORP_REGISTER(WarehouseGUI)
GLORP_REGISTER(WarehouseBG)
GLORP_REGISTER(WarehouseTitleTxt)
GLORP_REGISTER(WH_BackBtn)
GLORP_REGISTER(WarehouseGUIModeBtn)
GLORP_REGISTER_ABSTRACT(WH_Arrow)
GLORP_REGISTER(WH_Arrow_GlorpSkins)
GLORP_REGISTER(WH_Arrow_ItemSkins)
GLORP_REGISTER(WH_GlorpSkinPreview)
GLORP_REGISTER(WH_GlorpSkinPrevBBox)
GLORP_REGISTER(WH_ItemSkinPreview)
GLORP_REGISTER(WH_FallingBGObjCreator)
GLORP_REGISTER(WH_FallingBGObject)
GLORP_REGISTER(WH_ZorezirorSpeech)
GLORP_REGISTER(WH_ZorezirorClickBBox)

namespace wh {

// The wrap width of the guide's lines. DrawGuideBox uses the same value to measure and to draw, so
// the box always fits the text.
int wrapWidth() { return is4IsTo3Screen ? 300 : 500; }

// A missing sound is skipped silently. Gain comes before pitch: the mode tab's 0.8, 0.9 means a
// gain of 0.8 and a pitch of 0.9.
void play(SoundId s, double gain, double pitch) {
  if (s != kNoSound) rt().audio().play(s, 1, false, gain, pitch);
}

// Gives the panel's position even while the panel is deactivated, because warehouseGUI also finds
// inactive ones. The fixed fallback is used when there is no live panel at all.
void panelPos(double& px, double& py) {
  const WarehouseGUI* p = warehouseGUI();
  px = p ? p->x : 780;
  py = p ? p->y : kWarehousePanelY;
}

// Picks image 0, 1 or 2 from the shared jitter counter, so all backings and borders wobble in
// step. A JitterFrame of 5 gives 7.5, which wraps to 1.5 and floors to image 1.
double panelFrame() {
  const WarehouseGUI* p = warehouseGUI();
  return p ? std::floor(std::fmod(JitterFrame * 1.5, 3)) : 0;
}

// Draws centred on the given point, then puts the alignment back to left and top. The font stays
// changed, so text drawn afterwards has to set its own.
void outlined(double x, double y, const std::string& s, int font, int fill, int rim, double maxW) {
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(font));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(1);
  OutlineText(x, y, rim, fill, s, maxW);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

// CursTar holds the id of a single entity, so two overlapping buttons are never both hovered.
bool hovered(const Entity& e) { return CursTar == e.id(); }

}  // namespace wh

namespace {

using wh::panelPos;
using wh::play;

constexpr double kPi = 3.14159265358979323846;
constexpr double kItemArrowDx4To3 = 365;
constexpr int kLavender = 16751052;
constexpr int kGreenTint = rgb(99, 255, 89), kBlueTint = rgb(108, 194, 255), kPurpleTint = rgb(128, 0, 128),
              kGreyTint = rgb(128, 128, 128);

// The shown skin's state, as the previews and the guide judge it.
enum class Shown { On, Owned, Mystery, ForSale };

// Ownership is tested first, so Mystery and ForSale can only come up for a skin the player doesn't
// own. The arrays must be built before this is called, as mysteryShown reads them.
Shown shownState(const WarehouseMGMT& m, int mode, int page) {
  if (wh_cat::owned(mode, page)) return wh_cat::toggled(mode, page) ? Shown::On : Shown::Owned;
  return m.mysteryShown(mode, page) ? Shown::Mystery : Shown::ForSale;
}

// The default branch is the ForSale case. The colour goes on the border of both kinds of preview.
int tintFor(Shown s) {
  switch (s) {
    case Shown::On:
      return kGreenTint;
    case Shown::Owned:
      return kBlueTint;
    case Shown::Mystery:
      return kPurpleTint;
    default:
      return kGreyTint;
  }
}

std::string text1(const std::string& key) { return Text(key, "\n"); }

// Inactive entities are included, so arrows or previews that the walkthrough put away don't
// survive a change of mode. The alive test passes over those already destroyed.
void destroyAllOf(const ClassInfo& c) {
  for (Entity* e : rt().allIncludingInactive(c))
    if (e->alive()) e->destroy();
}

// The hue-cycling fill of the headers: hue from the clock, full saturation, value 90.
int headerFill() {
  // One trip round the hues takes 255 * 6 = 1530 milliseconds; at 900 ms, for instance, the hue is
  // 150.
  const double hue = std::fmod(rt().clock().msSinceStart() / 6.0, 255.0);
  return art::hsv(hue, 255, 90);
}

}  // namespace

// The result can be null, so callers test it before use.
WarehouseMGMT* warehouseMGMT() { return rt().first<WarehouseMGMT>(); }
// The panel anchors everything, even while the walkthrough has it put away.
WarehouseGUI* warehouseGUI() {
  // The search has to include inactive entities, because onTimer deactivates the panel when the
  // walkthrough takes the screen and the positions are still needed then.
  for (Entity* e : rt().allIncludingInactive(WarehouseGUI::classInfo()))
    if (e->alive()) return static_cast<WarehouseGUI*>(e);
  return nullptr;
}
// 0 stands for balls and 1 for items. Without a panel the answer is balls.
int warehouseMode() {
  const WarehouseGUI* p = warehouseGUI();
  return p ? static_cast<int>(p->GuiMode) : 0;
}

// ---------------------------------------------------------------- the controller

int WarehouseMGMT::ballPage() const {
  // Ball pages count from 1 and serve directly as array indices, so entry 0 is never shown. With
  // 12 pages a stored 0 becomes 1 and a stored 15 becomes 12. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp doesn't allow.
  return std::clamp(static_cast<int>(GlorpSkinsSelectVal), 1, std::max(1, ballPages()));
}
int WarehouseMGMT::itemPage() const {
  // Item pages count from 0, unlike ball pages: with 10 pages the range is 0 to 9. The max again
  // keeps the bounds in order when there are no items.
  return std::clamp(static_cast<int>(ItemSkinsSelectVal), 0, std::max(0, itemPages() - 1));
}

// A skin is a mystery when it is neither owned nor on sale for stars. A page outside the array
// counts as not on sale, so it comes out as a mystery unless it is owned.
bool WarehouseMGMT::mysteryShown(int mode, int page) const {
  const std::vector<double>& buyable = mode == 0 ? GlorpSkinStarsUnlockable : ItemSkinStarsUnlockable;
  const bool forStars = page >= 0 && static_cast<std::size_t>(page) < buyable.size() &&
                        buyable[static_cast<std::size_t>(page)] != 0;
  return !forStars && !wh_cat::owned(mode, page);
}

// The order matters: the guide's place before his first line, the pages and the arrays
// before the preview and the buttons that read them.
void WarehouseMGMT::onCreate() {
  sprite = kNoSprite;
  isRestartingRoom = false;
  // The large layout is always on.
  if (WarehouseGUI* p = warehouseGUI()) {
    // The shift is relative to where the room placed the panel, so it may be applied only once. It
    // has to come before the arrows and the preview are made below, since they take their
    // positions from the panel.
    p->x -= is4IsTo3Screen ? 140 : 180;
    p->y = kWarehousePanelY;
  }
  Audio& a = rt().audio();
  // Starting the theme only when it is silent keeps a second copy from playing over the first.
  if (!a.isPlaying(wh_snd::theme())) a.play(wh_snd::theme(), 1, true, 1);
  WH_Tutorial_Sequence = -1;
  ZorezirorAnimX = is4IsTo3Screen ? 1275 : 1255;
  ZorezirorAnimY = 635;
  // The seen flag is saved now, so a walkthrough left halfway never comes back.
  GAME* g = game();
  if (g && g->Warehouse_Tutorial_Seen == 0) {
    WH_Tutorial_Sequence = 0;
    // The takeover waits for a timer, so the arrows, preview and buttons made further down in this
    // method already exist when they are deactivated.
    setTimer(kTakeScreen, 1);
    g->Warehouse_Tutorial_Seen = 1;
    seams::SaveData("Progression3");
  } else {
    // Each welcome line is paired with its own emote, so one random index picks both. The guide
    // falls back to idle when the 240 steps given below run out.
    static const char* const kWelcome[3][2] = {
        {"Zoreziror_Speech_Welcome1", "talk"}, {"Zoreziror_Speech_Welcome2", "dance2"},
        {"Zoreziror_Speech_Welcome3", "rotate"}};
    const auto k = static_cast<std::size_t>(rt().cosmeticRng().irandomRange(0, 2));
    ZorezirorDialogue(Text(kWelcome[k][0]), kWelcome[k][1], 240);
  }
  MakeWHArrows(0);
  GlorpSkinsSelectVal = 1;
  ItemSkinsSelectVal = 0;
  GlorpMysterySkinDialogueType = 1;
  ItemMysterySkinDialogueType = 1;
  buildBallArrays();
  MakeWHPreviewer(0);
  UpdateWarehouseExtraButtons(false, 0, wh_cat::owned(0, 1));
  // These can be built last, as the room opens on the balls and the ball preview made above
  // doesn't read them.
  buildItemArrays();
}

// Fills parallel arrays in which index i means the same skin throughout. The assign calls set the
// size and a default for each entry first, so the method can run again without leaving old entries
// behind.
void WarehouseMGMT::buildBallArrays() {
  const int n = wh_cat::ballCount();
  GlorpSkinId.assign(n, "");
  GlorpSkinName.assign(n, "");
  GlorpSkinDesc.assign(n, "");
  GlorpSkinCredit.assign(n, "");
  GlorpSkinUnlockInstructions.assign(n, "");
  GlorpSkinEntitySpr.assign(n, -1);
  GlorpSkinStarsUnlockable.assign(n, 0);
  GlorpSkinUnlockCost.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    GlorpSkinId[k] = wh_cat::ballCode(i);
    GlorpSkinName[k] = Text(wh_cat::ballNameKey(i));
    GlorpSkinDesc[k] = text1(wh_cat::ballDescKey(i));
    // The credit and the unlock text are optional. An empty key leaves the entry empty, and
    // drawCategory then draws no credit line.
    const std::string credit = wh_cat::ballCreditKey(i);
    if (!credit.empty()) GlorpSkinCredit[k] = Text(credit);
    GlorpSkinEntitySpr[k] = wh_cat::ballSprite(i);
    GlorpSkinStarsUnlockable[k] = wh_cat::ballBuyable(i) ? 1 : 0;
    GlorpSkinUnlockCost[k] = wh_cat::ballCost(i);
    if (const std::string unlock = wh_cat::ballUnlockKey(i); !unlock.empty())
      GlorpSkinUnlockInstructions[k] = text1(unlock);
  }
}

// Works like buildBallArrays, but each item needs four pictures: the ordinary look and the skin,
// each in a normal (0) and an upgraded (1) form.
void WarehouseMGMT::buildItemArrays() {
  const int n = wh_cat::itemCount();
  ItemSkinId.assign(n, "");
  ItemSkinRelationName.assign(n, "");
  ItemSkinNickName.assign(n, "");
  ItemSkinDesc.assign(n, "");
  ItemSkinUnlockInstructions.assign(n, "");
  ItemSkinRelationSpr.assign(n, -1);
  ItemSkinRelationUpgrSpr.assign(n, -1);
  ItemSkinSpr.assign(n, -1);
  ItemSkinUpgrSpr.assign(n, -1);
  ItemSkinStarsUnlockable.assign(n, 0);
  ItemSkinUnlockCost.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ItemSkinId[k] = wh_cat::itemCode(i);
    ItemSkinRelationName[k] = Text(wh_cat::itemNameKey(i));
    ItemSkinNickName[k] = Text(wh_cat::itemNickNameKey(i));
    ItemSkinDesc[k] = text1(wh_cat::itemDescKey(i));
    ItemSkinRelationSpr[k] = wh_cat::itemBaseSprite(i, 0);
    ItemSkinRelationUpgrSpr[k] = wh_cat::itemBaseSprite(i, 1);
    ItemSkinSpr[k] = wh_cat::itemSkinSprite(i, 0);
    ItemSkinUpgrSpr[k] = wh_cat::itemSkinSprite(i, 1);
    ItemSkinStarsUnlockable[k] = wh_cat::itemBuyable(i) ? 1 : 0;
    ItemSkinUnlockCost[k] = wh_cat::itemCost(i);
    if (const std::string unlock = wh_cat::itemUnlockKey(i); !unlock.empty())
      ItemSkinUnlockInstructions[k] = text1(unlock);
  }
}

void WarehouseMGMT::onTimer(int n) {
  if (n != kTakeScreen) return;
  // The walkthrough takes the screen: only the backdrop and the falling pictures stay.
  World& w = rt();
  // The item arrows and the item preview aren't in this list because the room opens in ball mode
  // and none have been made yet. A new class of room element has to be added here if it is to
  // vanish during the walkthrough.
  for (const ClassInfo* c :
       {&BuyCosmeticBtn::classInfo(), &CosmeticLockedIcon::classInfo(), &WarehouseGUI::classInfo(),
        &WarehouseGUIModeBtn::classInfo(), &WarehouseTitleTxt::classInfo(), &WH_Arrow_GlorpSkins::classInfo(),
        &WH_BackBtn::classInfo(), &WH_GlorpSkinPreview::classInfo(), &WH_GlorpSkinPrevBBox::classInfo()})
    for (Entity* e : w.all(*c)) e->deactivate();
  for (Entity* e : w.all(StarCounterSV::classInfo())) e->deactivate();
  w.create<WH_TutMGMT>(0, 0, "Prompts");
  w.create<WH_TutZoreziror>(960, 560, "Prompts");
  w.create<WH_SkipTutorial>(960, 900, "Buttons_Top");
}

// Hands the music back to the title theme on leaving. When the room is being restarted the title
// theme is held back and the flag is cleared, since onCreate will start the warehouse theme again.
void WarehouseMGMT::onRoomEnd() {
  Audio& a = rt().audio();
  if (a.isPlaying(wh_snd::theme())) a.stop(wh_snd::theme());
  const SoundId title = Audio::find("snd_TitleTheme");
  if (title == kNoSound || a.isPlaying(title)) return;
  if (!isRestartingRoom)
    a.play(title, 1, true, 1);
  else
    isRestartingRoom = false;
}

// Draws the header, the skin's name and the page counter for one mode. The index is checked
// against each array before it is read, so a page beyond the end shows an empty name.
void WarehouseMGMT::drawCategory(int mode, double px, double py) {
  Gfx& g = rt().gfx();
  const std::string header = Text(mode == 0 ? "Warehouse_GlorpSkins" : "Warehouse_ItemSkins");
  g.setFont(LocalEqualFont(5));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  const double hy = py - wh_place::kHeaderDy;
  // The half-transparent black copy, offset by 5 pixels left and down, is the header's shadow and
  // must be drawn before the outlined text that covers it.
  g.setAlpha(0.5);
  g.setColour(kBlack);
  g.text(px - 5, hy + 5, header);
  g.setAlpha(1);
  OutlineText(px, hy, mode == 0 ? 16751103 : 16776960, headerFill(), header, 580);

  if (mode == 0) {
    const int page = ballPage();
    const auto k = static_cast<std::size_t>(page);
    // A mystery hides the credit as well as the name, as the credit could give the skin away.
    if (mysteryShown(0, page)) {
      wh::outlined(px, py - wh_place::kNameDy, "???", 5, kLavender);
    } else {
      wh::outlined(px, py - wh_place::kNameDy, k < GlorpSkinName.size() ? GlorpSkinName[k] : "", 5, kWhite, kBlack, 560);
      if (k < GlorpSkinCredit.size() && !GlorpSkinCredit[k].empty())
        wh::outlined(px, py + wh_place::kCreditDy, GlorpSkinCredit[k], 11, kWhite, kBlack, 560);
    }
    // The ball page is already counted from 1, so it is printed as it is.
    wh::outlined(px, py + wh_place::kCounterDy, std::to_string(page) + "/" + std::to_string(ballPages()), 3, kWhite);
  } else {
    const int page = itemPage();
    const auto k = static_cast<std::size_t>(page);
    const bool mystery = mysteryShown(1, page);
    const std::string item = k < ItemSkinRelationName.size() ? ItemSkinRelationName[k] : "";
    // Only the skin's own name is hidden for a mystery; the item it belongs to stays readable.
    const std::string nick = mystery ? "???" : (k < ItemSkinNickName.size() ? ItemSkinNickName[k] : "");
    wh::outlined(px, py - wh_place::kNameDy, item + " - \"" + nick + "\"", 3, mystery ? kLavender : kWhite, kBlack, 570);
    // The item page counts from 0, so 1 is added for display: page 0 of 10 reads "1/10".
    wh::outlined(px, py + wh_place::kCounterDy, std::to_string(page + 1) + "/" + std::to_string(itemPages()), 3,
                 kWhite);
  }
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void WarehouseMGMT::onDraw() {
  // Steps 0 to 3 of the walkthrough draw nothing here. From step 4 the category appears, but the
  // completion markers below wait until the walkthrough is over.
  if (WH_Tutorial_Sequence != -1 && WH_Tutorial_Sequence < 4) return;
  double px, py;
  panelPos(px, py);
  drawCategory(warehouseMode(), px, py);
  if (WH_Tutorial_Sequence != -1) return;
  GAME* g = game();
  if (!g) return;
  // The empty test is needed because std::all_of is true for an empty list, which would show the
  // completion marker with no skins recorded.
  auto all = [](const std::vector<double>& v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](double f) { return f != 0; });
  };
  Gfx& gx = rt().gfx();
  const double wob = std::floor(JitterFrame * 1.5);
  if (all(g->U_Cosmo_GlorpSkin))
    gx.spriteExt(wh_spr::allBallsMarker(), wob, px - wh_place::kMarkerDx, py - wh_place::kHeaderDy, 1, 1, 0, kWhite, 1);
  if (all(g->U_Cosmo_ItemSkin))
    gx.spriteExt(wh_spr::allItemsMarker(), wob, px + wh_place::kMarkerDx, py - wh_place::kHeaderDy, 1, 1, 0, kWhite, 1);
}

// Offers the fields under fixed names. The text and sprite arrays are left out; they are filled
// from the catalogue in onCreate.
void WarehouseMGMT::reflect(FieldVisitor& v) {
  v.field("WH_Tutorial_Sequence", WH_Tutorial_Sequence);
  v.field("GlorpSkinsSelectVal", GlorpSkinsSelectVal);
  v.field("ItemSkinsSelectVal", ItemSkinsSelectVal);
  v.field("GlorpMysterySkinDialogueType", GlorpMysterySkinDialogueType);
  v.field("ItemMysterySkinDialogueType", ItemMysterySkinDialogueType);
  v.field("ZorezirorAnimX", ZorezirorAnimX);
  v.field("ZorezirorAnimY", ZorezirorAnimY);
  v.field("isRestartingRoom", isRestartingRoom);
  v.field("GlorpSkinStarsUnlockable", GlorpSkinStarsUnlockable);
  v.field("GlorpSkinUnlockCost", GlorpSkinUnlockCost);
  v.field("ItemSkinStarsUnlockable", ItemSkinStarsUnlockable);
  v.field("ItemSkinUnlockCost", ItemSkinUnlockCost);
}

// ---------------------------------------------------------------- the room's elements

void WarehouseGUI::onCreate() {
  sprite = wh_spr::panel();
  // The image index stands for the mode here, so the picture must not animate by itself.
  imageSpeed = 0;
}

void WarehouseGUI::onStep() {
  // The height is set again each step, so a change made elsewhere doesn't last. The x position is
  // left alone because the controller shifts it.
  y = kWarehousePanelY;
  imageIndex = GuiMode == 1 ? 1 : 0;
}

void WarehouseGUI::onDraw() {
  Gfx& g = rt().gfx();
  // The shadow is the same image in black, drawn first and offset by 10 pixels left and down.
  g.spriteExt(sprite, imageIndex, x - 10, y + 10, 1, 1, 0, kBlack, 0.35);
  g.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, kWhite, 1);
}

void WarehouseGUI::reflect(FieldVisitor& v) { v.field("GuiMode", GuiMode); }

void WarehouseBG::onCreate() {
  sprite = wh_spr::backdrop();
  imageSpeed = 0;
}

void WarehouseBG::onDraw() {
  const View& v = rt().view();
  Gfx& g = rt().gfx();
  // Takes the larger of the two ratios so the picture covers the view both ways. For a 1920 by
  // 1080 view and a 960 by 720 picture the ratios are 2 and 1.5; a scale of 2 fills the width and
  // lets 360 pixels of height run over.
  const double k = std::max(v.w / g.spriteWidth(sprite), v.h / g.spriteHeight(sprite));
  g.spriteExt(sprite, 0, v.x + v.w / 2, v.y + v.h / 2, k, k, 0, kWhite, 1);
}

void WarehouseTitleTxt::onCreate() {
  sprite = wh_spr::title();
  imageSpeed = 0;
  if (!is4IsTo3Screen) x -= 530;
  y -= 10;
}

void WarehouseTitleTxt::onDraw() {
  drawSelf();
  wh::outlined(x, y - 4, Text("warehouse_heading"), 0, rgb(255, 232, 64), kBlack, 400);
}

void WH_BackBtn::onCreate() {
  sprite = wh_spr::backBtn();
  imageSpeed = 0;
  x += 60;
  y += 20;
  // Its distance from the left edge holds on a wider or narrower screen.
  if (Entity* a = firstNamed(named::WideAspectRatioManager))
    x -= getFieldNamed(*a, named::WideAspectRatioManager_offset, 0);
}

void WH_BackBtn::onStep() {
  imageIndex = wh::hovered(*this) ? 1 : 0;
  // The press only arms a timer. Whether the room may be left is decided in onTimer, when it runs
  // out.
  if (B_Press == 1 && wh::hovered(*this)) armIfIdle(kBack, 1);
}

void WH_BackBtn::onTimer(int n) {
  if (n != kBack) return;
  const LvlMGMT* l = lvl();
  // A press is dropped during a key-binding delay, a running fade or the pause cool-down. The
  // cool-down is then set just below, so a second press can't start another fade to the title.
  if (BindDelay != 0 || (l && l->GameFader != 0) || PauseCoolDown != 0) return;
  play(uiPressSound(), 1, 0.7);
  PauseCoolDown = 1;
  if (LvlMGMT* lm = lvl()) lm->setTimer(LvlMGMT::kPauseCoolDown, 2);
  seams::MakeGMFader("Roo_TitleMenu");
}

// ---------------------------------------------------------------- mode tab

void WarehouseGUIModeBtn::onCreate() {
  sprite = wh_spr::modeTab();
  imageSpeed = 0;
  xscale = 2;
  yscale = 1.5;
  double px, py;
  panelPos(px, py);
  BallTabX = px - wh_place::kTabDx;
  ItemTabX = px + wh_place::kTabDx;
  // There is a single tab, and it stands on the side of the category it leads to. The room opens
  // on balls, so it starts on the item side.
  x = ItemTabX;
  y = py - wh_place::kTabDy;
}

void WarehouseGUIModeBtn::onStep() {
  double px, py;
  panelPos(px, py);
  y = py - wh_place::kTabDy;
  // A switched-off tab neither lights up nor changes the cursor, and the test further down keeps
  // it from reacting to a press.
  const bool over = wh::hovered(*this) && WH_GuiButtonToggle == 1;
  imageIndex = over ? 1 : 0;
  if (over)
    if (CursorRecord* c = rt().first<CursorRecord>()) c->CursState = 1;
  if (!over || B_Press != 1) return;
  // The mode is switched before the walkthrough moves on, so the step that follows finds the new
  // panel, arrows and preview in place. Steps 5 and 7 are the ones completed by a tab press.
  onUserEvent(0);
  const WarehouseMGMT* m = warehouseMGMT();
  if (m && (m->WH_Tutorial_Sequence == 5 || m->WH_Tutorial_Sequence == 7)) WarehouseTutorialAdvance();
}

// Switches between balls and items; the two branches mirror each other. The old arrows and preview
// are destroyed before their replacements are made, because the Make functions don't remove
// anything. Page numbers aren't touched, so coming back to a category shows the skin that was left
// there.
void WarehouseGUIModeBtn::onUserEvent(int n) {
  if (n != 0) return;
  WarehouseGUI* p = warehouseGUI();
  WarehouseMGMT* m = warehouseMGMT();
  if (!p || !m) return;
  if (p->GuiMode == 0) {
    x = BallTabX;
    destroyAllOf(WH_Arrow_GlorpSkins::classInfo());
    MakeWHArrows(1);
    destroyAllOf(WH_GlorpSkinPreview::classInfo());
    MakeWHPreviewer(1);
    p->GuiMode = 1;
    UpdateWarehouseExtraButtons(true, 1, wh_cat::owned(1, m->itemPage()));
    // Passing false keeps the mystery line counter where it is, so only paging moves it on, not
    // switching the category.
    SayWarehouseSkinLine(1, false);
    play(wh_snd::mode(), 0.8, 1);
  } else {
    x = ItemTabX;
    destroyAllOf(WH_Arrow_ItemSkins::classInfo());
    MakeWHArrows(0);
    destroyAllOf(WH_ItemSkinPreview::classInfo());
    MakeWHPreviewer(0);
    p->GuiMode = 0;
    UpdateWarehouseExtraButtons(true, 0, wh_cat::owned(0, m->ballPage()));
    SayWarehouseSkinLine(0, false);
    play(wh_snd::mode(), 0.8, 0.9);
  }
  // An open unlock message concerns the skin that was showing before the switch, so it goes away
  // too.
  RemoveUnlockInfoPopup();
}

void WarehouseGUIModeBtn::onDraw() {
  if (WH_GuiButtonToggle == 1) drawSelf();
}

void WarehouseGUIModeBtn::reflect(FieldVisitor& v) {
  v.field("WH_GuiButtonToggle", WH_GuiButtonToggle);
  v.field("BallTabX", BallTabX);
  v.field("ItemTabX", ItemTabX);
}

// ---------------------------------------------------------------- arrows

void MakeWHArrows(int kind) {
  // Makes a left and a right arrow at equal distances from the panel's centre; kind 0 is for
  // balls, otherwise items. With the panel at 780 on a 4:3 screen, the item arrows stand at 780 -
  // 365 = 415 and 780 + 365 = 1145. Existing arrows stay, so callers destroy them first.
  double px, py;
  panelPos(px, py);
  World& w = rt();
  // On a 4:3 screen the panel stands further right of the keeper's place than on a wide one,
  // so the small item arrows come in until their outer tips are level with the big ball
  // arrows', clear of his hat, still a little further out than those.
  const double itemDx = is4IsTo3Screen ? kItemArrowDx4To3 : wh_place::kItemArrowDx;
  const double dx = kind == 0 ? wh_place::kBallArrowDx : itemDx;
  for (int side = 0; side < 2; ++side) {
    WH_Arrow* a = nullptr;
    const double ax = px + (side == 0 ? -dx : dx), ay = py + wh_place::kPreviewDy;
    if (kind == 0)
      a = w.create<WH_Arrow_GlorpSkins>(ax, ay, "Buttons");
    else
      a = w.create<WH_Arrow_ItemSkins>(ax, ay, "Buttons");
    a->WHArrowType = side == 0 ? "left" : "right";
  }
}

void WH_Arrow::onStep() {
  // Applied every step because the walkthrough's step can change during an arrow's life. The rule
  // only hides and disables; it never brings an arrow back.
  enableRule();
  const bool pressed = timerRunning(kPage);
  // The images are 0 for left, 1 for right, 2 for left pressed and 3 for right pressed.
  const int base = dir() < 0 ? 0 : 1;
  imageIndex = pressed ? base + 2 : base;
  blend = pressed ? rgb(255, 255, 0) : rgb(255, 40, 40);
  // The page doesn't turn here but when the timer runs out, which leaves the pressed look visible
  // for a few steps. Presses made meanwhile are ignored, so one press turns one page.
  if (B_PressRelease == 1 && wh::hovered(*this) && WH_GuiButtonToggle == 1 && !pressed) {
    play(dir() < 0 ? wh_snd::arrowLeft() : wh_snd::arrowRight(), 0.7, 1);
    setTimer(kPage, 3);
  }
}

// Turns the page. The new number has to be stored before MakeWHPreviewer runs, as the preview
// chooses its pictures from the page when it is created. The arrows themselves stay, unlike on a
// change of mode.
void WH_Arrow::onTimer(int n) {
  if (n != kPage) return;
  WarehouseMGMT* m = warehouseMGMT();
  if (!m) return;
  const int md = mode();
  if (md == 0) {
    int p = static_cast<int>(m->GlorpSkinsSelectVal) + dir();
    // Paging wraps round at both ends. With 12 ball pages, going left from 1 gives 0 and so 12,
    // and going right from 12 gives 13 and so 1.
    if (p < 1) p = m->ballPages();
    if (p > m->ballPages()) p = 1;
    m->GlorpSkinsSelectVal = p;
    destroyAllOf(WH_GlorpSkinPreview::classInfo());
  } else {
    int p = static_cast<int>(m->ItemSkinsSelectVal) + dir();
    // The same wrap on a count from 0: with 10 item pages, -1 becomes 9 and 10 becomes 0.
    if (p < 0) p = m->itemPages() - 1;
    if (p > m->itemPages() - 1) p = 0;
    m->ItemSkinsSelectVal = p;
    destroyAllOf(WH_ItemSkinPreview::classInfo());
  }
  MakeWHPreviewer(md);
  // True moves the mystery counter on, so paging from one hidden skin to the next gives a
  // different line.
  SayWarehouseSkinLine(md, true);
  RemoveUnlockInfoPopup();
  const int page = md == 0 ? m->ballPage() : m->itemPage();
  UpdateWarehouseExtraButtons(true, md, wh_cat::owned(md, page));
  if (md != 0) return;
  // The walkthrough counts the page changes of its paging step.
  WH_TutMGMT* t = whTutMGMT();
  if (!t || m->WH_Tutorial_Sequence != 8) return;
  // This follows the button refresh above, so it acts on the buttons now present and the player
  // can't buy or open unlock help in the middle of the paging step.
  rt().forEach<BuyCosmeticBtn>([](BuyCosmeticBtn& b) { b.WH_GuiButtonToggle = 0; });
  rt().forEach<UnlockCosmeticInfoBtn>([](UnlockCosmeticInfoBtn& b) { b.WH_GuiButtonToggle = 0; });
  // The first page change stops the flashing on both arrows, as the hint has done its work.
  for (Entity* e : rt().all(WH_Arrow_GlorpSkins::classInfo()))
    static_cast<WH_Arrow_GlorpSkins*>(e)->GlorpSkinsArrow_TutFlash = false;
  t->WHTutGlorpSkinArrowPressedCount += 1;
  // The fourth page change completes the paging step.
  if (t->WHTutGlorpSkinArrowPressedCount >= 4) t->onUserEvent(0);
}

void WH_Arrow::onDraw() {
  if (!visible) return;
  rt().gfx().spriteExt(sprite, imageIndex, x, y, xscale, yscale, 0, blend, FlashAlpha);
}

void WH_Arrow::reflect(FieldVisitor& v) {
  v.field("WHArrowType", WHArrowType);
  v.field("WH_GuiButtonToggle", WH_GuiButtonToggle);
  v.field("FlashCount", FlashCount);
  v.field("FlashAlpha", FlashAlpha);
}

void WH_Arrow_GlorpSkins::onCreate() {
  sprite = wh_spr::arrow();
  imageSpeed = 0;
  enableRule();
}

void WH_Arrow_GlorpSkins::enableRule() {
  const WarehouseMGMT* m = warehouseMGMT();
  const double s = m ? m->WH_Tutorial_Sequence : -1;
  // Ball arrows are kept away through steps 0 to 7 and may be used from step 8, the paging step.
  // With no controller the value is -1 and the arrows work normally.
  if (s >= 0 && s <= 7) {
    visible = false;
    WH_GuiButtonToggle = 0;
  }
}

void WH_Arrow_GlorpSkins::onStep() {
  if (GlorpSkinsArrow_TutFlash) {
    // The count runs from 1 to 100, while the sine repeats every 40 steps. At 10 the formula gives
    // 1.125, clamped to 1; at 30 it gives 0.125, raised to 0.15, so the arrow never fades out
    // completely.
    FlashCount = FlashCount >= 100 ? 1 : FlashCount + 1;
    FlashAlpha = std::clamp((1 + std::sin(2 * kPi * FlashCount / 40) + 0.25) / 2, 0.15, 1.0);
  } else {
    FlashCount = 0;
    FlashAlpha = 1;
  }
  WH_Arrow::onStep();
}

void WH_Arrow_GlorpSkins::reflect(FieldVisitor& v) {
  WH_Arrow::reflect(v);
  v.field("GlorpSkinsArrow_TutFlash", GlorpSkinsArrow_TutFlash);
}

void WH_Arrow_ItemSkins::onCreate() {
  sprite = wh_spr::arrowThin();
  imageSpeed = 0;
  enableRule();
}

void WH_Arrow_ItemSkins::enableRule() {
  const WarehouseMGMT* m = warehouseMGMT();
  // Item arrows are off in every step of the walkthrough, where ball arrows return at step 8.
  if (m && m->WH_Tutorial_Sequence != -1) {
    visible = false;
    WH_GuiButtonToggle = 0;
  }
}

// ---------------------------------------------------------------- previews

void MakeWHPreviewer(int kind) {
  // Only adds a preview at the panel's centre. Callers destroy the previous one first, or two
  // would be drawn on top of each other.
  double px, py;
  panelPos(px, py);
  if (kind == 0)
    rt().create<WH_GlorpSkinPreview>(px, py + wh_place::kPreviewDy, "Buttons");
  else
    rt().create<WH_ItemSkinPreview>(px, py + wh_place::kPreviewDy, "Buttons");
}

void WH_GlorpSkinPreview::onCreate() {
  const WarehouseMGMT* m = warehouseMGMT();
  const int page = m ? m->ballPage() : 1;
  // The picture is chosen once, so a new page needs a new preview. The owned or switched-on state
  // is looked up at each draw instead, so a purchase or toggle shows without one.
  sprite = m && static_cast<std::size_t>(page) < m->GlorpSkinEntitySpr.size()
               ? static_cast<SpriteId>(m->GlorpSkinEntitySpr[static_cast<std::size_t>(page)])
               : kNoSprite;
  CurScale = 0;
  GlorpSkinPrevPause = false;
  GlorpSkinPrevImgSpd = 0.6;
  imageSpeed = GlorpSkinPrevImgSpd;
  // Clicks are taken by a separate invisible box. Its id is kept so that onDestroy can remove it
  // together with the preview.
  auto* box = rt().create<WH_GlorpSkinPrevBBox>(x, y, "Buttons_Top");
  GlorpSkinPrevBBox = box->id();
}

// Pops the preview in from nothing, growing by kGrow a step and stopping exactly at kFull.
void WH_GlorpSkinPreview::onStep() { CurScale = std::min(kFull, CurScale + kGrow); }

void WH_GlorpSkinPreview::onDraw() {
  const WarehouseMGMT* m = warehouseMGMT();
  if (!m || sprite == kNoSprite) return;
  Gfx& g = rt().gfx();
  const int page = m->ballPage();
  const Shown st = shownState(*m, 0, page);
  // The ball is drawn at CurScale, while backing and border use its share of kFull. They therefore
  // grow together and end at kFull and 1.
  const double f = wh::panelFrame(), k = CurScale, grow = CurScale / kFull;
  const double bx = x, by = y;
  // A skin for sale gets no backing, only the grey border drawn after the switch.
  switch (st) {
    case Shown::On:
      g.spriteExt(wh_spr::ballBacker(), f, bx, by, grow, grow, 0, kWhite, 1);
      break;
    case Shown::Owned:
      g.spriteExt(wh_spr::ballBackerOwned(), f, bx, by, grow, grow, 0, kWhite, 1);
      break;
    case Shown::Mystery:
      g.spriteExt(wh_spr::ballBackerMystery(), f, bx, by, grow, grow, 0, kWhite, 1);
      break;
    default:
      break;
  }
  g.spriteExt(wh_spr::ballBorder(), f, bx, by, grow, grow, 0, tintFor(st), 1);
  // A switched-on ball sits 30 pixels higher than the others, clear of the status text drawn below
  // it.
  const double ballY = st == Shown::On ? by - 15 : by + 15;
  if (st == Shown::On || st == Shown::Owned) {
    g.spriteExt(sprite, imageIndex, bx - 20, ballY + 20, k, k, 0, kBlack, 0.4);
    g.spriteExt(sprite, imageIndex, bx, ballY, k, k, 0, kWhite, 1);
  } else if (st == Shown::Mystery) {
    const std::size_t p = static_cast<std::size_t>(page);
    // The marble has a mystery picture of its own, shown as a still. Other hidden skins are drawn
    // as a black silhouette of their real picture, which goes on animating.
    if (p < m->GlorpSkinId.size() && m->GlorpSkinId[p] == "marble") {
      const SpriteId mm = wh_cat::marbleMystery();
      g.spriteExt(mm, 0, bx - 20, ballY + 20, k, k, 0, kBlack, 0.4);
      g.spriteExt(mm, 0, bx, ballY, k, k, 0, kWhite, 1);
    } else {
      g.spriteExt(sprite, imageIndex, bx - 20, ballY + 20, k, k, 0, kBlack, 0.4);
      g.spriteExt(sprite, imageIndex, bx, ballY, k, k, 0, kBlack, 1);
      g.spriteExt(sprite, imageIndex, bx, ballY, k, k, 0, kBlack, 0.5);
    }
  } else {
    g.spriteExt(sprite, imageIndex, bx, ballY, k, k, 0, kWhite, 1);
  }
  if (st == Shown::On) wh::outlined(bx, by + 110, Text("Cosmetic_Toggle_Status_On"), 3, kGreenTint);
  if (GlorpSkinPrevPause)
    g.spriteExt(wh_spr::pauseMarker(), std::floor(JitterFrame * 1.5), bx + 100, by - 100, 1, 1, 0, kWhite, 1);
}

void WH_GlorpSkinPreview::onDestroy() {
  // The box is looked up by id rather than by a stored pointer, so it does no harm if it has
  // already gone.
  if (Entity* b = rt().findAny(GlorpSkinPrevBBox)) b->destroy();
}

void WH_GlorpSkinPreview::reflect(FieldVisitor& v) {
  v.field("CurScale", CurScale);
  v.field("GlorpSkinPrevPause", GlorpSkinPrevPause);
  v.field("GlorpSkinPrevImgSpd", GlorpSkinPrevImgSpd);
  v.field("imageSpeed", imageSpeed);
}

void WH_GlorpSkinPrevBBox::onCreate() {
  sprite = kNoSprite;
  // A square of 220 by 220 pixels centred on the preview. It doesn't grow with it, so a click
  // counts before the preview has reached full size.
  shape = Shape::rect(-110, -110, 110, 110);
  visible = false;
  const WarehouseMGMT* m = warehouseMGMT();
  if (m && m->WH_Tutorial_Sequence != -1) WH_GuiButtonToggle = 0;
}

void WH_GlorpSkinPrevBBox::onStep() {
  const WarehouseMGMT* m = warehouseMGMT();
  if (m && m->WH_Tutorial_Sequence != -1) WH_GuiButtonToggle = 0;
  auto* prev = rt().first<WH_GlorpSkinPreview>();
  // The pause state lives on the preview and not on this box, so turning the page always brings up
  // a moving ball.
  if (!prev || WH_GuiButtonToggle != 1 || B_Press != 1 || !wh::hovered(*this)) return;
  if (!prev->GlorpSkinPrevPause) {
    prev->GlorpSkinPrevPause = true;
    prev->imageSpeed = 0;
    play(wh_snd::previewToggle(), 0.7, 1.3);
  } else {
    prev->GlorpSkinPrevPause = false;
    // The speed comes back from the copy kept at creation, because pausing overwrote imageSpeed
    // with 0.
    prev->imageSpeed = prev->GlorpSkinPrevImgSpd;
    play(wh_snd::previewToggle(), 0.7, 1.6);
  }
}

void WH_GlorpSkinPrevBBox::reflect(FieldVisitor& v) { v.field("WH_GuiButtonToggle", WH_GuiButtonToggle); }

namespace {
// Turns a picture's speed into the number of game frames each image lasts. A speed of 0.25 is 15
// images a second, hence 4 frames. The result is at least 1, and a still or absent picture gets
// 60.
double framePeriod(SpriteId s) {
  if (s == kNoSprite) return 60;
  // The picture's own speed, in images a game frame, as images a second.
  const double perSecond = Sprites::def(s).speed * 60;
  return perSecond > 0 ? std::max(1.0, 60 / perSecond) : 60;
}
}  // namespace

void WH_ItemSkinPreview::onCreate() {
  sprite = kNoSprite;
  const WarehouseMGMT* m = warehouseMGMT();
  if (m) {
    const auto k = static_cast<std::size_t>(m->itemPage());
    // Gives -1 for an index beyond the array, the same value that fills the arrays before a sprite
    // is known.
    auto at = [&](const std::vector<double>& v) { return k < v.size() ? v[k] : -1; };
    BaseSpr = at(m->ItemSkinRelationSpr);
    SkinSpr = at(m->ItemSkinSpr);
    BaseUpgrSpr = at(m->ItemSkinRelationUpgrSpr);
    SkinUpgrSpr = at(m->ItemSkinUpgrSpr);
  }
  // Two pictures with different speeds are shown side by side, so each has its own timer and frame
  // counter in place of the entity's single image index. Periods are rounded to whole frames: 2.5
  // becomes 3.
  LeftPeriod = framePeriod(static_cast<SpriteId>(BaseSpr));
  RightPeriod = framePeriod(static_cast<SpriteId>(SkinSpr));
  setTimer(kLeft, static_cast<int>(std::lround(LeftPeriod)));
  setTimer(kRight, static_cast<int>(std::lround(RightPeriod)));
  double px, py;
  panelPos(px, py);
  leftBoxX = px - wh_place::kItemLookDx;
  rightBoxX = px + wh_place::kItemLookDx;
  baseY = py + wh_place::kPreviewDy;
}

void WH_ItemSkinPreview::onStep() {
  CurScale = std::min(kFull, CurScale + kGrow);
  ArrowFlash = ArrowFlash >= 100 ? 1 : ArrowFlash + 1;
  // The same pulse as the flashing arrows but over 100 steps: full strength around 25 and the
  // minimum of 0.15 around 75. It is used only for an owned skin that is switched off.
  ArrowAlpha = std::clamp((1 + std::sin(2 * kPi * ArrowFlash / 100) + 0.25) / 2, 0.15, 1.0);
}

void WH_ItemSkinPreview::onTimer(int n) {
  if (n == kLeft) {
    // Each timer sets itself again, and the two sides advance independently.
    LeftFrame += 1;
    setTimer(kLeft, static_cast<int>(std::lround(LeftPeriod)));
  } else if (n == kRight) {
    RightFrame += 1;
    setTimer(kRight, static_cast<int>(std::lround(RightPeriod)));
  }
}

void WH_ItemSkinPreview::onDraw() {
  const WarehouseMGMT* m = warehouseMGMT();
  if (!m) return;
  const SpriteId left = static_cast<SpriteId>(ItemSkinPrevUpgraded ? BaseUpgrSpr : BaseSpr);
  const SpriteId right = static_cast<SpriteId>(ItemSkinPrevUpgraded ? SkinUpgrSpr : SkinSpr);
  // If either picture is absent, nothing is drawn at all, not even the border.
  if (left == kNoSprite || right == kNoSprite) return;
  Gfx& g = rt().gfx();
  double px, py;
  panelPos(px, py);
  // The positions are worked out again at each draw so the preview follows the panel if it moves.
  leftBoxX = px - wh_place::kItemLookDx;
  rightBoxX = px + wh_place::kItemLookDx;
  baseY = py + wh_place::kPreviewDy;
  const Shown st = shownState(*m, 1, m->itemPage());
  const double f = wh::panelFrame(), k = CurScale, grow = CurScale / kFull;
  const SpriteId backer = st == Shown::On      ? wh_spr::itemBacker()
                          : st == Shown::Owned ? wh_spr::itemBackerOwned()
                          : st == Shown::Mystery ? wh_spr::itemBackerMystery()
                                                 : kNoSprite;
  if (backer != kNoSprite) g.spriteExt(backer, f, px, baseY, grow, grow, 0, kWhite, 1);
  g.spriteExt(wh_spr::itemBorder(), f, px, baseY, grow, grow, 0, tintFor(st), 1);
  // The arrow between the two looks tells the state: steady green when the skin is on, pulsing
  // blue when it is owned but off, and absent otherwise.
  if (st == Shown::On) g.spriteExt(wh_spr::middleArrow(), 0, px, baseY, grow, grow, 0, kGreenTint, 1);
  if (st == Shown::Owned) g.spriteExt(wh_spr::middleArrow(), 0, px, baseY, grow, grow, 0, kBlueTint, ArrowAlpha);
  // Draws one look with its shadow. As a silhouette it is drawn in black, so only the outline can
  // be made out.
  auto look = [&](SpriteId s, double frame, double lx, bool silhouette) {
    g.spriteExt(s, frame, lx - 12, baseY + 12, k, k, 0, kBlack, 0.4);
    if (silhouette) {
      g.spriteExt(s, frame, lx, baseY, k, k, 0, kBlack, 1);
      g.spriteExt(s, frame, lx, baseY, k, k, 0, kBlack, 0.5);
    } else {
      g.spriteExt(s, frame, lx, baseY, k, k, 0, kWhite, 1);
    }
  };
  look(left, LeftFrame, leftBoxX, false);
  // Only the skin on the right is ever hidden; the ordinary item on the left is always shown as it
  // is.
  look(right, RightFrame, rightBoxX, st == Shown::Mystery);
  if (st == Shown::On) wh::outlined(rightBoxX, baseY + 100, Text("Cosmetic_Toggle_Status_On"), 3, kGreenTint);
  if (ItemSkinPrevUpgraded) {
    const double wob = std::floor(JitterFrame * 1.5);
    g.spriteExt(wh_spr::upgradeMarker(), wob, leftBoxX, baseY + 80, 1, 1, 0, kWhite, 1);
    // The right marker is left out for a mystery.
    if (st != Shown::Mystery) g.spriteExt(wh_spr::upgradeMarker(), wob, rightBoxX, baseY + 80, 1, 1, 0, kWhite, 1);
  }
}

void WH_ItemSkinPreview::reflect(FieldVisitor& v) {
  v.field("CurScale", CurScale);
  v.field("ItemSkinPrevUpgraded", ItemSkinPrevUpgraded);
  v.field("leftBoxX", leftBoxX);
  v.field("rightBoxX", rightBoxX);
  v.field("baseY", baseY);
}

// ---------------------------------------------------------------- falling pictures

void WH_FallingBGObjCreator::onCreate() {
  sprite = kNoSprite;
  Rng& r = rt().cosmeticRng();
  // A first small batch falls at once, so the backdrop isn't empty until the first timer runs out.
  spawn(static_cast<int>(r.irandomRange(2, 5)));
  setTimer(kBurst, static_cast<int>(r.irandomRange(static_cast<int>(BGObjSpawnFreqMinimum),
                                                   static_cast<int>(BGObjSpawnFreqMaximum))));
}

void WH_FallingBGObjCreator::onTimer(int n) {
  if (n != kBurst) return;
  Rng& r = rt().cosmeticRng();
  spawn(static_cast<int>(
      r.irandomRange(static_cast<int>(BGObjSpawnAmountMinimum), static_cast<int>(BGObjSpawnAmountMaximum))));
  // The timer is set again with a new random wait, so batches keep coming at uneven intervals.
  setTimer(kBurst, static_cast<int>(r.irandomRange(static_cast<int>(BGObjSpawnFreqMinimum),
                                                   static_cast<int>(BGObjSpawnFreqMaximum))));
}

void WH_FallingBGObjCreator::spawn(int n) {
  Rng& r = rt().cosmeticRng();
  for (int i = 0; i < n; ++i) {
    const double x = static_cast<double>(r.irandomRange(static_cast<int>(BGObjMinimumXSpawn), static_cast<int>(BGObjMaximumXSpawn)));
    rt().create<WH_FallingBGObject>(x, BGObjYSpawn, "FallingObjects");
  }
}

void WH_FallingBGObjCreator::reflect(FieldVisitor& v) {
  v.field("BGObjMinimumXSpawn", BGObjMinimumXSpawn);
  v.field("BGObjMaximumXSpawn", BGObjMaximumXSpawn);
  v.field("BGObjYSpawn", BGObjYSpawn);
}

void WH_FallingBGObject::onCreate() {
  Rng& r = rt().cosmeticRng();
  visible = BGAnim != 0;
  // Of twelve equal rolls, 1 to 9 give a peg, 10 and 11 a ball and 12 an item picture. The mirror
  // roll turns over about one in three.
  const auto roll = r.irandomRange(1, 12);
  const bool mirror = r.irandomRange(1, 3) == 1;
  double scale = 1;
  if (roll <= 9) {
    Kind = 0;
    // Pegs of 4, 8, 64 and 128: the small two twice as likely.
    static const std::vector<double> rungs = {3, 3, 4, 4, 7, 8};
    // The rung is one more than the power of two on the peg: rung 3 is 4, rung 4 is 8, rung 7 is
    // 64 and rung 8 is 128.
    const int rung = static_cast<int>(r.choose(rungs));
    sprite = board_spr::peg();
    Rung = rung;
    static const std::vector<double> speeds = {1.1, 1, 0.9};
    imageSpeed = r.choose(speeds);
    static const std::vector<double> scales = {1, 0.7, 0.6, 0.5, 0.4, 0.3};
    scale = r.choose(scales);
    if (rung == 4 && mirror) scale = -scale;
    const LvlMGMT* l = lvl();
    // Falls back to white when there is no level controller or its colour list is too short for
    // the rung.
    blend = l && static_cast<std::size_t>(rung) < l->PegColor.size() ? static_cast<int>(l->PegColor[rung]) : kWhite;
  } else if (roll <= 11) {
    Kind = 1;
    sprite = board_spr::glorp();
    static const std::vector<double> speeds = {1.2, 1, 0.9, 0.8, 0.7, 0.6};
    imageSpeed = r.choose(speeds);
    // One ball in 38 comes at triple size.
    scale = r.irandomRange(1, 38) == 1 ? 3 : 1;
    if (mirror) scale = -scale;
  } else {
    Kind = 2;
    sprite = Sprites::find(r.irandomRange(0, 1) == 0 ? "spr_I_FlyAgaric" : "spr_I_PoopButt");
    imageSpeed = 1;
    const auto s = r.irandomRange(1, 29);
    // Of 29 equal rolls, 20 give full size, 4 give 0.75, 3 give a half, and one each gives 0.15
    // and 3.
    scale = s <= 20 ? 1 : s <= 24 ? 0.75 : s <= 27 ? 0.5 : s == 28 ? 0.15 : 3;
    if (mirror) scale = -scale;
  }
  xscale = scale;
  // A negative scale mirrors the picture from left to right only; the absolute value here keeps it
  // upright.
  yscale = std::fabs(scale);
  // Pegs are always drawn with image 0, so only the animated kinds start at a random image. The
  // max keeps the range valid for a picture that reports no images.
  if (Kind != 0) {
    const int frames = std::max(1, imageCount());
    imageIndex = static_cast<double>(r.irandomRange(0, frames - 1));
  }
  // Repeated entries act as weights: of the 29 values, 0.07 appears six times and 0.2 and 0.01
  // once each, so very fast and very slow pictures are rare.
  static const std::vector<double> gravities = {0.2,  0.15, 0.1,  0.1,  0.1,  0.1,  0.1,  0.07, 0.07, 0.07,
                                                0.07, 0.07, 0.07, 0.06, 0.06, 0.06, 0.06, 0.05, 0.05, 0.05,
                                                0.03, 0.03, 0.03, 0.03, 0.02, 0.02, 0.02, 0.02, 0.01};
  gravity = r.choose(gravities);
  gravityDirection = 270;
  alpha = 0;
}

void WH_FallingBGObject::onStep() {
  const WarehouseMGMT* m = warehouseMGMT();
  // In steps 0 to 3 the pictures are transparent but still falling. Afterwards they fade in over
  // ten steps, as they also do when newly made.
  if (m && m->WH_Tutorial_Sequence != -1 && m->WH_Tutorial_Sequence < 4)
    alpha = 0;
  else
    alpha = std::min(1.0, alpha + 0.1);
  // The 500 extra pixels let even a large picture leave the screen before it is removed.
  if (y > rt().roomHeight() + 500) destroy();
}

void WH_FallingBGObject::onDraw() {
  if (!visible || alpha <= 0 || sprite == kNoSprite) return;
  Gfx& g = rt().gfx();
  if (Kind == 0) {
    g.spriteExt(sprite, 0, x, y, xscale, yscale, 0, blend, alpha);
    // The number takes the absolute width, so it stays readable on a mirrored peg. Its images
    // count from 0, so rung 3 uses image 2.
    g.spriteExt(board_spr::pegNumber(), Rung - 1, x, y, std::fabs(xscale), yscale, 0, kWhite, alpha);
  } else {
    g.spriteExt(sprite, imageIndex, x, y, xscale, yscale, 0, kWhite, alpha);
  }
}

void WH_FallingBGObject::reflect(FieldVisitor& v) {
  v.field("Kind", Kind);
  v.field("alpha", alpha);
  v.field("visible", visible);
}

// ---------------------------------------------------------------- the guide

void ZorezirorDialogue(const std::string& text, const std::string& emote, int duration) {
  // There is one guide at a time: he is created on the first line and reused after that, at the
  // place the controller holds for him.
  WH_ZorezirorSpeech* s = rt().first<WH_ZorezirorSpeech>();
  if (!s) {
    const WarehouseMGMT* m = warehouseMGMT();
    s = rt().create<WH_ZorezirorSpeech>(m ? m->ZorezirorAnimX : 1255, m ? m->ZorezirorAnimY : 635, "ZorezirorEmote");
  }
  s->Emote = emote;
  const SpriteId anim = GetZorezirorAnimationSpr(emote);
  // The animation restarts only when the picture changes, so two lines with the same emote run on
  // without a jump.
  if (s->sprite != anim) {
    s->sprite = anim;
    s->imageIndex = 0;
  }
  s->ZorezirorDialogueStr = text;
  if (duration != -1)
    s->setTimer(WH_ZorezirorSpeech::kIdle, duration);
  else
    s->cancelTimer(WH_ZorezirorSpeech::kIdle);
}

void SayWarehouseSkinLine(int mode, bool advanceMystery) {
  WarehouseMGMT* m = warehouseMGMT();
  if (!m) return;
  const int page = mode == 0 ? m->ballPage() : m->itemPage();
  const bool mystery = m->mysteryShown(mode, page);
  // A reference, so the update at the end changes the controller's own counter for this mode.
  double& counter = mode == 0 ? m->GlorpMysterySkinDialogueType : m->ItemMysterySkinDialogueType;
  // During the walkthrough the guide's lines aren't replaced from here, though the counter below
  // still advances.
  if (m->WH_Tutorial_Sequence == -1) {
    std::string line;
    if (mystery) {
      line = Text(std::string(mode == 0 ? "GlorpSkinDesc_Mystery_Version" : "ItemSkinDesc_Mystery_Version") +
                  std::to_string(static_cast<int>(counter)));
    } else {
      const std::vector<std::string>& d = mode == 0 ? m->GlorpSkinDesc : m->ItemSkinDesc;
      line = static_cast<std::size_t>(page) < d.size() ? d[static_cast<std::size_t>(page)] : "";
    }
    ZorezirorDialogue(line, "talk", -1);
  }
  // The counter moves on after the line is chosen and cycles through 1, 2 and 3: at 3 the third
  // version is spoken and the next will be the first.
  if (mystery && advanceMystery) counter = counter >= 3 ? 1 : counter + 1;
}

void RemoveUnlockInfoPopup() {
  // Only messages with OFMsg 13 are removed; other shop messages stay up.
  for (Entity* e : rt().all(ShopErr::classInfo()))
    if (e->alive() && static_cast<ShopErr*>(e)->OFMsg == 13) e->destroy();
}

void WH_ZorezirorSpeech::onCreate() {
  imageSpeed = 1;
  auto* box = rt().create<WH_ZorezirorClickBBox>(x, y, "Buttons_Top");
  MyZorezirorBBox = box->id();
}

void WH_ZorezirorSpeech::onStep() {
  // Once the pointing animation is past image 1 it is held between 2 and 3, so its opening images
  // aren't repeated: 1.2 becomes 2 and 3.4 becomes 3.
  if (Emote == "point" && imageIndex > 1) imageIndex = std::clamp(imageIndex, 2.0, 3.0);
}

void WH_ZorezirorSpeech::onTimer(int n) {
  // The empty text also removes the bubble, since onDraw leaves it out when there is nothing to
  // say.
  if (n == kIdle) ZorezirorDialogue("", "idle", -1);
}

// The box stands above the guide, its left edge a little left of him.
WHBox DrawGuideBox(double gx, double gy, const std::string& text, SpriteId box, double frame) {
  // Sizes the box to the text and returns its left, top, right and bottom edges. The bottom is
  // fixed at 190 above the guide, so longer text grows upwards: with gy at 635 and text 84 high,
  // the bottom is 445 and the top 445 - 84 - 76 = 285.
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(3));
  const double wrap = wh::wrapWidth();
  const double h = g.textHeightExt(text, 42, wrap), w = std::min(wrap, g.textWidthExt(text, 42, wrap));
  const double l = gx - 60, b = gy - 190;
  const double t = b - h - 76;
  DrawNineSlice(box, frame, l, t, w + 76, h + 76, kWhite, 1);
  g.setAlpha(1);
  g.setColour(kBlack);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  // The 38-pixel margin is half of the 76 added to the box. Line spacing and wrap width must match
  // the measuring calls above, or the text won't fit.
  g.textExt(l + 38, t + 38, text, 42, wrap);
  return {l, t, l + w + 76, t + h + 76};
}

void WH_ZorezirorSpeech::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(wh_spr::guideFrame(), wh::panelFrame(), x + 40, y + 140, kGuideScale, kGuideScale, 0, kWhite, 1);
  if (sprite != kNoSprite) g.spriteExt(sprite, imageIndex, x, y, kGuideScale, kGuideScale, 0, kWhite, 1);
  if (!ZorezirorDialogueStr.empty()) DrawGuideBox(x, y, ZorezirorDialogueStr, wh_spr::speechBox(), 0);
}

void WH_ZorezirorSpeech::onDestroy() {
  // Without this the invisible box would go on taking clicks after the guide has gone.
  if (Entity* b = rt().findAny(MyZorezirorBBox)) b->destroy();
}

void WH_ZorezirorSpeech::reflect(FieldVisitor& v) {
  v.field("Emote", Emote);
  v.field("ZorezirorDialogueStr", ZorezirorDialogueStr);
}

void WH_ZorezirorClickBBox::onCreate() {
  sprite = kNoSprite;
  visible = false;
  // Over the figure drawn at twice its picture's size.
  shape = Shape::rect(-20, -170, 150, 130);
  ZorezirorRandomDialogue.clear();
  // The 21 lines, 0 to 20, are shuffled once here and then spoken in that order, so none repeats
  // until all have been heard.
  for (int i = 0; i <= 20; ++i) ZorezirorRandomDialogue.push_back(Text("ZorezirorRandomDialogue" + std::to_string(i)));
  rt().cosmeticRng().shuffle(ZorezirorRandomDialogue);
  ZorezirorRandomDialogueCounter = 0;
}

void WH_ZorezirorClickBBox::onStep() {
  const WarehouseMGMT* m = warehouseMGMT();
  // Clicks on the guide do nothing during the walkthrough, when his lines belong to it.
  if (!m || m->WH_Tutorial_Sequence != -1 || B_Press != 1 || !wh::hovered(*this)) return;
  Rng& r = rt().cosmeticRng();
  const auto k = static_cast<std::size_t>(ZorezirorRandomDialogueCounter);
  // Repeating "talk" makes it the likeliest, at four chances in seven. The random range below must
  // match the length of this list.
  static const std::vector<std::string> emotes = {"rotate", "dance1", "dance2", "talk", "talk", "talk", "talk"};
  const std::string emote = emotes[static_cast<std::size_t>(r.irandomRange(0, 6))];
  ZorezirorDialogue(k < ZorezirorRandomDialogue.size() ? ZorezirorRandomDialogue[k] : "", emote, -1);
  play(wh_snd::chime(static_cast<int>(r.irandomRange(1, 3))), 0.8, 1);
  ZorezirorRandomDialogueCounter = ZorezirorRandomDialogueCounter >= 20 ? 0 : ZorezirorRandomDialogueCounter + 1;
}

void WH_ZorezirorClickBBox::reflect(FieldVisitor& v) {
  v.field("ZorezirorRandomDialogueCounter", ZorezirorRandomDialogueCounter);
}

}  // namespace glorp
