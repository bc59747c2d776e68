#include "run/zone_door.h"

#include <algorithm>
#include <cmath>

#include "board/board_util.h"
#include "board/jumble.h"
#include "board/launcher.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "fx/flash_fx.h"
#include "fx/particles_fx.h"
#include "persistence/autosave.h"
#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/end_buttons.h"
#include "presentation/game_over.h"
#include "presentation/game_win.h"
#include "presentation/run_screens.h"
#include "presentation/star_counter.h"
#include "run/hearts.h"
#include "run/lvl_mgmt.h"
#include "run/screens_ahead.h"

namespace glorp {

namespace {

constexpr const char* kGroup = "TxGrp_General";
constexpr int kDoorW = 600, kDoorH = 660;

constexpr int kFrameEdge = 8;  // the frame's stroke covers this much of each side
constexpr int kShutterW = (kDoorW - 2 * kFrameEdge) / 2, kShutterH = kDoorH - 2 * kFrameEdge;

// How far each shutter has slid under the frame at an image of the opening (0 closed, the
// last image fully open). Whole pixels, so a shutter's rivets stay crisp as it moves.
int shutterShift(double image) {
  const double open = std::clamp(std::floor(image), 0.0, kDoorFrames - 1.0) / (kDoorFrames - 1);
  return static_cast<int>(std::lround(kShutterW * open));
}

void paintFrame(Canvas& c, int) {
  c.strokeRoundRect(4, 4, kDoorW - 8, kDoorH - 8, 6, 8, art::pal::kInk);
}

// A riveted shutter; the two that part from the middle are the same.
void paintShutter(Canvas& c, int) {
  const double w = kShutterW, h = kShutterH;
  c.fillRectVertical(0, 0, w, h, art::pal::kPanelLight, art::pal::kPanelDark);
  for (double sy = 52; sy < h - 32; sy += 110) {
    c.fillRect(0, sy, w, 10, art::pal::kInk, 0.45);
    for (double rx = 24; rx < w - 10; rx += 60) c.fillCircle(rx, sy + 26, 5, art::pal::kTextDim, 0.8);
  }
}

// The hazard stripes on the edges where the shutters meet. Their last points hang over the
// frame's foot, so the strip is a little taller than a shutter.
constexpr int kStripeW = 26, kStripeH = kShutterH + kFrameEdge;
void paintStripes(Canvas& c, int) {
  for (double sy = 0; sy < kShutterH - 8; sy += 40)
    c.fillPolygon({0, sy, 26, sy + 20, 26, sy + 40, 0, sy + 20}, art::pal::kGold);
}

void paintButton(Canvas& c, int frame) {
  art::paintButton(c, 4, 4, 152, 72, art::pal::kGreen,
                   frame == 1 ? art::ButtonState::Hover : art::ButtonState::Idle);
  // The arrow takes its height from the face in the same state, so the two stay together on hover.
  double cy = art::buttonFaceCentreY(4, 72, frame == 1 ? art::ButtonState::Hover : art::ButtonState::Idle);
  art::paintArrow(c, 52, cy, 108, cy, 14, kWhite);
}

constexpr double kDoorButtonFaceDrop = 160;

struct DoorArt {
  SpriteId frame, shutter, stripes, button;
};

const DoorArt& doorArt() {
  static const DoorArt a = [] {
    DoorArt out{};
    // The door is drawn from its parts at each image of its opening: the frame, and the
    // shutters cut where the frame hides them. Its 24 whole images would take about 40 MB.
    out.frame = defineSprite(centredSpriteDef("spr_FactoryDoorFrame", kDoorW, kDoorH, 1, kGroup), paintFrame);
    out.shutter = defineSprite({.name = "spr_FactoryDoorShutter", .width = kShutterW, .height = kShutterH,
                                .group = kGroup},
                               paintShutter);
    out.stripes = defineSprite({.name = "spr_FactoryDoorStripes", .width = kStripeW, .height = kStripeH,
                                .group = kGroup},
                               paintStripes);
    SpriteDef b;
    b.name = "spr_FactoryDoorInput";
    b.width = 160;
    b.height = 84;
    // The button stands at the zone name's height; its face is drawn (and pressed) under
    // the prompt line instead, so the name stays readable.
    b.xorigin = 80;
    b.yorigin = 42 - kDoorButtonFaceDrop;
    b.frames = 2;
    b.speed = 0;
    b.group = kGroup;
    b.paint = paintButton;
    out.button = Sprites::add(std::move(b));
    return out;
  }();
  return a;
}

[[maybe_unused]] const bool kRegistered = (doorArt(), true);

FactoryDoor* theDoor() { return rt().first<FactoryDoor>(); }

// The endless door stands where the win screen's panel is drawn. The panel stays until the
// door's continue button takes it down, but it is not drawn over or around the door.
void hideWinScreen() {
  rt().forEach<GameWinDraw>([](GameWinDraw& e) { e.visible = false; });
  rt().forEach<VictoryTxt>([](VictoryTxt& e) { e.visible = false; });
  rt().forEach<HSINdic>([](HSINdic& e) { e.visible = false; });
  rt().forEach<StarCounterInGame>([](StarCounterInGame& e) { e.visible = false; });
  rt().forEach<StarAnim>([](StarAnim& e) { e.visible = false; });
}

}  // namespace

void drawZoneDoor(Gfx& g, double x, double y, double image, double alpha) {
  const DoorArt& parts = doorArt();
  const double left = x - kDoorW / 2.0, top = y - kDoorH / 2.0;
  const int at = static_cast<int>(std::clamp(std::floor(image), 0.0, kDoorFrames - 1.0));
  // The dark behind the shutters lightens as they part.
  const int colour = g.colour();
  const double was = g.alpha();
  g.setColour(art::pal::kBoardDeep);
  g.setAlpha(alpha * (0.25 + 0.75 * (1 - at / (kDoorFrames - 1.0))));
  g.rect(left, top, left + kDoorW, top + kDoorH);
  g.setColour(colour);
  g.setAlpha(was);
  g.spriteExt(parts.frame, 0, x, y, 1, 1, 0, kWhite, alpha);
  const int shift = shutterShift(at), shown = kShutterW - shift;
  if (shown <= 0) return;
  const double inner = left + kFrameEdge, shutterTop = top + kFrameEdge;
  const double leftEdge = inner + shown, rightEdge = inner + kShutterW + shift;
  g.spritePartExt(parts.shutter, 0, shift, 0, shown, kShutterH, inner, shutterTop, 1, 1, kWhite, alpha);
  g.spritePartExt(parts.shutter, 0, 0, 0, shown, kShutterH, rightEdge, shutterTop, 1, 1, kWhite, alpha);
  // The stripes go as soon as the frame would cut them.
  if (shown < kStripeW) return;
  g.spriteExt(parts.stripes, 0, leftEdge - kStripeW, shutterTop, 1, 1, 0, kWhite, alpha);
  g.spriteExt(parts.stripes, 0, rightEdge, shutterTop, 1, 1, 0, kWhite, alpha);
}

// Shrinks a name that is too wide and never enlarges one: twice the maximum width gives 0.5. A
// width of 0 gives 1 and avoids the division.
double zoneNameScale(double width) { return width > 0 ? std::min(1.0, kZoneNameMaxWidth / width) : 1; }

// ---- the door ----

void FactoryDoor::onCreate() {
  imageIndex = 0;
  imageSpeed = 0;
  FactoryDoorState = -1;
  InitialDoor = EndlessDoor = false;
  ZoneInfoAlp = 0;
  ZoneThemeCol = {0, 16777215, 16774604, 16764108, 11796479, 16764159};
  ZoneName = {""};
  for (int z = 1; z <= 5; ++z) ZoneName.push_back(Text("zone_name" + std::to_string(z)));
  DeactvJumbleBtn = false;
  JumbleBtnId = kNone;
}

void FactoryDoor::onTimer(int n) {
  switch (n) {
    case kOpen:
      FactoryDoorState = 0;
      // At one frame per update, 23 updates take the picture from frame 0 to 23. A change to the
      // frame count has to be matched here and in close().
      setTimer(kOpened, 23);
      break;
    case kOpened: {
      FactoryDoorState = 1;
      // The door's frames are all painted by now: the helpers go on to the later screens'.
      paintLaterScreensAhead();
      imageSpeed = 0;
      rt().audio().play(end_art::fireworkPop(), 1, false, 1, 0.4);
      static constexpr double kSparkX[7] = {946, 661, 757, 864, 1034, 1130, 1237};
      for (double sx : kSparkX) {
        auto* carrier = rt().createAtDepth<BlankObj>(sx, 853, depth() - 2);
        Part_FactoryDoor(*carrier, PartAmt(rt().cosmeticRng().irandomRange(0, 1) == 0 ? 15 : 20));
        carrier->setTimer(BlankObj::kGone, 1);
      }
      break;
    }
    case kShut:
      // A run's opening door is not ended here but by kRunStart, which has the first board to
      // start.
      if (!InitialDoor) destroy();
      break;
    case kRunStart:
      if (LvlMGMT* l = lvl()) {
        rt().forEach<GlorpLauncher>([](GlorpLauncher& g) { g.visible = true; });
        rt().forEach<LifeContainer>([](LifeContainer& c) { c.visible = true; });
        l->GameStarted = true;
        l->setTimer(LvlMGMT::kFirstBoard, 1);
        l->RGReady = 1;
      }
      destroy();
      break;
    default:
      break;
  }
}

void FactoryDoor::onStep() {
  rt().forEach<LastShotIndic>([](LastShotIndic& e) { e.destroy(); });
  if (EndlessDoor) hideWinScreen();
  if (JumbleBtn* jumble = rt().first<JumbleBtn>()) {
    DeactvJumbleBtn = true;
    JumbleBtnId = jumble->id();
    jumble->deactivate();
  }
  if (FactoryDoorState == 0) {
    imageSpeed = 1;
  } else if (FactoryDoorState == 1) {
    imageSpeed = 0;
    ZoneInfoAlp = std::clamp(ZoneInfoAlp + 0.1, 0.0, 1.0);
    if (ZoneInfoAlp > 1 - kEpsilon) ZoneInfoAlp = 1;
    if (ZoneInfoAlp == 1 && !rt().exists<FactoryDoorInput>())
      rt().createAtDepth<FactoryDoorInput>(kDoorButtonX, kDoorButtonY, depth() - 1);
  } else if (FactoryDoorState == 2) {
    imageSpeed = -1;
    ZoneInfoAlp = std::clamp(ZoneInfoAlp - 0.25, 0.0, 1.0);
  }
}

// Without a sprite of its own, the door steps its images itself, where a sprite's would be.
void FactoryDoor::onEndStep() {
  double idx = imageIndex + imageSpeed;
  if (idx >= kDoorFrames || idx < 0) {
    idx = std::fmod(idx, static_cast<double>(kDoorFrames));
    if (idx < 0) idx += kDoorFrames;
  }
  imageIndex = idx;
}

void FactoryDoor::onDraw() {
  if (!rt().hasGfx()) return;
  drawZoneDoor(rt().gfx(), x, y, imageIndex, alpha);
  if (ZoneInfoAlp <= 0) return;
  Gfx& g = rt().gfx();
  g.setAlpha(ZoneInfoAlp);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  const int zone = std::clamp(static_cast<int>(Zone), 1, 5);

  g.setColour(65535);
  g.setFont(LocalEqualFont(isUsingLargeFonts ? 0 : 1));
  g.text(kDoorX, 479, EndlessDoor ? Text("zone_info_endless") : Text("zone_info", Zone));

  g.setColour(static_cast<int>(ZoneThemeCol[zone]));
  g.setFont(LocalEqualFont(isUsingLargeFonts ? 5 : 6));
  const std::string& name = ZoneName[zone];
  g.textTransformed(kDoorX, 554, name, zoneNameScale(g.textWidth(name)), 1, 0);

  g.setColour(kWhite);
  g.setFont(LocalEqualFont(isUsingLargeFonts ? 3 : 4));
  g.text(kDoorX, 628, Text("zone_promptdirection"));
  g.setAlpha(1);
}

void FactoryDoor::close() {
  // Endless play is tested first. It undoes the end of the run by clearing the win and loss flags
  // and removing the victory screen, then shuts like an ordinary door.
  if (EndlessDoor) {
    if (LvlMGMT* l = lvl()) {
      l->GameOver = 0;
      l->GameWin = 0;
      l->PrepGameWin = 0;
    }
    // This wakes the jumble button as well, but the door's next onStep puts it back to sleep until
    // the door is gone.
    rt().activateAll();
    RestartReady = 0;
    if (!rt().exists<EndGameBtn>()) rt().create<EndGameBtn>(1497, 224, "GAME");
    destroyAll<GameWinDraw>();
    destroyAll<GameWinMGMT>();
    destroyAll<VictoryTxt>();
    destroyAll<HSINdic>();
    destroyAll<StarCounterInGame>();
    destroyAll<GONewGameBtn>();
    destroyAll<GOQ2MBtn>();
    destroyAll<EndlessModeBtn>();
    FactoryDoorState = 2;
    setTimer(kShut, 23);
  } else if (InitialDoor) {
    // All three endings set state 2, which also stops onStep from making a new button after this
    // one goes.
    FactoryDoorState = 2;
    setTimer(kRunStart, 23);
  } else {
    FactoryDoorState = 2;
    setTimer(kShut, 23);
  }
}

void FactoryDoor::onDestroy() {
  if (DeactvJumbleBtn)
    if (Entity* jumble = rt().findAny(JumbleBtnId); jumble && jumble->alive()) jumble->activate();
  rt().forEach<GlorpLauncher>([](GlorpLauncher& g) { g.setTimer(GlorpLauncher::kHoldFire, 10); });
  // The run's opening door has nothing worth saving yet.
  if (CurrentRnd > 1) Save_AutoSave(true);
}

void FactoryDoor::reflect(FieldVisitor& v) {
  v.field("FactoryDoorState", FactoryDoorState);
  v.field("InitialDoor", InitialDoor);
  v.field("EndlessDoor", EndlessDoor);
  v.field("ZoneInfoAlp", ZoneInfoAlp);
  v.field("ZoneThemeCol", ZoneThemeCol);
  v.field("DeactvJumbleBtn", DeactvJumbleBtn);
}

// ---- the continue button ----

void FactoryDoorInput::onCreate() {
  sprite = doorArt().button;
  imageSpeed = 0;
}

void FactoryDoorInput::onStep() {
  // Frame 1 is the hover picture.
  imageIndex = CursTar == id() ? 1 : 0;
  // Needs the cursor on this button and a B_PressRelease of exactly 1 in the same update.
  if (CursTar != id() || B_PressRelease != 1) return;
  if (FactoryDoor* door = theDoor()) {
    rt().audio().play(uiPressSound(), 1, false);
    door->close();
  }
  // Goes even if there was no door left to close, so the button cannot be left behind.
  destroy();
}

void OpenZoneDoorBetweenZones() {
  auto* d = rt().create<FactoryDoor>(kDoorX, kDoorY, "GAME");
  // The flags are set after creation because onCreate clears them, and the opening waits one
  // update.
  d->InitialDoor = false;
  d->setTimer(FactoryDoor::kOpen, 1);
}

void OpenEndlessDoor() {
  auto* d = rt().create<FactoryDoor>(kDoorX, kDoorY, "GAME");
  d->InitialDoor = false;
  d->EndlessDoor = true;
  d->setTimer(FactoryDoor::kOpen, 1);
  hideWinScreen();
}

GLORP_REGISTER(FactoryDoor)
GLORP_REGISTER(FactoryDoorInput)

}  // namespace glorp
