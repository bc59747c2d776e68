// The cursor record's handlers: following the pointer, its looks and the shared sounds.
#include "core/cursor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(Interactable)
GLORP_REGISTER_ABSTRACT(CursorRecord)

const Describable* describerOf(const Entity& e) { return dynamic_cast<const Describable*>(&e); }

namespace {

// Also the mark of a parked cursor: onDrawGui draws nothing at or left of this x.
constexpr double kParkX = -1000, kParkY = -1000;

// Set by the first touch onBeginStep sees; after that only setUsingTouchScreen can clear it.
bool gTouchScreen = false;
SellItemRoutine gSell;

// ---- looks, drawn by our own painters ----

struct Look {
  SpriteId sprite;
  // When false, applyLook sets imageSpeed to 0 and the frame changes only when imageIndex is set,
  // as for the claw with its open frame 0 and closed frame 1.
  bool animated;
};

// The numbers are x, y pairs. The first point, (4, 3), is the tip and must match the origin
// lookFor passes for the arrow looks, or clicks land beside the tip.
void paintArrow(Canvas& c, int fill) {
  const std::vector<double> arrow = {4, 3, 4, 34, 12, 27, 18, 40, 24, 37, 18, 25, 29, 25};
  c.fillPolygon(arrow, fill);
  c.outlineSilhouette(2.5, rgb(30, 18, 48));
}

// `closed` counts only when `pointing` is false. The outline comes last because it goes round
// everything painted so far.
void paintHand(Canvas& c, bool pointing, bool closed) {
  const int skin = rgb(255, 236, 214), line = rgb(30, 18, 48);
  c.fillRoundRect(9, 20, 26, 20, 8, skin);
  if (pointing) {
    c.fillRoundRect(12, 2, 9, 26, 4.5, skin);
    for (int i = 0; i < 3; ++i) c.fillRoundRect(21 + i * 5, 16 - i, 6, 12, 3, skin);
  } else if (!closed) {
    // The two outer fingers start at y 10 and the middle two at y 6, which gives the open hand its
    // curve.
    for (int i = 0; i < 4; ++i) c.fillRoundRect(10 + i * 6.5, 6 + (i == 0 || i == 3 ? 4 : 0), 6, 20, 3, skin);
  } else {
    for (int i = 0; i < 4; ++i) c.fillRoundRect(10 + i * 6.5, 16, 6, 10, 3, skin);
  }
  c.fillRoundRect(3, 22, 10, 8, 4, skin);  // thumb
  c.outlineSilhouette(2.5, line);
}

// (ox, oy) is the hot spot: the arrow's tip, the finger's tip, or the centre.
SpriteId lookSprite(const char* name, int frames, double ox, double oy, void (*paint)(Canvas&, int)) {
  // A sprite already defined under this name is reused and `paint` is ignored.
  SpriteId s = Sprites::find(name);
  if (s != kNoSprite) return s;
  SpriteDef d;
  d.name = name;
  d.width = d.height = 44;
  d.xorigin = ox;
  d.yorigin = oy;
  d.frames = frames;
  d.speed = frames > 1 ? 0.15 : 0;
  d.group = "TxGrp_GUI_General";
  return defineSprite(std::move(d), paint);
}

// The table is built on the first call, which defines all six sprites at once. States past the end
// clamp to the last row, so 9 shows the claw; applyLook deals with negative states and 6 before
// calling.
const Look& lookFor(int state) {
  static const Look looks[6] = {
      {lookSprite("spr_Cursor", 1, 4, 3, [](Canvas& c, int) { paintArrow(c, rgb(255, 255, 255)); }), true},
      {lookSprite("spr_CursorPoint", 1, 16, 3, [](Canvas& c, int) { paintHand(c, true, false); }), true},
      {lookSprite("spr_CursorGrab", 1, 22, 26, [](Canvas& c, int) { paintHand(c, false, true); }), true},
      {lookSprite("spr_CursorAim", 2, 22, 22,
                  [](Canvas& c, int f) {
                    const int col = f == 0 ? rgb(255, 255, 255) : rgb(255, 240, 150);
                    c.strokeCircle(22, 22, 12, 3, col);
                    c.line(22, 2, 22, 14, 3, col);
                    c.line(22, 30, 22, 42, 3, col);
                    c.line(2, 22, 14, 22, 3, col);
                    c.line(30, 22, 42, 22, 3, col);
                    c.fillCircle(22, 22, 2.5, col);
                    c.outlineSilhouette(1.5, rgb(30, 18, 48));
                  }),
       true},
      {lookSprite("spr_CursorJumble", 2, 4, 3,
                  [](Canvas& c, int f) {
                    paintArrow(c, rgb(255, 255, 255));
                    // The second frame turns the three dots by 0.8 radians; 2.094 is a third of a
                    // full turn, which spaces them evenly.
                    const double a = f * 0.8;
                    for (int i = 0; i < 3; ++i) {
                      const double t = a + i * 2.094;
                      c.fillCircle(32 + 7 * std::cos(t), 32 + 7 * std::sin(t), 3.5,
                                   i == 0   ? rgb(255, 120, 120)
                                   : i == 1 ? rgb(120, 220, 255)
                                            : rgb(255, 230, 90));
                    }
                  }),
       true},
      {lookSprite("spr_CursorClaw", 2, 22, 22, [](Canvas& c, int f) { paintHand(c, false, f == 1); }), false},
  };
  return looks[std::clamp(state, 0, 5)];
}

// `make` is a plain function pointer captured by value, so the recipe stays valid after this call
// returns. Normalizing gives the interface sounds a common level whatever their recipes add up to.
SoundId defineUiSound(const char* name, void (*make)(synth::Buffer&)) {
  SoundId s = Audio::find(name);
  if (s != kNoSound) return s;
  return synth::defineSound(name, AudioGroup::Sfx, [make] {
    synth::Buffer b;
    make(b);
    synth::normalize(b, 0.6);
    return synth::toPcm(b);
  });
}

}  // namespace

// ---- shared sounds ----

SoundId uiPressSound() {
  static SoundId s = defineUiSound("snd_BtnPress", [](synth::Buffer& b) {
    synth::Tone t;
    t.wave = synth::Wave::Triangle;
    t.freq = 660;
    t.freqEnd = 990;
    t.held = 0.05;
    t.env = {0.002, 0.05, 0.3, 0.06};
    synth::add(b, t, 0);
  });
  return s;
}

SoundId uiHoverSound() {
  static SoundId s = defineUiSound("snd_BtnHover", [](synth::Buffer& b) {
    synth::Tone t;
    t.wave = synth::Wave::Sine;
    t.freq = 1240;
    t.held = 0.02;
    t.env = {0.002, 0.03, 0.2, 0.03};
    synth::add(b, t, 0);
  });
  return s;
}

SoundId quackSound() {
  static SoundId s = defineUiSound("snd_Quack", [](synth::Buffer& b) {
    synth::Tone t;
    t.wave = synth::Wave::Saw;
    t.freq = 520;
    t.freqEnd = 300;
    t.held = 0.12;
    t.env = {0.004, 0.05, 0.7, 0.05};
    t.filter = {synth::Filter::Type::BandPass, 1400, 900, 2.5};
    synth::add(b, t, 0);
    // The same tone is reused with lower pitches for the second syllable, 0.14 after the first;
    // wave, envelope and filter carry over.
    t.freq = 480;
    t.freqEnd = 260;
    synth::add(b, t, 0.14);
  });
  return s;
}
// Its initializer calls all three functions at program start, so the sounds can be found by name
// before anything has asked for one through its function.
[[maybe_unused]] const bool kUiSounds = (uiPressSound(), uiHoverSound(), quackSound(), true);

// ---- routines ----

void cursor_moveOffScreenOnMobiles() {
  if (!gTouchScreen) return;
  for (Entity* e : rt().all(CursorRecord::classInfo())) {
    auto* c = static_cast<CursorRecord*>(e);
    if (!c->alive()) continue;
    logLine("Moving cursor offscreen to avoid unnecessary UI highlights");
    // The flag keeps onBeginStep from moving the cursor back, while the position is set here as
    // well so that it counts at once, not from the next begin update.
    c->moveMouseOffScreen = true;
    c->x = kParkX;
    c->y = kParkY;
  }
}

bool usingTouchScreen() { return gTouchScreen; }
void setUsingTouchScreen(bool on) { gTouchScreen = on; }
void setSellItemRoutine(SellItemRoutine r) { gSell = std::move(r); }
const SellItemRoutine& sellItemRoutine() { return gSell; }

// ---- the record ----

void CursorRecord::onCreate() {
  persistent = true;
  rt().input().pointerHidden = true;
  CursState = 0;
  moveMouseOffScreen = false;
  applyLook();
}

// Parking wins over a touch, and a touch over the mouse. As onEndStep lifts the parking, the frame
// of the press still has the parked position, and the cursor follows the pointer again from the
// next begin update.
void CursorRecord::onBeginStep() {
  const Input& in = rt().input();
  if (in.touchDown(0)) gTouchScreen = true;
  if (moveMouseOffScreen) {
    x = kParkX;
    y = kParkY;
  } else if (in.touchDown(0)) {
    x = in.touchX(0);
    y = in.touchY(0);
  } else {
    x = in.mouseX();
    y = in.mouseY();
  }
}

void CursorRecord::onRoomStart() { cursor_moveOffScreenOnMobiles(); }

// State 6 leaves the sprite alone and freezes its frame; a negative state removes the sprite,
// which also stops onDrawGui.
void CursorRecord::applyLook() {
  const int state = static_cast<int>(CursState);
  if (state == 6) {
    imageSpeed = 0;
    return;
  }
  if (state < 0) {
    sprite = kNoSprite;
    return;
  }
  const Look& look = lookFor(state);
  // The animation restarts only when the sprite really changes, so applying the same look
  // repeatedly does not hold it on frame 0.
  if (sprite != look.sprite) imageIndex = 0;
  sprite = look.sprite;
  imageSpeed = look.animated ? 1 : 0;
}

void CursorRecord::onEndStep() {
  // Outside GameMode 1 a release ends the selection. Doing so in the end update lets code that
  // runs earlier in the frame still see what was selected.
  if (GameMode != 1 && SelectI != kNone && B_PressRelease == 1) SelectI = kNone;
  if (B_PressDown == 1) moveMouseOffScreen = false;
}

// The test on x covers the frame in which a press has cleared the flag but the position is still
// the parked one.
void CursorRecord::onDrawGui() {
  // The platform pointer is hidden; ours shows the look instead.
  if (moveMouseOffScreen || sprite == kNoSprite || x <= kParkX) return;
  const Input& in = rt().input();
  // A touch is known in room coordinates; the screen space starts at the view's corner.
  double gx = in.guiX(), gy = in.guiY();
  if (in.touchDown(0)) {
    const View& v = rt().view();
    const Gfx& g = rt().gfx();
    // With the view at x 100 and 960 wide on a screen 1920 wide, a touch at x 580 is drawn at 480
    // * 1920 / 960 = 960. A view without width would divide by zero, so the room coordinate is
    // used as it is.
    gx = v.w > 0 ? (x - v.x) * g.guiWidth() / v.w : x;
    gy = v.h > 0 ? (y - v.y) * g.guiHeight() / v.h : y;
  }
  rt().gfx().sprite(sprite, imageIndex, gx, gy);
}

void CursorRecord::reflect(FieldVisitor& v) {
  v.field("CursState", CursState);
  v.field("moveMouseOffScreen", moveMouseOffScreen);
}

}  // namespace glorp
