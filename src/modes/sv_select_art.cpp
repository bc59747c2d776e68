// The supervisor screen's pictures: twelve portrait cards (each also with its mouth open),
// the overlays of a locked card, the arrows, plates, bars and buttons.
#include "modes/sv_select_art.h"

#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "items/art/drawing.h"
#include "platform/art/kit.h"

namespace glorp {

namespace {

using namespace item_art;
using art::ButtonState;
using art::mix;

constexpr const char* kGroup = "TxGrp_Supervisor";
constexpr double S = kPortraitSize;
constexpr double kCardL = 12, kCardT = 12, kCardW = S - 24, kCardH = S - 24, kCardBottom = kCardT + kCardH;
constexpr int kSkin = rgb(252, 204, 170);
// The card lies flat behind the figure: no shadow to cast onto it.
constexpr PartLook kPortraitLook{4, false};

// A figure's part lit from above, a row at a time: a colour per row fills far faster than
// one per pixel, and at a card's size the sideways part of the light is not missed.
void fillShaded(Canvas& L, const Points& xy, int colour, double alpha = 1) {
  L.fillPolygonVertical(xy, lighten(colour, 0.32), darken(colour, 0.3), alpha);
}

// The card every portrait sits on, in the supervisor's colour.
void card(Canvas& c, int colour) {
  // Two flat tones, light above: as cheap to paint as a plate and still lit from above.
  c.fillRoundRect(kCardL, kCardT, kCardW, kCardH, 22, darken(colour, 0.3));
  c.fillRoundRect(kCardL, kCardT, kCardW, kCardH * 0.55, 22, lighten(colour, 0.3));
  c.fillRect(kCardL, kCardT + kCardH * 0.4, kCardW, kCardH * 0.15, mix(lighten(colour, 0.3), darken(colour, 0.3), 0.5));
  c.strokeRoundRect(kCardL - 2, kCardT - 2, kCardW + 4, kCardH + 4, 24, 4, kInk);
}

// A mouth: a smile, or open (talking) with a tongue.
void mouth(Canvas& c, double x, double y, double w, bool talk, bool frown = false) {
  if (!talk) {
    smile(c, x, y, w, frown ? -w * 0.18 : w * 0.22, 3.5);
    return;
  }
  c.fillEllipse(x, y + w * 0.12, w * 0.42, w * 0.3, kInk);
  c.fillEllipse(x, y + w * 0.12, w * 0.34, w * 0.22, rgb(120, 24, 44));
  c.fillEllipse(x, y + w * 0.24, w * 0.2, w * 0.1, rgb(240, 110, 130));
}

// Shoulders with a flat foot on the card's lower edge.
Points shoulders(double cx, double half, double top) {
  return smoothOpen({cx - half, kCardBottom, cx - half * 0.92, top + 18, cx - half * 0.5, top, cx + half * 0.5, top,
                     cx + half * 0.92, top + 18, cx + half, kCardBottom});
}

// 0, the host: a round green blob in a little cap.
void paintZaru(Canvas& c) {
  card(c, pal::kGreen);
  part(c, [&](Canvas& L) {
    fillShaded(L, wobbly(ellipse(100, 116, 62, 58), 3, 1.5), rgb(96, 214, 120));
    fillShaded(L, smooth({58, 70, 70, 44, 100, 36, 130, 44, 142, 70}), pal::kRed);
    L.fillRect(56, 66, 110, 10, darken(pal::kRed, 0.3));
  }, kPortraitLook);
  gloss(c, 76, 96, 14, 8);
  eye(c, 80, 108, 12, 0.2, 0.1);
  eye(c, 120, 108, 12, 0.2, 0.1);
  blush(c, 66, 130, 8);
  blush(c, 134, 130, 8);
}

// 1, octopus: purple, curling arms, loves squid.
void paintOctopus(Canvas& c) {
  card(c, pal::kPurple);
  const int body = rgb(196, 110, 230);
  part(c, [&](Canvas& L) {
    for (int i = 0; i < 5; ++i) {
      const double x = 44 + i * 28;
      fillShaded(L, band(smoothOpen({x, 130, x + (i % 2 ? 10 : -10), 160, x + (i % 2 ? -6 : 6), kCardBottom - 2}), 16, 8),
              darken(body, 0.08));
    }
    fillShaded(L, wobbly(smooth({50, 120, 46, 70, 74, 34, 100, 28, 126, 34, 154, 70, 150, 120, 100, 140}), 5, 1.4), body);
  }, kPortraitLook);
  gloss(c, 78, 62, 16, 9);
  for (double x : {60.0, 138.0}) c.fillCircle(x, 112, 5, lighten(body, 0.4));
  eye(c, 82, 94, 13, 0.3, 0.2);
  eye(c, 118, 94, 13, 0.3, 0.2);
}

// 2, Tony Jr.: a kid in a backwards cap with a gold chain and pocket money.
void paintTony(Canvas& c) {
  card(c, pal::kBlue);
  part(c, [&](Canvas& L) {
    fillShaded(L, shoulders(100, 70, 150), rgb(250, 250, 250));
    fillShaded(L, ellipse(100, 104, 46, 50), kSkin);
    fillShaded(L, smooth({54, 84, 62, 54, 100, 46, 138, 54, 146, 84}), pal::kOrange);
    fillShaded(L, roundRect(136, 70, 34, 12, 5), darken(pal::kOrange, 0.2));
  }, kPortraitLook);
  stroke(c, smoothOpen({70, 156, 100, 176, 130, 156}), 5, pal::kGold);
  c.fillCircle(100, 176, 8, pal::kGold);
  eye(c, 84, 104, 9, 0, 0.2);
  eye(c, 116, 104, 9, 0, 0.2);
  blush(c, 72, 122, 7);
  blush(c, 128, 122, 7);
}

// 3, goblin: green, long ears, a grin that counts coins.
void paintGoblin(Canvas& c) {
  card(c, pal::kYellow);
  const int skin = rgb(120, 190, 80);
  part(c, [&](Canvas& L) {
    fillShaded(L, shoulders(100, 64, 156), rgb(130, 90, 60));
    fillShaded(L, {40, 80, 10, 60, 62, 104}, skin);
    fillShaded(L, {160, 80, 190, 60, 138, 104}, skin);
    fillShaded(L, wobbly(ellipse(100, 104, 48, 52), 7, 1.3), skin);
    fillShaded(L, {100, 100, 90, 126, 110, 126}, darken(skin, 0.15));
  }, kPortraitLook);
  c.line(70, 82, 92, 90, 4, kInk);
  c.line(130, 82, 108, 90, 4, kInk);
  eye(c, 82, 98, 8, 0.3, 0);
  eye(c, 118, 98, 8, -0.3, 0);
  art::paintCoin(c, 150, 160, 14, 0.2);
}

// 4, mutant: two heads on one body, the second trigger of everything.
void paintMutant(Canvas& c) {
  card(c, pal::kPink);
  const int skin = rgb(170, 230, 110);
  part(c, [&](Canvas& L) {
    fillShaded(L, shoulders(100, 76, 150), rgb(120, 80, 170));
    fillShaded(L, wobbly(ellipse(70, 100, 36, 40), 11, 1.4), skin);
    fillShaded(L, wobbly(ellipse(134, 92, 32, 36), 12, 1.4), darken(skin, 0.08));
  }, kPortraitLook);
  eye(c, 70, 94, 12, 0.4, 0.1);
  eye(c, 122, 86, 7, -0.3, 0.3);
  eye(c, 144, 84, 9, 0.2, -0.2);
}

// 5, glass: a clear and fragile fellow, cracked already.
void paintGlass(Canvas& c) {
  card(c, pal::kCyan);
  const int glass = rgb(200, 244, 255);
  part(c, [&](Canvas& L) {
    fillShaded(L, shoulders(100, 62, 154), glass, 0.75);
    fillShaded(L, ellipse(100, 100, 46, 54), glass, 0.8);
  }, {3, false});
  gloss(c, 80, 74, 12, 20, -20, 0.9);
  hatch(c, {120, 60, 112, 76, 112, 76, 124, 86, 124, 86, 116, 100}, 2.5, rgb(60, 120, 160));
  eye(c, 84, 98, 10, 0, 0);
  eye(c, 116, 98, 10, 0, 0);
}

// 6, hunter: a wide-brimmed hat and a bullseye monocle.
void paintHunter(Canvas& c) {
  card(c, pal::kOrange);
  part(c, [&](Canvas& L) {
    fillShaded(L, shoulders(100, 70, 152), rgb(90, 130, 70));
    fillShaded(L, ellipse(100, 106, 44, 48), kSkin);
    fillShaded(L, ellipse(100, 66, 72, 14), rgb(120, 84, 50));
    fillShaded(L, smooth({66, 66, 72, 34, 100, 28, 128, 34, 134, 66}), rgb(140, 98, 60));
  }, kPortraitLook);
  c.fillRect(68, 52, 64, 8, pal::kRed);
  eye(c, 84, 102, 8, 0.2, 0);
  for (double r : {16.0, 11.0, 6.0}) c.strokeCircle(118, 102, r, 2.5, r == 11.0 ? pal::kRed : kInk);
  c.fillCircle(118, 102, 2.5, pal::kRed);
  stroke(c, smoothOpen({78, 122, 100, 118, 122, 122}), 5, rgb(110, 70, 40));
}

// 7, balogna: a round slice of sausage with fat flecks, and triggers all mixed up.
void paintBalogna(Canvas& c) {
  card(c, pal::kRed);
  const int meat = rgb(246, 150, 160);
  part(c, [&](Canvas& L) {
    fillShaded(L, wobbly(ellipse(100, 108, 70, 66), 21, 1.6), meat);
  }, kPortraitLook);
  c.strokeCircle(100, 108, 60, 4, darken(meat, 0.2));
  for (auto [x, y, r] : {std::tuple{62.0, 80.0, 5.0}, {140, 84, 4}, {70, 146, 4}, {134, 140, 6}, {100, 164, 3}})
    c.fillEllipse(x, y, r, r * 0.7, rgb(255, 232, 236));
  eye(c, 82, 96, 12, -0.3, -0.2);
  eye(c, 120, 100, 9, 0.4, 0.3);
}

// 8, criminal: a robber's mask and striped jumper, the black market in the shop.
void paintCriminal(Canvas& c) {
  card(c, pal::kGrey);
  part(c, [&](Canvas& L) {
    fillShaded(L, shoulders(100, 70, 150), rgb(240, 240, 240));
    for (double y : {160.0, 176.0}) L.fillRect(30, y, 140, 7, rgb(40, 40, 50));
    fillShaded(L, ellipse(100, 102, 44, 50), kSkin);
    fillShaded(L, smooth({56, 86, 64, 52, 100, 44, 136, 52, 144, 86}), rgb(50, 50, 70));
  }, kPortraitLook);
  c.fillRoundRect(58, 88, 84, 24, 10, kInk);
  eye(c, 82, 100, 8, 0.4, 0);
  eye(c, 118, 100, 8, 0.4, 0);
  hatch(c, {76, 126, 80, 132, 90, 130, 92, 136, 108, 130, 112, 136}, 2, rgb(120, 90, 70));
}

// 9, CEO: grey hair, glasses, suit and a red tie, money but no income.
void paintCeo(Canvas& c) {
  card(c, pal::kGold);
  part(c, [&](Canvas& L) {
    fillShaded(L, shoulders(100, 72, 150), rgb(50, 56, 80));
    L.fillPolygon({84, 150, 116, 150, 100, 186}, kWhite);
    L.fillPolygon({94, 152, 106, 152, 110, 182, 100, 186, 90, 182}, pal::kRed);
    fillShaded(L, ellipse(100, 100, 44, 50), kSkin);
    fillShaded(L, smooth({56, 92, 60, 58, 100, 48, 140, 58, 144, 92, 130, 70, 100, 64, 70, 70}), rgb(200, 200, 210));
  }, kPortraitLook);
  for (double x : {82.0, 118.0}) {
    c.strokeCircle(x, 100, 13, 3, kInk);
    eye(c, x, 100, 7, 0, 0.1);
  }
  c.line(95, 100, 105, 100, 3, kInk);
}

// 10, immortal: a pale spirit with a halo that keeps coming back.
void paintImmortal(Canvas& c) {
  card(c, rgb(80, 200, 160));
  art::paintGlow(c, 100, 100, 80, rgb(200, 255, 230), 0.6);
  part(c, [&](Canvas& L) {
    fillShaded(L, smoothOpen({40, kCardBottom, 46, 100, 70, 54, 100, 44, 130, 54, 154, 100, 160, kCardBottom}),
            rgb(230, 250, 244));
  }, kPortraitLook);
  c.strokeEllipse(100, 36, 36, 9, 6, pal::kGold);
  eye(c, 82, 100, 11, 0, -0.3);
  eye(c, 118, 100, 11, 0, -0.3);
}

// 11, dwarf: a great beard, a helmet with a lamp, and a gem.
void paintDwarf(Canvas& c) {
  card(c, rgb(150, 110, 200));
  part(c, [&](Canvas& L) {
    fillShaded(L, shoulders(100, 70, 150), rgb(110, 70, 50));
    fillShaded(L, ellipse(100, 96, 42, 44), kSkin);
    fillShaded(L, wobbly(smooth({58, 104, 64, 160, 100, 186, 136, 160, 142, 104, 100, 128}), 31, 2), rgb(214, 120, 60));
    fillShaded(L, smooth({52, 84, 58, 46, 100, 34, 142, 46, 148, 84}), rgb(170, 170, 190));
  }, kPortraitLook);
  c.fillCircle(100, 56, 9, pal::kYellow);
  eye(c, 84, 96, 8, 0.1, 0.1);
  eye(c, 116, 96, 8, 0.1, 0.1);
  c.fillEllipse(100, 110, 10, 8, rgb(240, 150, 130));
  art::paintStar(c, 160, 160, 14, pal::kCyan, 4, 0.55);
}

using Figure = void (*)(Canvas&);
constexpr Figure kFigures[12] = {paintZaru,   paintOctopus, paintTony,   paintGoblin,   paintMutant, paintGlass,
                                 paintHunter, paintBalogna, paintCriminal, paintCeo,    paintImmortal, paintDwarf};

// The mouths go on last, over the finished figure; nothing else on a card touches them.
struct Mouth {
  double x, y, w;
  bool frown;
};
constexpr Mouth kMouths[12] = {{100, 138, 34, false}, {100, 118, 28, false}, {100, 126, 26, false},
                               {100, 134, 40, false}, {70, 118, 24, false},  {100, 124, 24, true},
                               {100, 132, 22, false}, {100, 128, 30, false}, {100, 132, 20, true},
                               {100, 128, 22, false}, {100, 128, 26, false}, {100, 122, 22, false}};

void paintMouths(Canvas& c, int id, bool talk) {
  const Mouth& m = kMouths[id];
  mouth(c, m.x, m.y, m.w, talk, m.frown);
  if (id == 4) mouth(c, 134, 110, 20, talk, true);  // the mutant's second head
  if (id == 3 && !talk)
    for (double x : {88.0, 112.0}) c.fillPolygon({x - 4, 138, x + 4, 138, x, 146}, kWhite);
}

// The still card and the talking one differ only in the mouth. Whichever of the two is
// painted first leaves its figure here for the other, so a load paints each figure once;
// the other takes it away, so at most one figure per supervisor waits.
class FigureShare {
 public:
  bool take(int id, Canvas& into) {
    std::lock_guard<std::mutex> lk(m_);
    std::optional<Canvas>& f = held_[static_cast<std::size_t>(id)];
    if (!f || f->width() != into.width() || f->height() != into.height()) return false;
    into = std::move(*f);
    f.reset();
    return true;
  }
  void leave(int id, const Canvas& figure) {
    std::lock_guard<std::mutex> lk(m_);
    held_[static_cast<std::size_t>(id)] = figure;
  }

 private:
  std::mutex m_;
  std::array<std::optional<Canvas>, 12> held_;
};

FigureShare& figures() {
  static FigureShare s;
  return s;
}

SpriteDef portraitDef(const char* name) {
  SpriteDef d = centredSpriteDef(name, kPortraitSize, kPortraitSize, 12, kGroup);
  d.speed = 0;
  d.maskLeft = d.maskTop = kCardL;
  d.maskRight = d.maskBottom = kCardBottom;
  return d;
}

void paintShade(Canvas& c, int) { c.fillRoundRect(kCardL - 4, kCardT - 4, kCardW + 8, kCardH + 8, 26, rgb(8, 6, 20), 0.62); }

void paintLock(Canvas& c, int) { art::paintIcon(c, art::Icon::Lock, S / 2, S / 2, 84, pal::kGold); }

void paintArrow(Canvas& c, int f) {
  const int col = f == 1 ? pal::kYellow : pal::kGold;
  art::layered(c, 10, 10, 90, 90, 80, {}, [&](Canvas& L, double dx, double dy) {
    L.fillPolygon({20 + dx, 22 + dy, 80 + dx, 50 + dy, 20 + dx, 78 + dy, 32 + dx, 50 + dy}, col);
  });
  gloss(c, 36, 40, 10, 5, 25, 0.6);
}

void paintNameTag(Canvas& c, int f) {
  const int col = f == 1 ? rgb(70, 66, 90) : pal::kPanel;
  art::paintPanel(c, 12, 12, c.width() - 24, c.height() - 24, col, 26);
  c.fillRoundRect(30, 30, 600, c.height() - 60, 16, f == 1 ? rgb(50, 48, 64) : pal::kPanelDark, 0.9);
}

void paintTopBar(Canvas& c, int) {
  art::paintPanel(c, 12, 12, c.width() - 24, c.height() - 24, pal::kPurple, 30);
  c.fillRoundRect(28, 22, c.width() - 56, 16, 8, kWhite, 0.25);
}

void paintGo(Canvas& c, int f) {
  const ButtonState st[] = {ButtonState::Idle, ButtonState::Hover, ButtonState::Pressed, ButtonState::Disabled};
  art::paintButton(c, 12, 10, c.width() - 24, c.height() - 30, f == 3 ? pal::kGrey : pal::kGreen, st[f], 22);
}

void paintBuy(Canvas& c, int f) {
  const ButtonState st[] = {ButtonState::Idle, ButtonState::Hover, ButtonState::Disabled};
  art::paintButton(c, 12, 10, c.width() - 24, c.height() - 30, f == 2 ? pal::kGrey : pal::kGold, st[f], 20);
}

void paintStarPlate(Canvas& c, int) {
  art::paintPanel(c, 10, 10, c.width() - 20, c.height() - 20, rgb(250, 236, 200), 22);
}

void paintStarIcon(Canvas& c, int) { art::paintStar(c, 22, 22, 17, pal::kGold); }

void paintBackdrop(Canvas& c, int) {
  c.fillRectVertical(0, 0, c.width(), c.height(), rgb(54, 36, 96), pal::kBoardDeep);
  // Soft spotlights behind the three portraits.
  for (auto [x, r] : {std::pair{160.0, 60.0}, {240, 90}, {320, 60}}) art::paintGlow(c, x, 110, r, pal::kPanelLight, 0.35);
  for (int i = 0; i < 24; ++i) c.fillCircle(20 + i * 19.5, 250 + 8 * std::sin(i * 1.3), 3, pal::kPanelLight, 0.4);
}

SpriteId sprite(SpriteDef d, void (*paint)(Canvas&, int)) { return defineSprite(std::move(d), paint); }

SpriteDef centred(const char* name, int w, int h, int frames) {
  SpriteDef d = centredSpriteDef(name, w, h, frames, kGroup);
  d.speed = 0;
  return d;
}

}  // namespace

void paintSupervisorPortrait(Canvas& c, int id, bool talk) {
  if (id < 0 || id >= 12) return;
  if (!figures().take(id, c)) {
    kFigures[id](c);
    figures().leave(id, c);
  }
  paintMouths(c, id, talk);
}

namespace sv_spr {
SpriteId portraits() {
  static const SpriteId s =
      defineSprite(portraitDef("spr_SVPortraits"), [](Canvas& c, int f) { paintSupervisorPortrait(c, f, false); });
  return s;
}
SpriteId talking() {
  static const SpriteId s =
      defineSprite(portraitDef("spr_SVPortraitsTalk"), [](Canvas& c, int f) { paintSupervisorPortrait(c, f, true); });
  return s;
}
SpriteId shade() {
  static const SpriteId s = sprite(centred("spr_SVShade", kPortraitSize, kPortraitSize, 1), paintShade);
  return s;
}
SpriteId lock() {
  static const SpriteId s = sprite(centred("spr_SVLock", kPortraitSize, kPortraitSize, 1), paintLock);
  return s;
}
SpriteId arrow() {
  static const SpriteId s = sprite(centred("spr_SVBtn_SwitchArrow_L", 100, 100, 2), paintArrow);
  return s;
}
SpriteId nameTag() {
  static const SpriteId s = sprite(centred("spr_SVNameTag_L", 1000, 300, 2), paintNameTag);
  return s;
}
SpriteId topBar() {
  static const SpriteId s = sprite(centred("spr_SVTopBar_L", 640, 100, 1), paintTopBar);
  return s;
}
SpriteId goButton() {
  static const SpriteId s = sprite(centred("spr_SVBtn_StartShift_L", 230, 120, 4), paintGo);
  return s;
}
SpriteId buyButton() {
  static const SpriteId s = sprite(centred("spr_BuySVBtn_L", 320, 100, 3), paintBuy);
  return s;
}
SpriteId starPlate() {
  static const SpriteId s = sprite(centred("spr_StarCounterSV_L", 200, 76, 1), paintStarPlate);
  return s;
}
SpriteId star() {
  static const SpriteId s = sprite(centred("spr_SVStar", 44, 44, 1), paintStarIcon);
  return s;
}
SpriteId backdrop() {
  static const SpriteId s = sprite(centred("spr_SupervisorBG_L", 480, 270, 1), paintBackdrop);
  return s;
}
}  // namespace sv_spr

// Every picture is in the table from the start, so the screen adapter finds them by name.
[[maybe_unused]] const bool kSupervisorArtRegistered = [] {
  for (auto f : {sv_spr::portraits, sv_spr::talking, sv_spr::shade, sv_spr::lock, sv_spr::arrow, sv_spr::nameTag,
                 sv_spr::topBar, sv_spr::goButton, sv_spr::buyButton, sv_spr::starPlate, sv_spr::star,
                 sv_spr::backdrop})
    f();
  return true;
}();

}  // namespace glorp
