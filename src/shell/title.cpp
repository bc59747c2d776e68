#include "shell/title.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/debug.h"
#include "core/game.h"
#include "meta/skins.h"
#include "modes/seed.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "fx/particles_fx.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/sprite.h"
#include "platform/window.h"
#include "platform/world.h"
#include "shell/links.h"
#include "shell/screen_adapter.h"
#include "shell/settings.h"
#include "shell/title_art.h"
#include "shop/shop_err.h"

namespace glorp {

GLORP_REGISTER(TitleMGMT)
GLORP_REGISTER(TitleSkipper)
GLORP_REGISTER(TitleBG)
GLORP_REGISTER(TitleGlorp)
GLORP_REGISTER(GlorpTube)
GLORP_REGISTER(GlorpFlush)
GLORP_REGISTER_ABSTRACT(TitleLeaveBtn)
GLORP_REGISTER(PlayBtn)
GLORP_REGISTER(LoadGameBtn)
GLORP_REGISTER(DelAutoSaveBtn)
GLORP_REGISTER(TutBtn)
GLORP_REGISTER(WarehouseBtn)
GLORP_REGISTER(SettingsBtn)
GLORP_REGISTER(CreditsBtn)
GLORP_REGISTER(CommunityBtn)
GLORP_REGISTER(WikiBtn)
GLORP_REGISTER(QuitBtn)
GLORP_REGISTER(TitleLock)
GLORP_REGISTER(NewFeatureIndicL)
GLORP_REGISTER(NewFeatureIndicR)

namespace {

constexpr int kLabelHover = rgb(255, 255, 102);
constexpr int kLabelGrey = rgb(128, 128, 128);
constexpr int kLabelLocked = rgb(206, 204, 218);  // a locked button's label: muted, still readable
constexpr int kMarkerRed = rgb(230, 30, 40);
// From the "new" marker's picture edge to where its word may reach: the label's rim and a
// little air.
constexpr double kNewLabelInset = 14;
constexpr double kTubeX = 1372, kTubeY = 341;
constexpr int kTaglineInk = rgb(184, 176, 226), kTaglineRim = rgb(22, 14, 38);

SoundId sound(const char* name) { return Audio::find(name); }

// With no run controller the fade counts as finished (0), so the buttons that wait for it still
// work.
double fader() {
  const LvlMGMT* l = lvl();
  return l ? l->GameFader : 0;
}

bool pointerOver(const Entity& e) {
  const Input& in = rt().input();
  return rt().containsPoint(e, in.mouseX(), in.mouseY());
}

// The title-wide lock: a leaving button sets it and TitleMGMT::onRoomStart clears it back on the
// title. Without a controller nothing counts as busy.
bool titleBusy() {
  const TitleMGMT* t = titleMGMT();
  return t && t->HitAnyBtn != 0;
}

void setTitleBusy() {
  if (TitleMGMT* t = titleMGMT()) t->HitAnyBtn = 1;
}

void playPress() { rt().audio().play(uiPressSound(), 1, false); }

// Gives the title controller its next room, 20 frames on, behind a fade to black.
void leaveTitleFor(const char* room) {
  // The wait and the fade speed belong together: 20 frames at 0.05 make 1, a whole fade. Change
  // one and the other must follow, or the room changes before the screen is black.
  if (TitleMGMT* t = titleMGMT()) {
    t->GoToWhichRoom = room;
    t->setTimer(TitleMGMT::kSwitchRoom, 20);
  }
  GameFade(0, 0.05);
}

// Every typeface of ours carries the letters of all four languages, so a label keeps its
// font (and its size) in every language; one that runs long is squeezed to `maxWidth`.
void drawLabel(double x, double y, const std::string& s, int font, int colour, double maxWidth = 0) {
  Gfx& g = rt().gfx();
  g.setFont(font);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(1);
  g.setColour(colour);
  const double w = g.textWidth(s);
  // Both axes take the same factor, so letters keep their shape: a 400-wide label with room for
  // 300 is drawn at 0.75. A maxWidth of 0 means no limit.
  if (maxWidth > 0 && w > maxWidth)
    g.textTransformed(x, y, s, maxWidth / w, maxWidth / w, 0);
  else
    g.text(x, y, s);
  // Alignment is drawing state that outlasts this call, so it goes back to left and top for
  // whatever draws next.
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

// How far below the entity the middle of its picture lies (pictures drawn off centre).
double pictureMiddleDy(const Entity& e) {
  if (e.sprite == kNoSprite) return 0;
  const SpriteDef& d = Sprites::def(e.sprite);
  // A picture 100 high with its origin 20 from the top has its middle 30 below the entity; a
  // centred origin gives 0.
  return (d.height / 2.0 - d.yorigin) * e.yscale;
}

// The width a label may take on its button's face.
double faceRoom(const Entity& e) { return std::max(0.0, rt().bbox(e).width() - 36); }

// A random point around the tube's drain, as the tube and the flush use.
void bubbleAround(double x, double y) {
  Rng& r = rt().cosmeticRng();
  // The sideways offset is a distance of 0 to 40 with a random sign, so bubbles rise on both sides
  // of the drain.
  const double k = static_cast<double>(r.irandomRange(0, 40)) * r.sign();
  const double v = static_cast<double>(r.irandomRange(100, 140));
  Part_GlorpTube(x + k, y + v, 1);
}

void quack() {
  Rng& r = rt().cosmeticRng();
  static const std::vector<double> pitches = {0.9, 1, 1.1};
  rt().audio().play(quackSound(), 1, false, r.randomRange(0.5, 1), r.choose(pitches));
}

// The title's refusals: the shared popup at the pointer, over the title, with a quack.
void refuse(double msgCase) {
  quack();
  const CursorRecord* c = rt().first<CursorRecord>();
  const Input& in = rt().input();
  RaiseShopErr(msgCase, c ? c->x : in.mouseX(), c ? c->y : in.mouseY(), ShopErrLayer::AboveGame);
}

bool autosaveExists() { return FileExists(kAutoSaveKey); }

// The version text a stored autosave was written by, or "" when it has none.
std::string savedVersion(const std::optional<Json>& rec) {
  // The record's shape is tested step by step before anything is read, so a damaged save yields an
  // empty version instead of an exception.
  if (rec && rec->is_array() && !rec->empty() && (*rec)[0].is_object()) {
    auto it = (*rec)[0].find("A_GameVersion");
    if (it != (*rec)[0].end()) return it->is_string() ? it->get<std::string>() : std::string();
  }
  return "";
}

// A save another release wrote (or one without its release) is refused on the title.
bool fromOtherVersion(const std::optional<Json>& rec) {
  const GAME* g = game();
  // The check applies while ResetAutoSaves is 1. With another value, or with no GAME, a save from
  // any release gets past this test.
  return g && g->ResetAutoSaves == 1 && savedVersion(rec) != g->GameVersion;
}

}  // namespace

// ---------------------------------------------------------------- controller

TitleMGMT* titleMGMT() { return rt().first<TitleMGMT>(); }

void StopTitleMusic() {
  Audio& a = rt().audio();
  // Either song may be the one playing, since the hidden one can replace the theme during the
  // splash.
  for (const char* s : {snd::kTitleTheme, snd::kHiddenSong})
    if (SoundId id = sound(s); id != kNoSound && a.isPlaying(id)) a.stop(id);
}

void FlushGlorpTubes() {
  for (Entity* t : rt().all(GlorpTube::classInfo())) {
    if (!t->alive()) continue;
    // Position and depth are copied before destroy(), and the flush is created one depth step away
    // from the tube it replaces.
    const double tx = t->x, ty = t->y, d = t->depth() - 1;
    t->destroy();
    rt().createAtDepth<GlorpFlush>(tx, ty, d);
  }
}

void TitleMGMT::onCreate() {
  registerFrontArt();
  // Must outlive its room: timers armed in the splash room go on to open the title, and
  // kSwitchRoom later carries the player out of it.
  persistent = true;
  ZRKSplashTime = 320;
  HitAnyBtn = 0;
  GoToWhichRoom.clear();
  setTimer(kBegin, 1);
  setTimer(kTheme, 10);
  // The theme is long to make: made on a helper while the splash starts, not in the frame
  // it begins.
  rt().audio().prepare(sound(snd::kTitleTheme));
}

void TitleMGMT::onTimer(int n) {
  switch (n) {
    case kBegin: {
      const Debug* d = rt().first<Debug>();
      // In DevMode the break comes before the splash timers are armed, so the title opens at once
      // and no later timer changes the room again. The theme timer from onCreate still runs.
      if (d && d->DevMode != 0) {
        GameFade(1, 1);
        rt().gotoRoom("Roo_TitleMenu");
        break;
      }
      setTimer(kSplashEnd, static_cast<int>(ZRKSplashTime));
      setTimer(kFadeIn, 1);
      break;
    }
    case kFadeIn:
      GameFade(1, 0.05);
      break;
    case kTheme: {
      const SoundId theme = sound(snd::kTitleTheme);
      // The hidden song may already have taken over.
      if (theme != kNoSound && !rt().audio().isPlaying(sound(snd::kHiddenSong)))
        rt().audio().play(theme, 1, true, 1);
      break;
    }
    case kSplashEnd: {
      // Polls once a frame until all three groups report state 2. The return skips the fade, so a
      // slow load stretches the splash instead of leaving a black screen.
      for (const char* g : {"TxGrp_Gen", "TxGrp_Title", "TxGrp_Tutorial"})
        if (TextureGroups::state(g) != 2) {
          setTimer(kSplashEnd, 1);
          return;
        }
      GameFade(0, 0.04);
      setTimer(kToTitle, 60);
      break;
    }
    case kToTitle:
      rt().gotoRoom("Roo_TitleMenu");
      GameFade(1, 0.1);
      break;
    // Same as kToTitle, except that the controller also removes itself.
    case kToTitleAndEnd:
      rt().gotoRoom("Roo_TitleMenu");
      GameFade(1, 0.1);
      destroy();
      break;
    case kSwitchRoom:
      switchRoom();
      break;
    default:
      break;
  }
}

// Carries out the move that a button asked for. A name that matches no branch changes no room, but
// the fade back in still runs, so the screen doesn't stay black. The music is stopped on the way
// to a run, the tutorial or the warehouse, and plays on into the mode screen.
void TitleMGMT::switchRoom() {
  World& w = rt();
  const std::string room = GoToWhichRoom;
  if (room == "Roo_GameMode") {
    w.gotoRoom("Roo_GameMode");
  } else if (room == "Roo_Tutorial") {
    if (LvlMGMT* l = lvl()) l->setTimer(LvlMGMT::kRunStart, 1);
    StopTitleMusic();
    // Entering the tutorial gives up any stored run, which is why TutBtn refuses to start while an
    // autosave exists.
    if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
    // The run controller moves on from the board room to the tutorial's.
    w.gotoRoom("Roo_Main");
  } else if (room == "Roo_Cosmetics" || room == "Roo_Warehouse") {
    StopTitleMusic();
    w.gotoRoom(room);
  } else if (room == "Roo_Main") {
    StopTitleMusic();
    StartClassicRun(true);
  }
  GameFade(1, 0.1);
}

// Puts the run controller into a fresh classic state, then seeds the run, and changes room last,
// so the board room opens on the new values and not on those of an earlier run. TutSeq of -1 means
// no tutorial is in progress; the tutorial paths set it to 0.
void StartClassicRun(bool throughDoor) {
  World& w = rt();
  TutSeq = -1;
  if (LvlMGMT* l = lvl()) {
    l->setTimer(LvlMGMT::kRunStart, 1);
    l->UseInitDoor = throughDoor;
    l->GameStarted = false;
    l->GameType = 0;
    l->SVID = 0;
  }
  SeedRunAfresh();
  w.gotoRoom("Roo_Main");
}

void TitleMGMT::onRoomStart() {
  const std::string& room = rt().room();
  // A run starts from either screen: the first zone's backdrop and smoke (their group, named
  // beside their art) are painted on the helpers meanwhile.
  if (room == "Roo_TitleMenu" || room == "Roo_GameMode") {
    TextureGroups::request("TxGrp_RunStart");
    PaintWornSkinsAhead();  // the ball, launcher and items the run will wear
  }
  if (room == "Roo_TitleMenu") {
    HitAnyBtn = 0;
    Audio& a = rt().audio();
    if (SoundId pm = sound(snd::kPauseMusic); pm != kNoSound && a.isPlaying(pm)) a.stop(pm);
    // Back from a screen that stopped the music: the title is never silent.
    const SoundId theme = sound(snd::kTitleTheme), hidden = sound(snd::kHiddenSong);
    if (theme != kNoSound && !a.isPlaying(theme) && !a.isPlaying(hidden)) a.play(theme, 1, true, 1);

    const GAME* g = game();
    const double front = World::layerDepthOf("Buttons") - 1;
    if (g && g->U_TutorialBeaten == 0) {
      TitleLock* l = rt().createAtDepth<TitleLock>(848, 677, front);
      l->sprite = Sprites::get(spr::kTutLock);
    }
    if (g && g->U_Warehouse == 0) {
      TitleLock* l = rt().createAtDepth<TitleLock>(594, 718, front);
      l->sprite = Sprites::get(spr::kWarehouseLock);
    }
    if (g && g->U_Warehouse == 1 && g->CheckedWarehouse == 0)
      rt().createAtDepth<NewFeatureIndicL>(400, 718, front);
    UpscaleGUI();
  } else if (room == "Roo_GameMode" || room == "Roo_SuperVisor" || room == "Roo_Challenges") {
    UpscaleGUI();
  }
}

void TitleMGMT::reflect(FieldVisitor& v) {
  v.field("ZRKSplashTime", ZRKSplashTime);
  v.field("HitAnyBtn", HitAnyBtn);
  v.field("GoToWhichRoom", GoToWhichRoom);
}

// Jumps straight from the title into a run. The controller's pending timers are cancelled first,
// so that none of them pulls the game back to the title afterwards. kSwitchRoom is among them, so
// it has to be armed after the loop, not before.
void TitleSkipper::onCreate() {
  sprite = kNoSprite;
  TutSeq = -1;
  StopTitleMusic();
  if (TitleMGMT* t = titleMGMT()) {
    for (TitleMGMT::Timer n : {TitleMGMT::kSplashEnd, TitleMGMT::kToTitleAndEnd, TitleMGMT::kToTitle,
                               TitleMGMT::kFadeIn, TitleMGMT::kSwitchRoom, TitleMGMT::kTheme})
      t->cancelTimer(n);
    t->GoToWhichRoom = "Roo_Main";
    t->setTimer(TitleMGMT::kSwitchRoom, 1);
  }
  setTimer(kGone, 2);
}

void TitleSkipper::onTimer(int n) {
  if (n == kGone) destroy();
}

// ---------------------------------------------------------------- backdrop and character

void TitleBG::onCreate() {
  sprite = Sprites::get(spr::kTitleBG);
  Rng& r = rt().cosmeticRng();
  bubbles_.clear();
  for (int i = 0; i < 28; ++i)
    bubbles_.push_back({r.randomRange(-300, 2220), r.randomRange(0, 1080), r.randomRange(6, 22),
                        r.randomRange(0.3, 1.1), r.randomRange(0, 6.283)});
}

void TitleBG::onStep() {
  if (BGAnim == 0) return;
  for (Bubble& b : bubbles_) {
    b.y -= b.speed;
    b.phase += 0.03;
    // A bubble leaves at -40 and comes back at 1120, both outside the 0 to 1080 band the bubbles
    // start in, so the jump isn't seen.
    if (b.y < -40) b.y = 1120;
  }
}

void TitleBG::onDraw() {
  Gfx& g = rt().gfx();
  drawSelf();
  // The line under the game's name, with a thick dark rim like the name's.
  const std::string tagline = Text("titlemenu_tagline");
  g.setFont(5);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(1);
  const double tx = x - 190, ty = y - 150;
  // A tagline 1300 wide is drawn at 0.8 to fit 1040; the rim and the fill share the factor so that
  // they stay lined up.
  const double w = g.textWidth(tagline), fit = w > 1040 ? 1040 / w : 1;
  g.setColour(kTaglineRim);
  // The rim is the same text drawn 16 times around a circle of radius 3, before the fill covers
  // the middle. The circle's centre sits 2 lower, so the rim reaches 5 below the letters but 1
  // above, which gives them weight.
  for (int i = 0; i < 16; ++i) {
    const double a = i * 3.14159265358979 / 8;
    g.textTransformed(tx + std::cos(a) * 3, ty + 2 + std::sin(a) * 3, tagline, fit, fit, 0);
  }
  g.setColour(kTaglineInk);
  g.textTransformed(tx, ty, tagline, fit, fit, 0);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  const SpriteId pl = Sprites::find(spr::kTitlePipesL), pr = Sprites::find(spr::kTitlePipesR);
  // Half the backdrop plus half the pipe's own width puts the two edges together when both
  // pictures have centred origins.
  const double half = g.spriteWidth(sprite) / 2;
  if (pl != kNoSprite) g.spriteExt(pl, 0, x - half - g.spriteWidth(pl) / 2, y, 1, 1, 0, kWhite, 1);
  if (pr != kNoSprite) g.spriteExt(pr, 0, x + half + g.spriteWidth(pr) / 2, y, 1, 1, 0, kWhite, 1);
  const SpriteId bub = Sprites::find(spr::kTitleBubble);
  if (bub == kNoSprite) return;
  // Each bubble sways up to 12 to either side by its phase, and its size is its radius over 16, so
  // a radius of 8 is drawn at half scale.
  for (const Bubble& b : bubbles_)
    g.spriteExt(bub, 0, b.x + std::sin(b.phase) * 12, b.y, b.r / 16, b.r / 16, 0, kWhite, 0.35);
}

void TitleGlorp::onCreate() {
  sprite = Sprites::get(spr::kTitleGlorp);
  imageSpeed = 0;
  imageIndex = 0;
}

// Back to the resting frame before onStep looks at the pointer, so the hovered frame lasts just as
// long as the hover.
void TitleGlorp::onBeginStep() { imageIndex = 0; }

void TitleGlorp::onStep() {
  if (pointerOver(*this)) imageIndex = 5;
  if (B_PressRelease == 1 && CursTar == id()) {
    // 0.9 and 1 are listed twice to make them likelier than the outer pitches.
    static const std::vector<double> pitches = {0.8, 0.9, 0.9, 1, 1, 1.2};
    rt().audio().play(sound(snd::kGlorpTalk), 1, false, 1, rt().cosmeticRng().choose(pitches));
  }
}

void TitleGlorp::onDraw() {
  // The flush carries the character down the drain.
  if (rt().exists<GlorpFlush>()) return;
  // A slow bob in the goo.
  const double bob = BGAnim != 0 ? std::sin(rt().frame() / 40.0) * 6 : 0;
  rt().gfx().spriteExt(sprite, imageIndex, x, y + bob, xscale, yscale, angle, blend, alpha);
}

void GlorpTube::onCreate() {
  sprite = Sprites::get(spr::kGlorpTube);
  x = kTubeX;
  y = kTubeY;
  setTimer(kBubble, 1);
}

void GlorpTube::onTimer(int n) {
  if (n != kBubble) return;
  bubbleAround(x, y);
  setTimer(kBubble, static_cast<int>(rt().cosmeticRng().irandomRange(10, 20)));
}

void GlorpTube::onStep() {
  if (B_PressRelease == 1 && CursTar == id()) {
    static const std::vector<double> pitches = {0.9, 1, 1.1, 1.2};
    rt().audio().play(sound(snd::kGlorpTalk), 1, false, 1, rt().cosmeticRng().choose(pitches));
  }
}

void GlorpFlush::onCreate() {
  // Kept before x and y are overwritten below: the burst of bubbles belongs where the tube stood
  // when it was flushed.
  const double bornX = x, bornY = y;
  sprite = Sprites::get(spr::kGlorpFlush);
  imageIndex = 0;
  imageSpeed = 1;
  if (ParticleLvl > 0)
    for (int i = 0; i < 19; ++i) bubbleAround(bornX, bornY);
  x = kTubeX;
  y = kTubeY;
}

void GlorpFlush::onStep() {
  // Ends itself once the animation has passed frame 18. Until then TitleGlorp stays undrawn,
  // because it checks that a flush exists.
  if (imageIndex > 18) destroy();
}

// ---------------------------------------------------------------- leaving buttons

bool TitleLeaveBtn::canPress() const { return true; }

void TitleLeaveBtn::onStep() {
  const int last = std::max(1, imageCount() - 1);
  if (!timerRunning(kLeave)) {
    imageIndex = (!titleBusy() && pointerOver(*this)) ? 1 : 0;
  } else {
    imageIndex = std::clamp(imageIndex + 0.4, 1.0, static_cast<double>(last));
  }
  if (B_PressRelease != 1 || CursTar != id() || timerRunning(kSettle)) return;
  if (!canPress() && refusesWhileBusy()) {
    refused();
    return;
  }
  if (titleBusy() || fader() != 0 || timerRunning(kLeave)) return;
  if (!canPress()) {
    refused();
    return;
  }
  press();
}

// Locks the title and starts the press animation. The move itself waits for kLeave, 15 frames on,
// which each leaving button handles in its own onTimer.
void TitleLeaveBtn::press() {
  playPress();
  setTitleBusy();
  pressed_ = true;
  FlushGlorpTubes();
  setTimer(kLeave, 15);
}

void TitleLeaveBtn::onDraw() {
  drawSelf();
  const char* key = labelKey();
  if (!*key) return;
  // The order matters: a pressed button shows grey even under the pointer, and a locked one keeps
  // its muted colour when hovered.
  int colour = kWhite;
  if (pressed_)
    colour = kLabelGrey;
  else if (greyed())
    colour = kLabelLocked;
  else if (static_cast<int>(imageIndex) == 1)
    colour = kLabelHover;
  // The label follows the face down in whole frames: an index of 2.6 sinks it by 3, an index of 3
  // by 4.5, and below 2 it stays put.
  const double sink = imageIndex >= 2 ? std::floor(imageIndex) * 1.5 : 0;
  drawLabel(x, y + pictureMiddleDy(*this) - 4 + sink, Text(key), labelFont(), colour, faceRoom(*this));
}

void PlayBtn::onCreate() {
  sprite = Sprites::get(spr::kPlayBtn);
  imageIndex = 0;
  imageSpeed = 0;
  x = 1090;
  y = 740;
}

void PlayBtn::onStep() { TitleLeaveBtn::onStep(); }

void PlayBtn::onTimer(int n) {
  if (n != kLeave) return;
  const GAME* g = game();
  // A missing GAME record is treated like an unbeaten tutorial, so the player is sent there rather
  // than to the mode screen.
  if (g && g->U_TutorialBeaten == 1) {
    TutSeq = -1;
    leaveTitleFor("Roo_GameMode");
  } else {
    StopTitleMusic();
    TutSeq = 0;
    leaveTitleFor("Roo_Tutorial");
  }
}

// Stands in for play while a run is stored: it removes the play buttons and adds the delete button
// if the room has none. Without a stored run it removes itself and leaves play alone.
void LoadGameBtn::onCreate() {
  sprite = Sprites::get(spr::kLoadGameBtn);
  imageIndex = 0;
  imageSpeed = 0;
  x = 1069;
  y = 715;
  if (!autosaveExists()) {
    destroy();
    // destroy() doesn't end this function; without the return the play buttons would go as well.
    return;
  }
  for (Entity* p : rt().all(PlayBtn::classInfo())) p->destroy();
  if (!rt().exists<DelAutoSaveBtn>()) rt().create<DelAutoSaveBtn>(1199, 832, layer());
}

void LoadGameBtn::onStep() { TitleLeaveBtn::onStep(); }

bool LoadGameBtn::canPress() const {
  const std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
  // rec is tested before it is dereferenced, and the short circuit depends on that order. A
  // missing, damaged or foreign save all end in refused().
  return !fromOtherVersion(rec) && rec && autosaveUsable(*rec);
}

void LoadGameBtn::refused() {
  // A run saved by another release, or damaged, can never be continued: the title says so
  // and offers play instead.
  refuse(11);
  FileDelete(kAutoSaveKey);
  for (Entity* d : rt().all(DelAutoSaveBtn::classInfo())) d->destroy();
  if (!rt().exists<PlayBtn>())
    rt().create<PlayBtn>(1090, 740, layer())->setTimer(kSettle, kNewButtonSettleFrames);
  UpscaleGUI();
  destroy();
}

void LoadGameBtn::onTimer(int n) {
  if (n == kLeave) {
    // The fade to black first; the run is picked up behind it.
    GameFade(0, 0.05);
    // Second stage: the press takes 15 frames and the fade another 20, so the run is picked up 35
    // frames after the press.
    setTimer(kContinue, 20);
    return;
  }
  if (n != kContinue) return;
  StopTitleMusic();
  GameFade(1, 0.05);
  Prestige = 0;
  TutSeq = -1;
  rt().gotoRoom("Roo_Main");
  // The counterpart of StartClassicRun: GameStarted is true and kRestore is armed in place of
  // kRunStart, so the stored run is resumed and no new one begins.
  if (LvlMGMT* l = lvl()) {
    l->GameStarted = true;
    l->setTimer(LvlMGMT::kRestore, 1);
  }
}

void DelAutoSaveBtn::onCreate() {
  sprite = Sprites::get(spr::kDelAutoSaveBtn);
  imageSpeed = 0;
  imageIndex = 0;
  Held = false;
  if (!autosaveExists()) destroy();
}

void DelAutoSaveBtn::onStep() {
  const bool over = CursTar == id();
  // Only a press begun on the button counts: one that slides onto it deletes nothing.
  if (over && B_Press == 1) pressedHere_ = true;
  if (B_PressDown != 1) pressedHere_ = false;
  Held = over && pressedHere_ && B_PressDown == 1 && !titleBusy() && fader() == 0;
  if (Held) {
    // Counted in tenths, so nineteen steps from the hovered frame land on the full gauge.
    imageIndex = std::min(kGaugeFull, std::round((imageIndex + kGaugeStep) * 10) / 10);
  } else {
    imageIndex = over ? 1 : 0;  // an interrupted hold starts again
  }
  sprite = Sprites::get(Held ? spr::kDelAutoSaveHeld : spr::kDelAutoSaveBtn);
  if (Held && imageIndex >= kGaugeFull) {
    playPress();
    FileDelete(kAutoSaveKey);
    for (Entity* l : rt().all(LoadGameBtn::classInfo())) l->destroy();
    if (!rt().exists<PlayBtn>()) rt().create<PlayBtn>(1090, 740, layer());
    UpscaleGUI();
    destroy();
    return;
  }
  if (!autosaveExists()) destroy();
}

void DelAutoSaveBtn::onDraw() {
  drawSelf();
  const bool down = Held || imageIndex >= 2;
  drawLabel(x, y + pictureMiddleDy(*this) - 6 + (down ? 4 : 0), "X", 3, kWhite);
}

void DelAutoSaveBtn::reflect(FieldVisitor& v) { v.field("Held", Held); }

void TutBtn::onCreate() {
  const GAME* g = game();
  sprite = Sprites::get(g && g->U_TutorialBeaten != 0 ? spr::kTutBtn : spr::kTutBtnGrey);
  imageSpeed = 0;
  imageIndex = 0;
}

// Two separate bars: the tutorial must have been beaten before, and no run may be stored, since
// entering the tutorial deletes it.
bool TutBtn::canPress() const {
  const GAME* g = game();
  return g && g->U_TutorialBeaten != 0 && !autosaveExists();
}

// Still locked it has nothing to explain: the quack alone.
void TutBtn::refused() {
  const GAME* g = game();
  if (g && g->U_TutorialBeaten != 0)
    refuse(14);
  else
    quack();
}

bool TutBtn::greyed() const {
  const GAME* g = game();
  return !g || g->U_TutorialBeaten == 0;
}

void TutBtn::onTimer(int n) {
  if (n != kLeave) return;
  StopTitleMusic();
  TutSeq = 0;
  leaveTitleFor("Roo_Tutorial");
}

void WarehouseBtn::onCreate() {
  sprite = Sprites::get(spr::kWarehouseBtn);
  imageSpeed = 0;
  imageIndex = 0;
}

bool WarehouseBtn::canPress() const {
  const GAME* g = game();
  return g && g->U_Warehouse != 0;
}

void WarehouseBtn::refused() { refuse(8); }

bool WarehouseBtn::greyed() const { return !canPress(); }

void WarehouseBtn::onTimer(int n) {
  if (n != kLeave) return;
  // Set before SaveData so that the visit is stored with the progress and the new-feature marker
  // stays away next time.
  if (GAME* g = game()) g->CheckedWarehouse = 1;
  SaveData("Progression");
  StopTitleMusic();
  TutSeq = -1;
  leaveTitleFor("Roo_Warehouse");
}

// ---------------------------------------------------------------- buttons that stay

void SettingsBtn::onCreate() {
  sprite = Sprites::get(spr::kOptionsBtn);
  imageSpeed = 0;
  imageIndex = 0;
}

void SettingsBtn::onStep() {
  imageIndex = (!titleBusy() && pointerOver(*this)) ? 1 : 0;
  // This button stays on the title and doesn't take the lock, so the open overlay itself has to
  // block a second press.
  if (B_PressRelease != 1 || CursTar != id() || titleBusy() || fader() != 0 || TitleSettings_IsOpen()) return;
  // The character is put at rest for the same reason: under the overlay its own onBeginStep can't
  // clear a hovered frame.
  if (TitleGlorp* g = rt().first<TitleGlorp>()) g->imageIndex = 0;
  imageIndex = 0;  // frozen under the overlay, it shows at rest
  playPress();
  TitleSettings_Open();
}

void SettingsBtn::onTimer(int) {}

void SettingsBtn::onDraw() {
  drawSelf();
  drawLabel(x + 20, y - 4, Text("titlemenu_settings"), 3,
            static_cast<int>(imageIndex) == 1 ? kLabelHover : kWhite, faceRoom(*this) - 60);
}

void CreditsBtn::onCreate() {
  sprite = Sprites::get(spr::kCreditsBtn);
  imageSpeed = 0;
  imageIndex = 0;
  CursTar = kNone;
}

void CreditsBtn::onStep() {
  if (CursTar == id() && !titleBusy() && B_PressRelease == 1) armIfIdle(kPressed, 1);
}

void CreditsBtn::onTimer(int n) {
  if (n != kPressed) return;
  playPress();
  rt().gotoRoom("Roo_Credits");
}

void CreditsBtn::onDraw() {
  drawSelf();
  drawLabel(x, y - 4, Text("btn_credits"), 3, kWhite, faceRoom(*this));
}

void CommunityBtn::onCreate() {
  sprite = Sprites::get(spr::kCommunityBtn);
  imageSpeed = 0;
  imageIndex = 0;
  alpha = 0.6;
  // Keep clear of the view's right edge (the window itself may be scaled to the desktop or
  // full screen, so its pixels say nothing of the room).
  const double right = rt().bbox(*this).right;
  // A button that ends 20 short of the edge has an excess of 10 and moves left by 40, so it ends
  // 60 short. Whatever the excess, a moved button lands at that same margin.
  const double excess = right + 30 - (kDesignWidth + WideScreenOffset());
  if (excess > 0) x -= excess + 30;
}

bool CommunityBtn::pressedNow() const { return B_PressRelease == 1; }
const char* CommunityBtn::url() const { return links::kCommunityInvite; }

void CommunityBtn::onStep() {
  imageIndex = timerRunning(kPressed) ? 2 : (pointerOver(*this) ? 1 : 0);
  if (pressedNow() && CursTar == id()) {
    // The link opens 8 frames in, while the pressed frame, held for 20, is still showing.
    setTimer(kPressed, 20);
    setTimer(kOpen, 8);
  }
}

void CommunityBtn::onTimer(int n) {
  if (n == kOpen) window().openUrl(url());
}

void WikiBtn::onCreate() {
  // The base runs first for its edge correction, so the shift below starts from the corrected
  // place; the correction is measured with the base's picture, not this one's.
  CommunityBtn::onCreate();
  sprite = Sprites::get(spr::kWikiBtn);
  x -= 1240;
  y -= 69;
}

// Answers to B_Press, where the base waits for the release.
bool WikiBtn::pressedNow() const { return B_Press == 1; }
const char* WikiBtn::url() const { return links::kWiki; }

void QuitBtn::onTimer(int n) {
  if (n != kQuit) return;
  StopTitleMusic();
  rt().requestEnd();
}

// ---------------------------------------------------------------- markers

void NewFeatureIndicL::onCreate() {
  sprite = Sprites::get(spr::kNewFeature);
  imageSpeed = 0;
}

void NewFeatureIndicL::onDraw() {
  drawSelf();
  // The word stays on the yellow label in every language: it is centred off the label's
  // middle, so it may reach as far each way as the nearer edge allows.
  const double labelHalf = Sprites::def(sprite).width * std::abs(xscale) / 2 - kNewLabelInset;
  drawLabel(x + textDx(), y - 3, Text("new_feature"), 5, kMarkerRed, 2 * (labelHalf - std::abs(textDx())));
}

void NewFeatureIndicR::onCreate() {
  NewFeatureIndicL::onCreate();
  // Mirrors the picture alone; the label is drawn with its own scale and stays readable.
  xscale = -1;
}

}  // namespace glorp
