#include "modes/sv_select.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "core/seams.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "fx/effects.h"
#include "modes/gm_fader.h"
#include "modes/prestige.h"
#include "modes/sv_select_art.h"
#include "modes/sv_unlocks.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "shop/offer_drag_art.h"
#include "shop/shop_err.h"

namespace glorp {

GLORP_REGISTER(SupervisorMGMT)
GLORP_REGISTER(SupervisorPreview)
GLORP_REGISTER(SupervisorPreviewLEFT)
GLORP_REGISTER(SupervisorPreviewRIGHT)
GLORP_REGISTER(SupervisorPreviewMAIN)
GLORP_REGISTER(SVBtn_SwitchArrow)
GLORP_REGISTER(SVBtn_SwitchArrowL)
GLORP_REGISTER(SVBtn_SwitchArrowR)
GLORP_REGISTER(SVFakePreview)
GLORP_REGISTER(BuySVBtn)
GLORP_REGISTER(SVBtn_StartShift)
GLORP_REGISTER(SVNameTag)
GLORP_REGISTER(SVTopBar)
GLORP_REGISTER(SupervisorBG)
GLORP_REGISTER(StarCounterSV)

namespace {

// The fixed facts of one supervisor. The word is joined to a prefix to make the text keys, so
// changing it here means changing the keys in the language sheets too.
struct SupervisorRow {
  const char* word;
  // A press on an owned portrait draws a line index from 0 to clickLines - 1, so the count has to
  // match the voice lines there are.
  int clickLines;
  const char* fillB;  // the fill-ins after the line break, "" for none
  const char* fillC;
};

// A row's position is the supervisor's id, and the same number indexes U_SV, SV_HS, SvWins and the
// frames of the portrait sheets, so rows can't be reordered alone. If kSupervisorCount grows
// without a new row, the spare row holds null pointers and fillTable would build a string from
// one.
constexpr std::array<SupervisorRow, kSupervisorCount> kTable = {{
    {"zaru", 3, "", ""},
    {"octopus", 3, "20", "50"},
    {"tonyjr", 3, "15", ""},
    {"goblin", 3, "200", ""},
    {"mutant", 5, "\"", ""},
    {"glass", 4, "2", ""},
    {"hunter", 4, "6", ""},
    {"balogna", 3, "", ""},
    {"criminal", 3, "", ""},
    {"ceo", 4, "200", ""},
    {"immortal", 3, "", ""},
    {"dwarf", 3, "\"", ""},
}};

// The id of the "immortal" row, counted from 0; it has to follow that row if the table changes.
constexpr int kPrestigeSupervisor = 10;
constexpr int kInk = rgb(22, 14, 38);
constexpr int kShortRed = rgb(150, 0, 20);
constexpr int kLabelGold = rgb(255, 198, 40);
constexpr int kGreyText = rgb(150, 146, 170);
constexpr int kStatsBox = rgb(28, 24, 54);
// The description's lines; they end by kDescBottomDy below the plate's centre, 4 px above
// the foot of its dark box.
constexpr double kDescWrap = 576, kDescSep = 33.6, kDescBottomDy = 116, kDescMinScale = 0.6;
// Where turning portraits leave and arrive beyond the side slots.
constexpr double kOffLeftX = 569, kOffRightInX = 1333, kOffRightOutX = 1344, kOffY = 316;
// The title's theme: the go button stops it as the run begins.
constexpr const char* kTitleTheme = "snd_TitleTheme";
constexpr const char* kAutoSave = "GLORP_AutoSave_F.save";

// Without a run controller the answer is 0, which the arrows take as no fade under way.
double fader() {
  const LvlMGMT* l = lvl();
  return l ? l->GameFader : 0;
}

int selection() {
  const SupervisorMGMT* m = supervisorMGMT();
  return m ? static_cast<int>(m->SelectSV) : 0;
}

// True on the frame of the release while this entity is the hover target. Code that has used the
// press sets B_PressRelease to 0, and whatever asks later in the frame then gets false.
bool pressedOn(const Entity& e) { return B_PressRelease == 1 && CursTar == e.id(); }

// The pointer is over the entity's shape, whatever lies in front of or behind it.
bool pointerOver(const Entity& e) {
  const Entity* c = rt().first<CursorRecord>();
  return c && rt().containsPoint(e, c->x, c->y);
}

// Where the pointer is, for a popup.
void pointer(double& x, double& y) {
  const Entity* c = rt().first<CursorRecord>();
  x = c ? c->x : 960;
  y = c ? c->y : 540;
}

// A portrait card (with the overlays of a locked one) at a scale and opacity.
void drawPortrait(int id, bool talk, double x, double y, double xs, double ys, double alpha) {
  Gfx& g = rt().gfx();
  g.spriteExt(talk ? sv_spr::talking() : sv_spr::portraits(), id, x, y, xs, ys, 0, 0xFFFFFF, alpha);
  if (!supervisorUnlocked(id)) {
    g.spriteExt(sv_spr::shade(), 0, x, y, xs, ys, 0, 0xFFFFFF, alpha);
    g.spriteExt(sv_spr::lock(), 0, x, y, xs, ys, 0, 0xFFFFFF, alpha);
  }
}

void setAlign(Gfx& g, HAlign h, VAlign v) {
  g.setHAlign(h);
  g.setVAlign(v);
}

// From where the balance starts to the end of the star plate's face.
constexpr double kStarTextRoom = 94;

// A count's font: smaller in two steps as the number grows.
int countFont(double n, int big, int mid, int small) { return n >= 1000 ? small : n >= 100 ? mid : big; }

SVNameTag* nameTag() { return rt().first<SVNameTag>(); }

// The plate's look follows the unlock button's existence, so this has to run after the button is
// made or removed. The plate may be absent, and then nothing happens.
void updateNameTag() {
  if (SVNameTag* t = nameTag()) t->setLocked(rt().exists<BuySVBtn>());
}

}  // namespace

const char* supervisorKeyWord(int id) {
  return id >= 0 && id < kSupervisorCount ? kTable[static_cast<std::size_t>(id)].word : "";
}

int supervisorClickLines(int id) {
  return id >= 0 && id < kSupervisorCount ? kTable[static_cast<std::size_t>(id)].clickLines : 0;
}

// With no GAME, or a U_SV list too short for the id, the supervisor counts as locked. A true
// answer therefore also proves that the id is a valid index into the table and U_SV.
bool supervisorUnlocked(int id) {
  const GAME* g = game();
  if (!g || id < 0 || id >= kSupervisorCount || static_cast<std::size_t>(id) >= g->U_SV.size()) return false;
  return g->U_SV[static_cast<std::size_t>(id)] == 1;
}

// The second remainder is for turns to the left, since C++ keeps the sign: 0 - 1 gives -1, plus 12
// is 11. To the right, 11 + 1 gives 12 and wraps to 0. A dir below -12 would need more than the
// one added count.
int stepSupervisor(int id, int dir) { return ((id + dir) % kSupervisorCount + kSupervisorCount) % kSupervisorCount; }

SupervisorMGMT* supervisorMGMT() { return rt().first<SupervisorMGMT>(); }
SupervisorPreviewMAIN* mainPreview() { return rt().first<SupervisorPreviewMAIN>(); }

// ---- controller ----

void SupervisorMGMT::onCreate() {
  sprite = kNoSprite;
  SelectSV = 0;
  PrestigeIndicAlp = 0;
  rebuildUnlockButton();
  fillTable();
}

// The old button goes first, so repeated calls never leave two. SelectSV must already hold the new
// selection, because the lock test reads it here.
void SupervisorMGMT::rebuildUnlockButton() {
  destroyAll<BuySVBtn>();
  if (!supervisorUnlocked(static_cast<int>(SelectSV))) rt().create<BuySVBtn>(kBuySVBtnX, kBuySVBtnY, "Buttons");
  updateNameTag();
}

// Clearing first lets this run again after a language change without the lists growing; drawInfo
// draws nothing unless there are exactly kSupervisorCount descriptions. The names need no test of
// their own, being filled in the same loop.
void SupervisorMGMT::fillTable() {
  SuperVisorName.clear();
  SuperVisorDesc.clear();
  SVSprite.clear();
  SVSpriteClick.clear();
  SVGoAud.clear();
  for (int i = 0; i < kSupervisorCount; ++i) {
    const SupervisorRow& r = kTable[static_cast<std::size_t>(i)];
    const std::string word = r.word;
    SuperVisorName.push_back(Text("supervisorname_" + word));
    // The fill-ins go in order after the line break, so the octopus text receives "20" and then
    // "50".
    SuperVisorDesc.push_back(Text("supervisordesc_" + word, "\n", r.fillB, r.fillC));
    SVSprite.push_back(i);
    SVSpriteClick.push_back(i);
    SVGoAud.push_back(sv_snd::go(i));
  }
}

void SupervisorMGMT::onStep() {
  const int sel = static_cast<int>(SelectSV);
  // A locked selection leaves the badge's opacity where it was; drawInfo shows the badge for an
  // owned supervisor alone, so the held value is not seen.
  if (!supervisorUnlocked(sel)) return;
  // The badge fades out everywhere and in on the prestige supervisor: ten frames to show.
  PrestigeIndicAlp = std::max(0.0, PrestigeIndicAlp - 0.1);
  const GAME* g = game();
  // The 0.2 has to outweigh the 0.1 just taken off: from 0.5 a frame goes to 0.4 and then 0.6. At
  // full opacity it drops to 0.9 and is capped at 1 again, so the badge holds steady.
  if (sel == kPrestigeSupervisor && g && g->PrestigeLvl > 0) PrestigeIndicAlp = std::min(1.0, PrestigeIndicAlp + 0.2);
}

void SupervisorMGMT::onDraw() { drawInfo(); }

namespace {

// The description is drawn smaller, still wrapped at the same drawn width, when its lines
// would run past the bottom of the plate's dark box: the stats box of an owned supervisor
// leaves room for three.
double svDescScale(const Gfx& g, const std::string& desc, double room) {
  // Wrapping at kDescWrap / s keeps the drawn width: at 0.8 the text wraps at 720 and is drawn 576
  // wide. Smaller text thus fits more words to a line as well as shorter lines, which is why the
  // height is measured again at each step. Text still too tall at 0.6 is drawn at 0.6.
  double s = 1;
  while (s > kDescMinScale && g.textHeightExt(desc, kDescSep, kDescWrap / s) * s > room) s -= 0.02;
  // The last step of 0.02 can land just under the minimum, so the result is raised back to it.
  return std::max(s, kDescMinScale);
}

}  // namespace

// Places everything from the name plate's centre, so moving the plate moves the text with it. A
// locked supervisor shows its description in full but hides its name and gets no stats box.
void SupervisorMGMT::drawInfo() {
  const int sel = static_cast<int>(SelectSV);
  if (sel < 0 || sel >= kSupervisorCount || SuperVisorDesc.size() != kSupervisorCount) return;
  const SVNameTag* tag = nameTag();
  const double cx = tag ? tag->x : 960, cy = tag ? tag->y : 845;
  const double left = cx - 464, top = cy - 112;
  constexpr double kWrap = kDescWrap, kSep = kDescSep;
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  setAlign(g, HAlign::Left, VAlign::Top);
  const bool owned = supervisorUnlocked(sel);
  g.setFont(13);
  g.setColour(owned ? kLabelGold : kGreyText);
  g.text(left, top, Text("txt_nametag"));
  g.setFont(5);
  g.setColour(owned ? 0xFFFFFF : kGreyText);
  const std::string name = owned ? SuperVisorName[static_cast<std::size_t>(sel)] : "?????";
  // Measured with font 5 still set, as the width depends on the current font. A name 720 wide is
  // drawn at 576 / 720 = 0.8.
  const double nameW = g.textWidth(name);
  if (nameW > kWrap)
    g.textTransformed(left, top + 26, name, kWrap / nameW, kWrap / nameW, 0);
  else
    g.text(left, top + 26, name);
  double descTop = top + 80;
  if (owned) {
    const GAME* game_ = game();
    const double best = game_ ? game_->SV_HS[static_cast<std::size_t>(sel)] : 0;
    const double wins = game_ ? game_->SvWins[static_cast<std::size_t>(sel)] : 0;
    g.setColour(kStatsBox);
    g.rect(left - 6, top + 78, left + kWrap, top + 116);
    g.setFont(13);
    g.setColour(0xFFFFFF);
    setAlign(g, HAlign::Left, VAlign::Middle);
    g.text(left + 6, top + 97, Text("supervisor_highscore", FormatNumber(best, 3, 1e9)));
    setAlign(g, HAlign::Right, VAlign::Middle);
    g.text(left + kWrap - 10, top + 97, Text("supervisor_wins") + " " + FormatNumber(wins));
    setAlign(g, HAlign::Left, VAlign::Top);
    // Below the stats box the description has 116 + 112 - 126 = 102 px to its bottom limit; for a
    // locked supervisor, starting at top + 80, it has 148.
    descTop = top + 126;
    if (PrestigeIndicAlp > 0 && sel == kPrestigeSupervisor && game_ && game_->PrestigeLvl > 0) {
      // The run's own badge, small: its medallion's window centred on the level.
      constexpr double kBadgeScale = 0.5;
      const double bx = left + kWrap - 40, by = top + 30;
      g.spriteExt(prestige_art::badge(), 0, bx, by - kBadgeFaceDrop * kBadgeScale, kBadgeScale, kBadgeScale, 0,
                  0xFFFFFF, PrestigeIndicAlp);
      g.setAlpha(PrestigeIndicAlp);
      g.setFont(3);
      setAlign(g, HAlign::Center, VAlign::Middle);
      OutlineText(bx, by, kInk, rgb(120, 255, 120), FormatNumber(game_->PrestigeLvl));
      // The outlined level was drawn at the badge's opacity; without this reset the description
      // below would fade along with it.
      g.setAlpha(1);
      setAlign(g, HAlign::Left, VAlign::Top);
    }
  }
  g.setFont(12);
  g.setColour(rgb(225, 220, 245));
  const std::string& desc = SuperVisorDesc[static_cast<std::size_t>(sel)];
  const double scale = svDescScale(g, desc, cy + kDescBottomDy - descTop);
  if (scale >= 1)
    g.textExt(left, descTop, desc, kSep, kWrap);
  else
    g.textExtTransformed(left, descTop, desc, kSep, kWrap / scale, scale, scale, 0);
}

void SupervisorMGMT::reflect(FieldVisitor& v) {
  v.field("SelectSV", SelectSV);
  v.field("PrestigeIndicAlp", PrestigeIndicAlp);
  v.field("SVUnlockCost", SVUnlockCost);
  v.field("SVSprite", SVSprite);
  v.field("SVSpriteClick", SVSpriteClick);
  v.field("SVGoAud", SVGoAud);
}

// ---- portraits ----

void SupervisorPreview::onCreate() {
  sprite = kNoSprite;
  imageSpeed = 0;
  const bool middle = isA<SupervisorPreviewMAIN>();
  xscale = yscale = middle ? 2 : 1;
  alpha = middle ? 1 : 0.75;
  setTimer(kFirstImage, 1);
}

void SupervisorPreview::onTimer(int n) {
  if (n != kFirstImage) return;
  // With selection 0 the left slot shows 11, the middle 0 and the right 1. Until this runs the
  // sprite is kNoSprite and onDraw draws nothing.
  show(stepSupervisor(selection(), startOffset()));
  imageSet_ = true;
}

void SupervisorPreview::show(int id) {
  SVPreviewVal = id;
  sprite = sv_spr::portraits();
  imageIndex = id;
}

void SupervisorPreview::onDraw() {
  if (sprite == kNoSprite) return;
  const int id = static_cast<int>(SVPreviewVal);
  const bool talk = sprite == sv_spr::talking();
  drawPortrait(id, talk, x, y, xscale, yscale, alpha);
}

void SupervisorPreview::reflect(FieldVisitor& v) { v.field("SVPreviewVal", SVPreviewVal); }

void SupervisorPreviewMAIN::onCreate() {
  SupervisorPreview::onCreate();
  SVCurrentAu = -1;
}

bool SupervisorPreviewMAIN::talking() const { return voice_ != kNoVoice && rt().audio().voicePlaying(voice_); }

// Safe to call with nothing playing. Both the handle and SVCurrentAu are reset, which keeps the
// next onEndStep from seeing a line that has ended.
void SupervisorPreviewMAIN::stopVoice() {
  if (voice_ != kNoVoice) rt().audio().stopVoice(voice_);
  voice_ = kNoVoice;
  SVCurrentAu = -1;
}

// At the end of the frame, so a press the unlock button spent is not heard here too.
void SupervisorPreviewMAIN::onEndStep() {
  // Before the first image the id is still the default 0, and going on would show that supervisor
  // for a moment.
  if (!imageSet_) return;
  const int id = static_cast<int>(SVPreviewVal);
  // The resting picture is set again each frame and swapped for the talking one further down while
  // a voice plays, so the portrait falls back by itself when the line ends.
  sprite = sv_spr::portraits();
  imageIndex = id;
  const bool owned = supervisorUnlocked(id);
  if (pressedOn(*this)) {
    // A second press cuts the first line off, so two lines never overlap.
    stopVoice();
    Rng& r = rt().cosmeticRng();  // which line is heard leaves the run's draws alone
    // The bound is the last index: three click lines draw from 0 to 2, and the locked lines from 0
    // to 3. An owned id is always in the table, so its line count is at least 3.
    const SoundId line = owned ? sv_snd::click(id, static_cast<int>(r.irandom(supervisorClickLines(id) - 1)))
                               : sv_snd::locked(static_cast<int>(r.irandom(3)));
    voice_ = rt().audio().play(line, 2, false);
    SVCurrentAu = line;
  }
  if (talking()) {
    // A locked supervisor's line is heard too, but its portrait stays at rest.
    if (owned) sprite = sv_spr::talking();
  } else if (SVCurrentAu != -1) {
    voice_ = kNoVoice;
    SVCurrentAu = -1;
  }
}

void SupervisorPreviewMAIN::onRoomEnd() { stopVoice(); }

void SupervisorPreviewMAIN::reflect(FieldVisitor& v) {
  SupervisorPreview::reflect(v);
  v.field("SVCurrentAu", SVCurrentAu);
}

// ---- arrows and the turn ----

void SVBtn_SwitchArrow::onCreate() {
  sprite = sv_spr::arrow();
  imageSpeed = 0;
}

void SVBtn_SwitchArrow::onStep() {
  imageIndex = CursTar == id() ? 1 : 0;
  if (!pressedOn(*this) || rt().exists<SVFakePreview>() || fader() != 0 || timerRunning(kTurn)) return;
  setTimer(kTurn, 1);
}

void SVBtn_SwitchArrow::onTimer(int n) {
  if (n != kTurn) return;
  SupervisorMGMT* m = supervisorMGMT();
  SupervisorPreview* left = rt().first<SupervisorPreviewLEFT>();
  SupervisorPreviewMAIN* mid = mainPreview();
  SupervisorPreview* right = rt().first<SupervisorPreviewRIGHT>();
  // All four are needed, and they are checked before anything changes, so a turn happens whole or
  // not at all.
  if (!m || !left || !mid || !right) return;
  const int dir = direction();
  const int oldL = static_cast<int>(left->SVPreviewVal), oldM = static_cast<int>(mid->SVPreviewVal),
            oldR = static_cast<int>(right->SVPreviewVal);
  rt().audio().play(sv_snd::arrow(), 1, false, 1, dir > 0 ? 1 : 0.7);
  // The selection moves before the unlock button is rebuilt, which reads it. The voice stops
  // before the middle portrait changes, or the new supervisor would talk with the old one's line.
  m->SelectSV = stepSupervisor(static_cast<int>(m->SelectSV), dir);
  mid->stopVoice();
  m->rebuildUnlockButton();
  for (SupervisorPreview* p : {left, static_cast<SupervisorPreview*>(mid), right})
    p->show(stepSupervisor(static_cast<int>(p->SVPreviewVal), dir));

  // Four stand-ins carry the turn: one leaves, two change slots, one arrives.
  struct Slot {
    double x, y, scale, alpha;
  };
  const Slot slotL{left->x, left->y, 1, 0.75}, slotM{mid->x, mid->y, 2, 1}, slotR{right->x, right->y, 1, 0.75};
  const Slot outL{kOffLeftX, kOffY, 0, 0.25}, outR{kOffRightOutX, kOffY, 0, 0.25}, inL{kOffLeftX, kOffY, 0, 0.25},
      inR{kOffRightInX, kOffY, 0, 0.25};
  const double depth = mid->depth();
  auto fake = [&](int id, const Slot& from, const Slot& to, bool front) {
    // The portrait bound for the middle is made one depth nearer than the rest, so it passes over
    // the one leaving that slot.
    SVFakePreview* f = rt().createAtDepth<SVFakePreview>(from.x, from.y, front ? depth - 1 : depth);
    f->SVPreviewVal = id;
    f->imageIndex = id;
    f->xscale = f->yscale = from.scale;
    f->alpha = from.alpha;
    f->TarX = to.x;
    f->TarY = to.y;
    f->TarXScale = f->TarYScale = to.scale;
    f->TarImgAlp = to.alpha;
  };
  // Turning right from 11, 0, 1: 11 shrinks away to the left, 0 moves to the left slot, 2 grows in
  // on the right and 1 moves to the middle. The resting portraits already hold 0, 1, 2.
  if (dir > 0) {
    fake(oldL, slotL, outL, false);
    fake(oldM, slotM, slotL, false);
    fake(stepSupervisor(oldR, 1), inR, slotR, false);
    fake(oldR, slotR, slotM, true);
  } else {
    fake(oldR, slotR, outR, false);
    fake(oldM, slotM, slotR, false);
    fake(stepSupervisor(oldL, -1), inL, slotL, false);
    fake(oldL, slotL, slotM, true);
  }
  for (SupervisorPreview* p : {left, static_cast<SupervisorPreview*>(mid), right}) p->visible = false;
}

void SVBtn_SwitchArrow::onDraw() {
  // One picture serves both arrows; a direction of -1 mirrors it.
  rt().gfx().spriteExt(sprite, imageIndex, x, y, direction() * xscale, yscale, 0, 0xFFFFFF, alpha);
}

void SVFakePreview::onCreate() {
  sprite = sv_spr::portraits();
  imageSpeed = 0;
  setTimer(kGone, kLifeFrames);
}

void SVFakePreview::onStep() {
  // Each frame covers a fifth of what is left, so 0.8 of the gap remains. After 20 frames that is
  // about 1%, or some 5 px of a 400 px move, small enough for the resting portraits to take over
  // unnoticed.
  x += (TarX - x) / 5;
  y += (TarY - y) / 5;
  xscale += (TarXScale - xscale) / 5;
  yscale += (TarYScale - yscale) / 5;
  alpha += (TarImgAlp - alpha) / 5;
}

void SVFakePreview::onTimer(int n) {
  if (n != kGone) return;
  // Destroyed before the test, so that this one does not count. The first three to expire still
  // find another and leave; the fourth finds none and shows the resting portraits.
  destroy();
  if (rt().exists<SVFakePreview>()) return;
  for (Entity* p : rt().all(SupervisorPreview::classInfo())) p->visible = true;
}

void SVFakePreview::onDraw() {
  if (xscale <= 0.001) return;
  drawPortrait(static_cast<int>(SVPreviewVal), false, x, y, xscale, yscale, alpha);
}

void SVFakePreview::reflect(FieldVisitor& v) {
  v.field("SVPreviewVal", SVPreviewVal);
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("TarXScale", TarXScale);
  v.field("TarYScale", TarYScale);
  v.field("TarImgAlp", TarImgAlp);
}

// ---- buying ----

void BuySVBtn::onCreate() {
  sprite = sv_spr::buyButton();
  imageSpeed = 0;
}

// It sits over the foot of the middle portrait, so it goes by the pointer rather than the
// hover target, and spends the press so the portrait does not speak as well.
void BuySVBtn::onStep() {
  SupervisorMGMT* m = supervisorMGMT();
  if (!m) return;
  const bool over = pointerOver(*this);
  const bool press = B_PressRelease == 1 && over;
  // A total equal to the price is enough. onDraw turns the text red on the opposite test, so
  // colour and behaviour agree.
  if (Stars >= m->SVUnlockCost) {
    imageIndex = over ? 1 : 0;
    if (press) buy(*m);
    return;
  }
  // The unaffordable look replaces the hover look too, and a press then brings a popup and a sound
  // instead of a purchase.
  imageIndex = 2;
  if (!press) return;
  double px, py;
  pointer(px, py);
  RaiseShopErr(9, px, py, ShopErrLayer::UnderCursor);
  rt().audio().play(dnd_snd::tooExpensive(), 1, false);
}

void BuySVBtn::buy(SupervisorMGMT& m) {
  GAME* g = game();
  const int sel = static_cast<int>(m.SelectSV);
  if (!g || sel < 0 || static_cast<std::size_t>(sel) >= g->U_SV.size()) return;
  // From here on supervisorUnlocked answers true: the lock overlay goes, the stats appear and the
  // go button comes alive at their next look.
  g->U_SV[static_cast<std::size_t>(sel)] = 1;
  seams::SaveData("Progression");
  // The press is spent here: the go button under the same pointer must not take it too.
  B_PressRelease = 0;
  ReportIfAllSupervisorsUnlocked();
  // Set directly rather than through updateNameTag, which would still find this button and keep
  // the plate locked.
  if (SVNameTag* t = nameTag()) t->setLocked(false);
  if (const SupervisorPreviewMAIN* mid = mainPreview()) {
    ZaruExplodeFX* fx = rt().create<ZaruExplodeFX>(mid->x, mid->y, "Prompts");
    fx->xscale = fx->yscale = 2;
  }
  Audio& a = rt().audio();
  a.play(sv_snd::fireworks(), 1, false, 0.5, 0.6);
  a.play(sv_snd::unlock(), 1, false, 0.7);
  // The total has to drop before the save call that follows it.
  Stars -= m.SVUnlockCost;
  seams::SaveData("Progression2");
  destroy();
}

void BuySVBtn::onDraw() {
  drawSelf();
  const SupervisorMGMT* m = supervisorMGMT();
  const double cost = m ? m->SVUnlockCost : kSVUnlockCost;
  const int colour = Stars < cost ? kShortRed : kInk;
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setColour(colour);
  const std::string label = Text("unlock_supervisor_button") + " ";
  const std::string price = FormatNumber(cost);
  g.setFont(6);
  // Label and price use different fonts, so each is measured under its own, and the fonts are set
  // again in the same order for drawing.
  const double labelW = g.textWidth(label);
  g.setFont(countFont(cost, 6, 3, 4));
  const double priceW = g.textWidth(price);
  constexpr double kStarW = 34;
  const double total = labelW + kStarW + priceW;
  const double room = rt().bbox(*this).width() - 40;
  // Label, star and price shrink together and stay centred: a total of 300 in a room of 240 gives
  // 0.8, and drawing starts 120 px left of the centre.
  const double k = total > room ? room / total : 1;
  const double faceY = y - 5;
  double at = x - total * k / 2;
  setAlign(g, HAlign::Left, VAlign::Middle);
  g.setFont(6);
  g.textTransformed(at, faceY, label, k, k, 0);
  at += labelW * k;
  g.spriteExt(sv_spr::star(), 0, at + kStarW * k / 2, faceY, 0.75 * k, 0.75 * k, 0, 0xFFFFFF, 1);
  at += kStarW * k;
  g.setFont(countFont(cost, 6, 3, 4));
  g.setColour(colour);
  g.textTransformed(at, faceY, price, k, k, 0);
  setAlign(g, HAlign::Left, VAlign::Top);
}

// ---- go ----

void SVBtn_StartShift::onCreate() {
  sprite = sv_spr::goButton();
  imageSpeed = 0;
  imageIndex = kIdle;
}

void SVBtn_StartShift::onStep() {
  // The pressed look doubles as a latch. Once the run is starting, the button takes no more
  // presses and does not go back to its idle or hover picture.
  if (imageIndex == static_cast<double>(kPressed)) return;
  const bool locked = !supervisorUnlocked(selection());
  imageIndex = locked ? kDisabled : CursTar == id() ? kHover : kIdle;
  // A locked supervisor's press arms the timer as well; the handler then answers with a quack
  // instead of a run.
  if (pressedOn(*this)) armIfIdle(kGo, 1);
}

void SVBtn_StartShift::onTimer(int n) {
  Audio& a = rt().audio();
  if (n == kGo) {
    const int sel = selection();
    if (!supervisorUnlocked(sel)) {
      static constexpr double kPitches[] = {0.9, 1, 1.2};
      a.play(quackSound(), 1, false, 0.5, kPitches[rt().cosmeticRng().irandom(2)]);
      return;
    }
    // The pause key's back step taken on the frame of the release leads away already: the
    // saved run stays as it was.
    if (rt().exists<GMFader>()) return;
    if (seams::FileExists(kAutoSave)) seams::FileDelete(kAutoSave);
    // Steps of 0.05 over the 20 frames of kFadeFrames add up to 1, so the room changes as the fade
    // completes. Changing either number means changing the other.
    GameFade(0, 0.05);
    setTimer(kStartRun, kFadeFrames);
    // The middle portrait is silenced first, so the go line is not spoken over a click line.
    if (SupervisorPreviewMAIN* mid = mainPreview()) mid->stopVoice();
    a.play(sv_snd::go(sel), 2, false);
    imageIndex = kPressed;
    return;
  }
  if (n != kStartRun) return;
  if (SoundId theme = Audio::find(kTitleTheme); theme != kNoSound && a.isPlaying(theme)) a.stop(theme);
  GameFade(1, 0.05);
  Prestige = 0;
  rt().gotoRoom("Roo_Main");
  LvlMGMT* l = lvl();
  if (!l) l = &ReplaceRunController();
  // The selection is read through the controller, which must still exist after the gotoRoom call
  // above; without one, selection() gives 0 and the run would get supervisor 0.
  l->SVID = selection();
  l->UseInitDoor = true;
  l->GameStarted = false;
  l->setTimer(LvlMGMT::kRunStart, 2);
}

void SVBtn_StartShift::onDraw() {
  drawSelf();
  const bool pressed = imageIndex == static_cast<double>(kPressed);
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setFont(0);
  g.setColour(imageIndex == static_cast<double>(kDisabled) ? rgb(210, 208, 220) : 0xFFFFFF);
  setAlign(g, HAlign::Center, VAlign::Middle);
  // The pressed label sits 3 px left and 6 px lower than at rest.
  const double lx = x + (pressed ? -3 : 0), ly = y - 5 + (pressed ? 6 : 0);
  OutlineText(lx, ly, kInk, g.colour(), Text("svbtn_go"), rt().bbox(*this).width() - 40);
  setAlign(g, HAlign::Left, VAlign::Top);
}

// ---- plates ----

void SVNameTag::onCreate() {
  sprite = sv_spr::nameTag();
  imageSpeed = 0;
  imageIndex = kUnlocked;
}

void SVNameTag::setLocked(bool locked) { imageIndex = locked ? kLocked : kUnlocked; }

void SVTopBar::onCreate() {
  sprite = sv_spr::topBar();
  imageSpeed = 0;
}

void SVTopBar::onDraw() {
  drawSelf();
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setFont(5);
  setAlign(g, HAlign::Center, VAlign::Middle);
  OutlineText(x, y - 4, kInk, kLabelGold, Text("txt_supervisor"), rt().bbox(*this).width() - 60);
  setAlign(g, HAlign::Left, VAlign::Top);
}

void SupervisorBG::onCreate() {
  sprite = sv_spr::backdrop();
  setDepth(1200);
}

// The picture covers the design area, its lights behind the portraits' slots; a wider
// view shows the same dusk beyond it.
void SupervisorBG::onDraw() {
  Gfx& g = rt().gfx();
  const View& v = rt().view();
  g.setAlpha(1);
  g.setColour(rgb(34, 24, 64));
  // Fills the whole view first, so a view larger than the 1920 by 1080 picture has no bare edges.
  g.rect(v.x, v.y, v.x + v.w, v.y + v.h);
  g.spriteStretched(sprite, 0, 0, 0, 1920, 1080, 0xFFFFFF, 1);
}

// ---- the star counter ----

void StarCounterSV::onCreate() {
  sprite = sv_spr::starPlate();
  imageSpeed = 0;
  // The warehouse's corner is busier: the counter stands a little in from it.
  if (rt().room() == "Roo_Warehouse") {
    // A shift from the place the room gave it, so moving the counter in the room moves this spot
    // too.
    x -= is4IsTo3Screen ? 65 : 100;
    y -= 20;
  }
}

// On the supervisor screen it keeps its distance from the right edge of a wider or
// narrower view, as the corner it sits in moves.
void StarCounterSV::onRoomStart() {
  if (rt().room() != "Roo_SuperVisor") return;
  const View& v = rt().view();
  // Keeps the distance to the right edge of the 1920 design: placed at 1800, with a view from -200
  // to 2120, it moves to 2120 - 120 = 2000. The result builds on the present x, so a second run in
  // such a view would move it again.
  x = v.x + v.w - (1920 - x);
}

void StarCounterSV::onStep() {
  // The toggle must be 1 for a press to count; any other value makes the counter display alone.
  if (!pressedOn(*this) || WH_GuiButtonToggle != 1) return;
  double px, py;
  pointer(px, py);
  RaiseShopErr(10, px, py, ShopErrLayer::UnderCursor);
  rt().audio().play(sv_snd::fireworks(), 1, false, 0.8, 1.4);
}

void StarCounterSV::onDraw() {
  drawSelf();
  Gfx& g = rt().gfx();
  g.spriteExt(sv_spr::star(), 0, x - 32, y, 0.8, 0.8, 0, 0xFFFFFF, 1);
  g.setAlpha(1);
  g.setFont(countFont(Stars, 1, 2, 4));
  g.setColour(kInk);
  setAlign(g, HAlign::Left, VAlign::Middle);
  // Shrunk to the face: the longest commas form, nine digits, is wider than the plate.
  FitText(x - 12, y, FormatNumber(Stars), kStarTextRoom);
  setAlign(g, HAlign::Left, VAlign::Top);
}

void StarCounterSV::reflect(FieldVisitor& v) { v.field("WH_GuiButtonToggle", WH_GuiButtonToggle); }

}  // namespace glorp
