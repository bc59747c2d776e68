// GAME's handlers and the globals it gives their defaults.
#include "core/game.h"

#include <cstdio>

#include "core/cursor.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/names.h"
#include "core/seams.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/services.h"
#include "platform/sprite.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(GAME)

// ---- globals, with the values they hold before GAME first sets them ----
#define GLORP_DEFINE_GLOBAL(type, name, def, step, save, meaning) type name = def;
#define GLORP_DEFINE_GLOBAL_FLAG(name, def, step, save, meaning) bool name = def;
GLORP_GAME_GLOBALS(GLORP_DEFINE_GLOBAL, GLORP_DEFINE_GLOBAL_FLAG)
#undef GLORP_DEFINE_GLOBAL
#undef GLORP_DEFINE_GLOBAL_FLAG

std::string makeGameVersion(int year, int month, int day) {
  char date[32];
  std::snprintf(date, sizeof date, "%d%02d%02d", year, month, day);
  return std::string(kReleaseNumber) + " (" + date + ")";
}

GAME* game() { return rt().first<GAME>(); }

namespace {

// Digit strips for the level-up numbers: ten frames, one glyph each, in our own colours.
struct DigitFontLook {
  const char* sprite;
  int size;
  int colour;
  int outline;
};
constexpr DigitFontLook kDigitFonts[4] = {
    {"spr_LvlUpFont1", 64, rgb(255, 255, 255), rgb(40, 20, 70)},
    {"spr_LvlUpFont2", 64, rgb(255, 230, 90), rgb(90, 40, 10)},
    {"spr_LvlUpFont1Sm", 40, rgb(255, 255, 255), rgb(40, 20, 70)},
    {"spr_LvlUpFont2Sm", 40, rgb(255, 230, 90), rgb(90, 40, 10)},
};

SpriteId digitSprite(const DigitFontLook& look) {
  SpriteId s = Sprites::find(look.sprite);
  if (s != kNoSprite) return s;
  SpriteDef def;
  def.name = look.sprite;
  def.width = look.size * 3 / 4;
  def.height = look.size + 8;
  def.xorigin = 0;
  def.yorigin = 0;
  def.frames = 10;
  def.speed = 0;
  def.group = "TxGrp_GUI_General";
  const int size = look.size, colour = look.colour, outline = look.outline;
  def.paint = [size, colour, outline](Canvas& c, int frame) {
    const std::string glyph(1, static_cast<char>('0' + frame));
    c.text(c.width() / 2.0, c.height() / 2.0, glyph, size, colour);
    c.outlineSilhouette(3, outline);
  };
  return Sprites::add(std::move(def));
}

const char* const kLegacyFiles[] = {"Score.save", "Bindings.save", "Localization.save", "Fullscreen.save",
                                    "Audio.save"};

const char* const kRequestedGroups[] = {
    "TxGrp_Gen",         "TxGrp_Title",     "TxGrp_Tutorial",        "TxGrp_GUI_General", "TxGrp_GUI_PartFx",
    "TxGrp_GUI_Shop",    "TxGrp_GUI_BM",    "TxGrp_GUI_Backgrounds", "TxGrp_PegsItems",   "TxGrp_Perks",
    "TxGrp_GUI_GameEnd", "TxGrp_GUI_Event", "TxGrp_GrabATron"};

}  // namespace

void GAME::setDefaults(int step) {
#define GLORP_DEFAULT_MEMBER(type, name, def, s, meaning) \
  if (step == s) name = def;
#define GLORP_DEFAULT_MEMBER_FLAG(name, def, s, meaning) GLORP_DEFAULT_MEMBER(bool, name, def, s, meaning)
#define GLORP_DEFAULT_GLOBAL(type, name, def, s, save, meaning) \
  if (step == s) glorp::name = def;
#define GLORP_DEFAULT_GLOBAL_FLAG(name, def, s, save, meaning) GLORP_DEFAULT_GLOBAL(bool, name, def, s, save, meaning)
  GLORP_GAME_MEMBERS(GLORP_DEFAULT_MEMBER, GLORP_DEFAULT_MEMBER_FLAG)
  GLORP_GAME_GLOBALS(GLORP_DEFAULT_GLOBAL, GLORP_DEFAULT_GLOBAL_FLAG)
#undef GLORP_DEFAULT_MEMBER
#undef GLORP_DEFAULT_MEMBER_FLAG
#undef GLORP_DEFAULT_GLOBAL
#undef GLORP_DEFAULT_GLOBAL_FLAG
}

void GAME::onCreate() {
  persistent = true;

  // 1. Version.
  setDefaults(1);

  // 2. Switches and lasting progress.
  setDefaults(2);

  // 3. Audio: a play-test build leaves a key in the store to start muted.
  setDefaults(3);
  if (seams::FileExists("Playtest_Audio_F.save")) {
    MusicGain = 0;
    SFXGain = 0;
  }
  Audio& audio = rt().audio();
  audio.setGroupGain(AudioGroup::General, 1, 1);
  audio.setGroupGain(AudioGroup::Music, MusicGain, 1);
  audio.setGroupGain(AudioGroup::Sfx, SFXGain, 1);
  audio.loadGroup(AudioGroup::General);
  audio.loadGroup(AudioGroup::Music);
  audio.loadGroup(AudioGroup::Sfx);

  // 4. Layout and seeds: the run's seed is the generator's.
  setDefaults(4);
  GameSeed = static_cast<std::int64_t>(rt().rng().seed());
  OriginSeed = std::to_string(rt().rng().seed());

  // 5. Run state, settings and the globals nothing reads yet; the aspect is the display's.
  setDefaults(5);
  const Window& win = window();
  if (win.displayHeight() > 0) AspectRatio = static_cast<double>(win.displayWidth()) / win.displayHeight();

  // 6. Digit fonts.
  setDefaults(6);
  Gfx& gfx = rt().gfx();
  LvlUpFont1 = gfx.makeDigitFont(digitSprite(kDigitFonts[0]));
  LvlUpFont2 = gfx.makeDigitFont(digitSprite(kDigitFonts[1]));
  LvlUpFont1Sm = gfx.makeDigitFont(digitSprite(kDigitFonts[2]));
  LvlUpFont2Sm = gfx.makeDigitFont(digitSprite(kDigitFonts[3]));

  // 7. Run values and physics; MaxLives copies DefLives, so DefLives comes first.
  setDefaults(7);

  // 8. Bindings and input flags.
  setDefaults(8);

  // 9. Texture groups: the splash's own at once, the rest queued in the order the title
  // needs them.
  TextureGroups::fetch("TxGrp_Splash");
  for (const char* g : kRequestedGroups) TextureGroups::request(g);

  // 10. Trials tables.
  setDefaults(10);
}

void GAME::onBeginStep() {
  // Screenshot key, binding mapping, console gate and full-screen key, before the wobble clock.
  MapInputFlags(*this);
  stepJitterFrame();
}

void GAME::stepJitterFrame() {
  if (JitterFrame <= 1.8)
    JitterFrame += 0.2;
  else
    JitterFrame = 0;
}

void GAME::onRoomStart() {
  if (rt().room() == "Roo_ZRK") {
    rt().rng().randomize();
    LocalNumber = 0;
    Translation(0);
    InitTranslations();
    Storage& st = rt().storage();
    for (const char* f : kLegacyFiles)
      if (st.exists(f)) st.remove(f);
  }
  if (!rt().exists<CursorRecord>()) {
    const Input& in = rt().input();
    createNamed(named::Cursor, in.mouseX(), in.mouseY(), "Cursor");
  }
}

void GAME::onGameEnd() { rt().services().store().gameEnd(); }

void GAME::reflect(FieldVisitor& v) {
#define GLORP_REFLECT_MEMBER(type, name, def, step, meaning) v.field(#name, name);
#define GLORP_REFLECT_MEMBER_FLAG(name, def, step, meaning) reflectAsNumber(v, #name, name);
  GLORP_GAME_MEMBERS(GLORP_REFLECT_MEMBER, GLORP_REFLECT_MEMBER_FLAG)
#undef GLORP_REFLECT_MEMBER
#undef GLORP_REFLECT_MEMBER_FLAG
  reflectGlobals(v);
}

void reflectGlobals(FieldVisitor& v) {
#define GLORP_REFLECT_GLOBAL(type, name, def, step, save, meaning) v.field(#name, name);
#define GLORP_REFLECT_GLOBAL_FLAG(name, def, step, save, meaning) reflectAsNumber(v, #name, name);
  GLORP_GAME_GLOBALS(GLORP_REFLECT_GLOBAL, GLORP_REFLECT_GLOBAL_FLAG)
#undef GLORP_REFLECT_GLOBAL
#undef GLORP_REFLECT_GLOBAL_FLAG
}

}  // namespace glorp
