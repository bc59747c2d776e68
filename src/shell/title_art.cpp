/*
 * Draws the splash and title pictures in code and synthesises the title's sounds, then registers
 * them under the names the entities use. A sprite is a SpriteDef (size, origin, frame count,
 * texture group) paired with a painter that gets a canvas and a frame index, and the painters keep
 * no state between frames. The sizes, margins and origins set at registration and the numbers
 * inside the painters describe the same pictures, so a change to one usually needs the same change
 * in the other. Registration runs once, started by a constant at the end of the file as the
 * program loads.
 */
#include "shell/title_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/art/button_def.h"
#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/sprite.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp {

namespace {

namespace pal = art::pal;
constexpr double kPi = 3.14159265358979323846;

constexpr int kGlorpGreen = pal::kGreen;
constexpr int kTubeGlass = rgb(150, 220, 255);
constexpr int kGoo = rgb(90, 240, 150);

SpriteDef centred(const char* name, int w, int h, int frames, const char* group) {
  return centredSpriteDef(name, w, h, frames, group);
}

// A button's press area stops at its painted face, not at the margin left for the shadow.
SpriteDef button(const char* name, int w, int h, int frames, const char* group, double m = 14) {
  // The margin m has to match the one the button's painter leaves round its face, or the press
  // area and the picture drift apart. The default of 14 is what the menu, play and continue
  // painters use.
  return art::buttonDef(name, w, h, frames, group, m);
}

// The tutorial button's picture puts its origin this far below its top, not at its middle.
constexpr double kTutFaceDrop = 43;

// A lock badge drawn (dx, dy) from where its lock entity stands.
SpriteDef lockBadge(const char* name, double dx, double dy, const char* group) {
  SpriteDef d = centred(name, 84, 84, 1, group);
  // Moving the origin one way moves the picture the other. With dx 24 and dy -50 the origin is
  // (18, 92), below the 84-pixel picture, and the badge's middle lands 24 right of the entity and
  // 50 above it.
  d.xorigin = 42 - dx;
  d.yorigin = 42 - dy;
  return d;
}

// ---- the ball character, large ----
void paintGlorpFace(Canvas& c, double cx, double cy, double r, int mood, double blink = 0) {
  art::Look look;
  art::paintGlossyDisc(c, cx, cy, r, kGlorpGreen, look);
  // The features are fractions of r, so one face serves the large title ball and the one that
  // shrinks during the flush. At r 62 an eye has a radius of 12.4 and sits 21 pixels from the
  // middle.
  const double eyeR = r * 0.2, eyeDx = r * 0.34, eyeY = cy - r * 0.18;
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + side * eyeDx;
    // Blink works as a switch: above 0.5 the whole eye becomes one flat line, and there is no
    // half-closed stage.
    if (blink > 0.5) {
      c.line(ex - eyeR, eyeY, ex + eyeR, eyeY, r * 0.07, pal::kInk);
      continue;
    }
    c.fillCircle(ex, eyeY, eyeR, kWhite);
    c.strokeCircle(ex, eyeY, eyeR, r * 0.045, pal::kInk);
    // The pupil's height as a share of the eye radius: negative looks up, for the grin, and
    // positive looks down. Inside this loop the name hides the art::Look used for the disc.
    const double look = mood == 1 ? -0.3 : 0.25;
    c.fillCircle(ex + eyeR * 0.3, eyeY + eyeR * look, eyeR * 0.5, pal::kInk);
    c.fillCircle(ex + eyeR * 0.1, eyeY - eyeR * 0.35, eyeR * 0.18, kWhite);
  }
  // Mood 1 grins wide with rosy cheeks; 0 smiles.
  std::vector<double> mouth;
  const double span = mood == 1 ? 1.2 : 0.8, mw = mood == 1 ? r * 0.42 : r * 0.3;
  for (int i = 0; i <= 16; ++i) {
    // Seventeen points run from -span to span. The cosine is largest at the middle and y grows
    // downwards, so the middle hangs lowest and the corners turn up.
    const double t = -span + 2 * span * i / 16;
    mouth.push_back(cx + std::sin(t) * mw);
    mouth.push_back(cy + r * 0.22 + std::cos(t) * r * (mood == 1 ? 0.2 : 0.1));
  }
  if (mood == 1) {
    // Repeats the first point of the curve, since sin(-span) is -sin(span) and the cosine is the
    // same, so the open mouth closes with a straight upper lip.
    mouth.push_back(cx - std::sin(span) * mw);
    mouth.push_back(cy + r * 0.22 + std::cos(span) * r * 0.2);
    c.fillPolygon(mouth, rgb(120, 30, 60));
    c.strokePolygon(mouth, r * 0.06, pal::kInk);
    for (double side : {-1.0, 1.0})
      c.fillCircle(cx + side * r * 0.6, cy + r * 0.2, r * 0.12, pal::kPink, 0.55);
  } else {
    // The last argument leaves the line open. A closed one would draw a lip from corner to corner
    // and turn the smile into a mouth.
    c.strokePolygon(mouth, r * 0.07, pal::kInk, 1, false);
  }
}

// ---- backdrop ----
void paintTitleBG(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, h, rgb(40, 26, 86), pal::kBoardDeep);
  art::paintGlow(c, w * 0.38, h * 0.3, 700, pal::kPurple, 0.35);
  art::paintGlow(c, w * 0.72, h * 0.35, 520, pal::kCyan, 0.16);
  // A faint field of pegs, as the board looks from afar.
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 17; ++col) {
      // Odd rows shift by 56, half the column pitch of 112, which gives the staggered pattern. The
      // pegs must be painted before the floor: rows from y 670 down lie beneath its nearly opaque
      // fill and almost vanish.
      const double x = 70 + col * 112 + (row % 2) * 56, y = 80 + row * 118;
      c.fillCircle(x, y, 20, pal::kPanelLight, 0.12);
      c.strokeCircle(x, y, 20, 3, pal::kPanelLight, 0.16);
    }
  // The floor the menu stands on.
  c.fillRectVertical(0, h * 0.58, w, h * 0.42, rgb(30, 24, 64), rgb(18, 14, 40), 0.85);
  c.fillRect(0, h * 0.58, w, 6, pal::kPanelLight, 0.5);
  // The game's name.
  // Centred well inside the part a 4:3 screen still shows (x 240 to 1680).
  const double lx = 770;
  art::paintOutlinedText(c, lx, 250, "GLORP", 215, pal::kGold, pal::kInk, 13);
  // The line under the name is the title's own text, drawn in the player's language.
  for (int i = 0; i < 5; ++i) {
    // The angle is measured from straight up, so the five stars form an arch over the name: the
    // middle one sits at y 125, the outer two about 220 pixels to either side at y 156. Sizes
    // alternate between 18 and 26.
    const double a = -0.6 + i * 0.3;
    art::paintStar(c, lx + std::sin(a) * 390, 250 - std::cos(a) * 180 + 55, 18 + (i % 2) * 8, pal::kYellow);
  }
}

// One painter makes both side pictures. Pipes are placed from the inner edge, at 390, 260 and 130
// on the left and 90, 220 and 350 on the right, so the two are mirror images, with the widest pipe
// nearest the middle.
void paintPipes(Canvas& c, bool left) {
  const double w = c.width(), h = c.height();
  c.fillRect(0, 0, w, h, rgb(22, 16, 48));
  const int colours[3] = {pal::kPanel, pal::kPurple, pal::kPanelLight};
  for (int i = 0; i < 3; ++i) {
    const double px = left ? w - 90 - i * 130 : 90 + i * 130, pw = 64 - i * 10;
    c.fillRectVertical(px - pw / 2, 0, pw, h, art::lighten(colours[i], 0.2), art::darken(colours[i], 0.3));
    c.fillRect(px - pw / 2 + 8, 0, 6, h, kWhite, 0.18);
    // Each pipe's first collar starts 60 pixels lower than its neighbour's, so the joints do not
    // line up in rows.
    for (double y = 120 + i * 60; y < h; y += 260) {
      c.fillRoundRect(px - pw / 2 - 10, y, pw + 20, 34, 8, art::darken(colours[i], 0.4));
      c.strokeRoundRect(px - pw / 2 - 10, y, pw + 20, 34, 8, 4, pal::kInk);
      for (double bx : {px - pw / 2 - 2, px + pw / 2 + 2}) c.fillCircle(bx, y + 17, 4, pal::kTextDim);
    }
  }
  // Fade into the middle so the seam with the backdrop does not show.
  for (int i = 0; i < 40; ++i) {
    // On the left picture the inner edge is the right one, so the columns step back from w; on the
    // right picture they step in from 0. The tint weakens from 0.5 to almost nothing over 40
    // columns.
    const double x = left ? w - i : i;
    c.fillRect(x - 1, 0, 1, h, pal::kBoardDeep, 0.5 * (1 - i / 40.0));
  }
}

// ---- buttons ----
art::ButtonState stateOf(int frame) {
  // Frames past 2 also count as pressed, so a button with a longer press animation would keep its
  // pressed look to the end.
  if (frame == 1) return art::ButtonState::Hover;
  if (frame >= 2) return art::ButtonState::Pressed;
  return art::ButtonState::Idle;
}

void paintMenuButton(Canvas& c, int frame, int colour) {
  const double m = 14;
  // The face leaves 14 pixels above and at the sides and 20 below. paintOptions and
  // paintGreyTutButton repeat this rectangle as a height less 34, so the three have to change
  // together.
  art::paintButton(c, m, m, c.width() - 2 * m, c.height() - 2 * m - 6, colour, stateOf(frame), 24);
}

void paintPlayButton(Canvas& c, int frame) {
  // The press sinks the face over four frames.
  const double m = 14, sink = frame >= 2 ? (frame - 1) * 1.5 : 0;
  art::ButtonState st = frame == 1   ? art::ButtonState::Hover
                        : frame >= 2 ? art::ButtonState::Pressed
                                     : art::ButtonState::Idle;
  // The sink is added to the top and taken off the height, so the lower edge stays still while the
  // top drops. In the 160-high picture the bottom stays at 140, and the top goes from 14 at rest
  // to 15.5 at frame 2 and 20 at frame 5.
  art::paintButton(c, m, m + sink, c.width() - 2 * m, c.height() - 2 * m - 6 - sink, pal::kGreen, st, 30);
}

// Fills the same rectangle as the live tutorial button, so switching between the two sprites does
// not move the face. The frame is ignored: the three frames look alike, and a greyed button shows
// no hover or press.
void paintGreyTutButton(Canvas& c, int) {
  art::paintButton(c, 14, 14, c.width() - 28, c.height() - 34, pal::kGrey, art::ButtonState::Disabled, 22);
}

// A padlock badge; its sprite's origin puts it on the locked button's top right corner,
// clear of the button's label.
void paintLock(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.fillCircle(cx, cy, c.width() * 0.42, pal::kInk, 0.85);
  c.strokeCircle(cx, cy, c.width() * 0.42, 3, pal::kGold);
  art::paintIcon(c, art::Icon::Lock, cx, cy, c.width() * 0.55, pal::kGold);
}

void paintOptions(Canvas& c, int frame) {
  paintMenuButton(c, frame, pal::kPurple);
  // The gear asks where the face's middle is in this state, so it moves with the face when the
  // button is pressed instead of floating over it. The arguments must be the top and height that
  // paintMenuButton uses.
  const double face = art::buttonFaceCentreY(14, c.height() - 34, stateOf(frame));
  art::paintIcon(c, art::Icon::Gear, 52, face, 40, kWhite);
}

void paintCredits(Canvas& c, int frame) { paintMenuButton(c, frame, pal::kPink); }

// The small delete button; its "X" is a letter drawn over it. Held, it sits pressed inside
// a ring that fills, one frame for each step of the gauge.
constexpr int kDelSize = 84, kDelHeldSize = 112, kDelHeldFrames = 9;
void paintDelAutoSave(Canvas& c, int frame) {
  // Leaves 8 pixels above and at the sides and 12 below; the 8 is the margin given when this
  // sprite is registered.
  art::paintButton(c, 8, 8, c.width() - 16, c.height() - 20, pal::kRed, stateOf(frame), 16);
}

void paintDelAutoSaveHeld(Canvas& c, int frame) {
  // The held picture is larger to make room for the ring. This inset, (112 - 84) / 2 = 14, puts
  // the small face back in the middle, so the button does not jump when the held look replaces the
  // normal one.
  const double inset = (kDelHeldSize - kDelSize) / 2.0;
  art::paintButton(c, inset + 8, inset + 8, kDelSize - 16, kDelSize - 20, art::darken(pal::kRed, 0.1),
                   art::ButtonState::Pressed, 16);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = kDelHeldSize / 2.0 - 7;
  c.strokeCircle(cx, cy, r, 8, pal::kInk, 0.55);
  // Dividing by one less than the frame count closes the ring on the last frame: frame 4 of 0 to 8
  // gives half a turn and frame 8 a full one. The gauge in title.h ends at 8.6, whose whole part
  // is that last frame.
  const double t = frame / static_cast<double>(kDelHeldFrames - 1);
  if (t > 0) c.strokePolygon(art::arcPoints(cx, cy, r, -90, -90 + 360 * t), 6, pal::kYellow, 1, false);
}

// Continue: the play button's shape in a colour of its own, so the two never read as one.
void paintContinueButton(Canvas& c, int frame) {
  // The same geometry as paintPlayButton. Change the two together, or the buttons no longer share
  // a shape.
  const double m = 14, sink = frame >= 2 ? (frame - 1) * 1.5 : 0;
  art::ButtonState st = frame == 1   ? art::ButtonState::Hover
                        : frame >= 2 ? art::ButtonState::Pressed
                                     : art::ButtonState::Idle;
  const int face = art::mix(pal::kCyan, pal::kBlue, 0.45);
  art::paintButton(c, m, m + sink, c.width() - 2 * m, c.height() - 2 * m - 6 - sink, face, st, 30);
}

// Round link buttons: a chat bubble or a book.
void paintLinkButton(Canvas& c, int frame, bool wiki) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, r = c.width() * 0.4;
  const int base = wiki ? pal::kBlue : pal::kCyan;
  const int col = frame == 1 ? art::lighten(base, 0.25) : frame == 2 ? art::darken(base, 0.2) : base;
  art::paintGlossyDisc(c, cx, cy + (frame == 2 ? 2 : 0), r, col);
  // The same two pixels the disc drops when pressed. Each part of the icon below adds dy, so the
  // icon stays fixed to the disc.
  const double dy = frame == 2 ? 2 : 0;
  if (!wiki) {
    c.fillRoundRect(cx - r * 0.5, cy - r * 0.4 + dy, r, r * 0.65, r * 0.2, kWhite);
    // The tail starts at 0.2 r while the bubble's body reaches down to 0.25 r. The overlap hides
    // the join between the two white shapes.
    c.fillPolygon({cx - r * 0.25, cy + r * 0.2 + dy, cx - r * 0.05, cy + r * 0.2 + dy, cx - r * 0.35,
                   cy + r * 0.5 + dy},
                  kWhite);
    for (int i = -1; i <= 1; ++i) c.fillCircle(cx + i * r * 0.25, cy - r * 0.08 + dy, r * 0.07, pal::kInk);
  } else {
    for (double side : {-1.0, 1.0})
      c.fillPolygon({cx, cy - r * 0.3 + dy, cx + side * r * 0.55, cy - r * 0.4 + dy, cx + side * r * 0.55,
                     cy + r * 0.35 + dy, cx, cy + r * 0.45 + dy},
                    kWhite);
    // Drawn after the two mirrored pages so that the spine covers the edge where they meet.
    c.line(cx, cy - r * 0.3 + dy, cx, cy + r * 0.45 + dy, r * 0.06, pal::kInk);
    for (int i = 0; i < 3; ++i)
      for (double side : {-1.0, 1.0})
        c.line(cx + side * r * 0.12, cy - r * 0.15 + i * r * 0.18 + dy, cx + side * r * 0.43,
               cy - r * 0.2 + i * r * 0.18 + dy, r * 0.04, pal::kTextDim);
  }
}

// ---- the tube and the flush ----
constexpr int kTubeW = 300, kTubeH = 620, kFlushFrames = 24;

// gooLevel runs from 1, full, to 0, empty, and swirl counts turns, with 0 drawing no swirl. The
// tube at rest and the flush both come through here, which keeps their glass identical.
void paintTubeBody(Canvas& c, double gooLevel, double swirl) {
  // The glass's rounded top stays inside the picture.
  const double cx = kTubeW / 2.0, top = 40, bottom = kTubeH - 70, tw = 150;
  // Back glass.
  c.fillRoundRect(cx - tw / 2, top - 30, tw, bottom - top + 30, 60, kTubeGlass, 0.18);
  // Goo, from the level down to the drain.
  const double gooTop = bottom - (bottom - 120) * gooLevel;
  // The surface runs from y 120 when full to 550 when empty, so level 0.5 puts it at 335. The test
  // also keeps the height positive: the goo is 430 * level - 4 high, just 0.3 at level 0.01, and
  // would turn negative soon below that.
  if (gooLevel > 0.01) {
    c.fillRoundRect(cx - tw / 2 + 8, gooTop, tw - 16, bottom - gooTop - 4, 48, kGoo, 0.55);
    c.fillEllipse(cx, gooTop + 4, tw / 2 - 10, 10, art::lighten(kGoo, 0.4), 0.7);
  }
  // A swirl while draining.
  if (swirl > 0) {
    for (int i = 0; i < 3; ++i) {
      // Offsets of 2.1 radians, close to a third of a turn, spread the three arcs round the drain.
      // The angle is in radians but arcPoints takes degrees, hence the factor 57.3 on the next
      // line.
      const double a = swirl * 2 * kPi + i * 2.1;
      std::vector<double> arc = art::arcPoints(cx, bottom - 50, 28 + i * 12, a * 57.3, a * 57.3 + 120);
      c.strokePolygon(arc, 4, art::lighten(kGoo, 0.5), 0.8, false);
    }
  }
  // Rim of the glass, a highlight and the drain funnel with its pipe.
  c.strokeRoundRect(cx - tw / 2, top - 30, tw, bottom - top + 30, 60, 7, pal::kInk);
  c.strokeRoundRect(cx - tw / 2 + 4, top - 26, tw - 8, bottom - top + 22, 56, 3, kWhite, 0.35);
  c.fillRoundRect(cx - tw / 2 + 18, top + 20, 14, bottom - top - 80, 7, kWhite, 0.28);
  std::vector<double> funnel = {cx - tw / 2 - 10, bottom - 6,  cx + tw / 2 + 10, bottom - 6,
                                cx + 26,          bottom + 36, cx - 26,          bottom + 36};
  c.fillPolygonVertical(funnel, pal::kPanelLight, pal::kPanelDark);
  c.strokePolygon(funnel, 6, pal::kInk);
  // The pipe starts two pixels above the funnel's lower edge, so no gap shows between them, and
  // runs to the bottom of the picture.
  c.fillRectVertical(cx - 22, bottom + 34, 44, kTubeH - bottom - 34, pal::kPanel, pal::kPanelDark);
  // The points go down the left side, along the bottom and up the right. The path stays open at
  // the top, so no line is drawn across the mouth of the funnel.
  c.strokePolygon(
      {cx - 22, bottom + 34, cx - 22, double(kTubeH), cx + 22, double(kTubeH), cx + 22, bottom + 34}, 5,
      pal::kInk, 1, false);
}

void paintTube(Canvas& c, int) { paintTubeBody(c, 1, 0); }

void paintFlush(Canvas& c, int frame) {
  const double t = double(frame) / (kFlushFrames - 1);
  // The goo falls as the swirl makes three turns. Frame 0 gives level 1 and swirl 0, the same body
  // as paintTube, so the glass and goo do not change at the moment a flush replaces a tube.
  paintTubeBody(c, 1 - t, t * 3);
  // The ball spins down into the drain and shrinks away.
  const double cx = kTubeW / 2.0 + std::sin(t * 9) * 30 * (1 - t), cy = 300 + t * 240,
               r = 62 * (1 - t * 0.85);
  // The radius never reaches zero: it would end at 9.3. The ball is therefore dropped near the
  // end: frame 21 of 0 to 23 is the last to show it, at about 14 pixels, and frames 22 and 23 show
  // an empty tube.
  if (t < 0.95) paintGlorpFace(c, cx, cy, r, 1);
}

// ---- small pieces ----
void paintNewMarker(Canvas& c, int) {
  art::paintPanel(c, 8, 8, c.width() - 16, c.height() - 18, pal::kYellow, 18);
}

void paintBubble(Canvas& c, int) {
  c.fillCircle(16, 16, 12, kTubeGlass, 0.35);
  c.strokeCircle(16, 16, 12, 2.5, kWhite, 0.8);
  c.fillCircle(12, 12, 3.5, kWhite, 0.9);
}


// ---- splash ----
void paintStudio(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::paintGlow(c, w / 2, h * 0.42, 210, pal::kPurple, 0.55);
  // A little lantern full of bubbles: our studio's mark.
  const double cx = w / 2, cy = h * 0.38;
  // Shapes drawn on the layer add dx and dy to each coordinate. One drawn without them would land
  // out of place against the rest of the lantern.
  art::layered(c, cx - 110, cy - 150, cx + 110, cy + 150, 240, art::Look{},
               [&](Canvas& l, double dx, double dy) {
                 l.fillRoundRect(cx - 90 + dx, cy - 110 + dy, 180, 230, 50, rgb(70, 60, 140));
                 l.fillRoundRect(cx - 70 + dx, cy - 90 + dy, 140, 190, 40, rgb(120, 240, 190));
                 l.fillRoundRect(cx - 50 + dx, cy - 150 + dy, 100, 40, 14, pal::kGold);
                 l.fillRoundRect(cx - 60 + dx, cy + 110 + dy, 120, 36, 14, pal::kGold);
               });
  // The remainder makes the bubbles zigzag as they rise, at -35, 2, -31, 6, -27 and 10 from the
  // middle. The pattern is fixed, so the picture comes out the same each time, and the bubbles
  // stay inside the glass, which is 70 wide on either side.
  for (int i = 0; i < 6; ++i)
    c.strokeCircle(cx - 35 + (i * 37) % 70, cy + 60 - i * 26, 8 + (i % 3) * 4, 3, kWhite, 0.85);
  art::paintOutlinedText(c, w / 2, h * 0.78, "GLIMMERBOG", 92, pal::kText, pal::kInk, 8);
  art::paintOutlinedText(c, w / 2, h * 0.9, "STUDIO", 44, pal::kTextDim, pal::kInk, 5);
}

void paintPartner(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::paintGlow(c, w / 2, h * 0.42, 210, pal::kOrange, 0.45);
  // A fern leaf curling round a kettle: our friends' mark.
  const double cx = w / 2, cy = h * 0.4;
  art::layered(c, cx - 150, cy - 130, cx + 150, cy + 130, 260, art::Look{},
               [&](Canvas& l, double dx, double dy) {
                 l.fillEllipse(cx + dx, cy + 20 + dy, 110, 90, pal::kOrange);
                 l.fillRoundRect(cx - 40 + dx, cy - 100 + dy, 80, 30, 12, art::darken(pal::kOrange, 0.25));
                 l.fillPolygon({cx + 100 + dx, cy + dy, cx + 160 + dx, cy - 50 + dy, cx + 170 + dx,
                                cy - 35 + dy, cx + 110 + dx, cy + 40 + dy},
                               art::darken(pal::kOrange, 0.15));
               });
  // The fern: a curling stem with leaflets either side.
  std::vector<double> stem;
  for (int i = 0; i <= 20; ++i) {
    // The angle sweeps 3.2 radians while the radius shrinks from 70 to 32, which curls the stem
    // inwards.
    const double t = i / 20.0, a = -2.4 + t * 3.2, rr = 70 - t * 38;
    stem.push_back(cx - 10 + std::cos(a) * rr);
    stem.push_back(cy + 30 + std::sin(a) * rr);
  }
  c.strokePolygon(stem, 5, art::darken(pal::kGreen, 0.35), 1, false);
  // Each leaflet pair takes its direction from the points before and after it, so the loop has to
  // leave out both ends. Stem holds 42 numbers: i = 19 reads up to index 41, and i = 20 would read
  // past the end.
  for (int i = 1; i < 20; i += 2) {
    const double sx = stem[i * 2], sy = stem[i * 2 + 1];
    const double dx = stem[i * 2 + 2] - stem[i * 2 - 2], dy = stem[i * 2 + 3] - stem[i * 2 - 1];
    // Leaflets shrink from 15.5 at the start of the stem to 6.5 near its tip. Each centre lies one
    // size away from the stem, 60 degrees to either side of its direction, so the leaflet grows
    // out from the stem.
    const double ang = std::atan2(dy, dx) * 180 / kPi, size = 16 - i * 0.5;
    for (double side : {-60.0, 60.0})
      c.fillPolygon(
          art::ellipsePoints(sx + std::cos((ang + side) * kPi / 180) * size,
                             sy + std::sin((ang + side) * kPi / 180) * size, size, size * 0.4, -(ang + side)),
          pal::kGreen);
  }
  art::paintOutlinedText(c, w / 2, h * 0.78, "FERNKETTLE", 88, pal::kText, pal::kInk, 8);
  art::paintOutlinedText(c, w / 2, h * 0.9, "FRIENDS", 44, pal::kTextDim, pal::kInk, 5);
}

// ---- sounds ----

Pcm talkSound() {
  // Two quick vowel-ish chirps.
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Triangle;
  t.freq = 520;
  t.freqEnd = 760;
  t.held = 0.06;
  t.env = {0.004, 0.03, 0.6, 0.04};
  t.gain = 0.5;
  t.vibratoHz = 28;
  t.vibratoDepth = 0.8;
  synth::add(b, t, 0);
  // The tone is reused, so the second chirp keeps the wave, envelope and vibrato of the first and
  // changes just its pitch, falling where the first one rose.
  t.freq = 700;
  t.freqEnd = 480;
  synth::add(b, t, 0.085);
  // Scaled after both chirps are mixed, so they keep their balance and any overlap counts towards
  // the peak.
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

synth::Song titleSong() {
  synth::Song s;
  s.bpm = 112;
  // Each bar string below has 16 steps, in the drums one character per step, so the tracks stay in
  // line. The lists hold four or two patterns, numbers that divide the eight bars evenly; keep
  // both rules when editing.
  s.bars = 8;
  synth::Track lead{synth::Instrument::lead(), {}};
  lead.inst.gain = 0.22;
  lead.bars = {"E5 . G5 . A5 - G5 . E5 . D5 . C5 - - .", "D5 . E5 . G5 - E5 . D5 . C5 . A4 - - .",
               "E5 . G5 . A5 - C6 . B5 . A5 . G5 - - .", "A5 . G5 . E5 . D5 . C5 - - - - - . ."};
  synth::Track bass{synth::Instrument::bass(), {}};
  bass.inst.gain = 0.32;
  bass.bars = {"C3 . . C3 . . G2 . A2 . . A2 . . G2 .", "F2 . . F2 . . C3 . G2 . . G2 . . B2 ."};
  synth::Track pad{synth::Instrument::pad(), {}};
  pad.inst.gain = 0.1;
  pad.bars = {"C4+E4+G4 - - - - - - - A3+C4+E4 - - - - - - -",
              "F3+A3+C4 - - - - - - - G3+B3+D4 - - - - - - -"};
  synth::Track pluck{synth::Instrument::pluck(), {}};
  pluck.inst.gain = 0.12;
  pluck.bars = {"C5 G5 E5 G5 C5 G5 E5 G5 A4 E5 C5 E5 A4 E5 C5 E5",
                "F4 C5 A4 C5 F4 C5 A4 C5 G4 D5 B4 D5 G4 D5 B4 D5"};
  s.tracks = {lead, bass, pad, pluck};
  s.drums = {"k.h.s.h.k.h.s.hh", "k.h.s.h.k.k.s.h.", "k.h.s.h.k.h.s.hh", "k.h.s.hkk.hos.cc"};
  s.drumGain = 0.35;
  return s;
}

synth::Song hiddenSong() {
  // A lazy swing for those who keep knocking.
  synth::Song s;
  s.bpm = 96;
  // The same layout as titleSong: 16 steps to a bar string, with lists of four, two and one
  // patterns that fit evenly into eight bars.
  s.bars = 8;
  synth::Track bell{synth::Instrument::bell(), {}};
  bell.inst.gain = 0.2;
  bell.bars = {"A5 . . E5 . . G5 . F#5 . . D5 . . E5 .", "C#5 . . A4 . . B4 . C#5 . . E5 . . - .",
               "A5 . . E5 . . G5 . F#5 . . A5 . . B5 .", "A5 . E5 . C#5 . B4 . A4 - - - - - . ."};
  synth::Track bass{synth::Instrument::bass(), {}};
  bass.inst.gain = 0.34;
  bass.bars = {"A2 . . . E3 . . . D3 . . . E3 . . .", "F#2 . . . C#3 . . . D3 . . . E3 . G#2 ."};
  synth::Track pad{synth::Instrument::pad(), {}};
  pad.inst.gain = 0.09;
  pad.bars = {"A3+C#4+E4 - - - - - - - D4+F#4+A4 - - - - - - -"};
  s.tracks = {bell, bass, pad};
  s.drums = {"k..hs.h.k.hhs.h.", "k..hs.h.kk.hs.hc"};
  s.drumGain = 0.3;
  return s;
}

}  // namespace

void registerFrontArt() {
  // A local static is initialised once, so whichever call comes first does the work and later
  // calls do nothing.
  static const bool done = [] {
    // The splash pictures have a texture group of their own, so they can be on screen while the
    // title's group is still loading.
    const char* splash = "TxGrp_Splash";
    const char* title = "TxGrp_Title";
    defineSprite(centred(spr::kSplashStudio, 900, 560, 1, splash), paintStudio);
    defineSprite(centred(spr::kSplashPartner, 900, 560, 1, splash), paintPartner);

    defineSprite(centred(spr::kTitleBG, 1920, 1080, 1, title), paintTitleBG);
    defineSprite(centred(spr::kTitlePipesL, 480, 1080, 1, title),
                 [](Canvas& c, int) { paintPipes(c, true); });
    defineSprite(centred(spr::kTitlePipesR, 480, 1080, 1, title),
                 [](Canvas& c, int) { paintPipes(c, false); });
    defineSprite(centred(spr::kTitleBubble, 32, 32, 1, title), paintBubble);
    defineSprite(button(spr::kPlayBtn, 330, 160, 6, title), paintPlayButton);
    // Narrower than play, so it keeps clear of the tutorial button beside it.
    defineSprite(button(spr::kLoadGameBtn, 300, 160, 6, title), paintContinueButton);
    defineSprite(button(spr::kDelAutoSaveBtn, kDelSize, kDelSize, 3, title, 8), paintDelAutoSave);
    // The margin of 22 is the 14-pixel inset plus the face's own 8, so the press area stays on the
    // small face and leaves out the ring.
    defineSprite(button(spr::kDelAutoSaveHeld, kDelHeldSize, kDelHeldSize, kDelHeldFrames, title, 22),
                 paintDelAutoSaveHeld);
    // The tutorial button stands higher than its neighbours; its face is drawn lower in the
    // picture so the three buttons line up.
    SpriteDef tut = button(spr::kTutBtn, 180, 130, 3, title);
    // The middle of the 130-high picture would be 65. An origin of 43 draws the face 22 pixels
    // lower, and the grey version below needs the same origin so that the two match.
    tut.yorigin = kTutFaceDrop;
    defineSprite(tut, [](Canvas& c, int f) { paintMenuButton(c, f, pal::kBlue); });
    SpriteDef tutGrey = button(spr::kTutBtnGrey, 180, 130, 3, title);
    tutGrey.yorigin = kTutFaceDrop;
    defineSprite(tutGrey, paintGreyTutButton);
    // Inside the button's right end and up on its top edge: Play and Continue begin just
    // beyond that end, and the label lies below.
    defineSprite(lockBadge(spr::kTutLock, 24, -50, title), paintLock);
    defineSprite(button(spr::kWarehouseBtn, 230, 130, 3, title),
                 [](Canvas& c, int f) { paintMenuButton(c, f, pal::kOrange); });
    // Measured from the middle of the 230 by 130 button picture, the face ends 101 to the right
    // and 51 above, so this offset centres the badge on the corner.
    defineSprite(lockBadge(spr::kWarehouseLock, 100, -52, title), paintLock);
    defineSprite(button(spr::kOptionsBtn, 300, 100, 3, title), paintOptions);
    defineSprite(button(spr::kCreditsBtn, 190, 100, 3, title), paintCredits);
    defineSprite(button(spr::kCommunityBtn, 100, 100, 3, title, 10),
                 [](Canvas& c, int f) { paintLinkButton(c, f, false); });
    defineSprite(button(spr::kWikiBtn, 100, 100, 3, title, 10),
                 [](Canvas& c, int f) { paintLinkButton(c, f, true); });
    SpriteDef tube = centred(spr::kGlorpTube, kTubeW, kTubeH, 1, title);
    tube.yorigin = 300;
    defineSprite(tube, paintTube);
    SpriteDef flush = centred(spr::kGlorpFlush, kTubeW, kTubeH, kFlushFrames, title);
    // The tube and the flush share size and origin, so a flush created at a tube's position covers
    // it exactly. The origin is also where the flush's ball starts, at (150, 300).
    flush.yorigin = 300;
    defineSprite(flush, paintFlush);
    SpriteDef glorp = centred(spr::kTitleGlorp, 160, 160, 6, title);
    // The six frames are poses to be picked by index, not an animation, so the sprite must not
    // advance by itself. Frame 3 blinks, frame 5 grins and the others show the same smile.
    glorp.speed = 0;
    glorp.mask = MaskKind::Circle;
    // The mask runs from 18 to 142, which is 80 plus or minus 62: exactly the ball as painted,
    // without the empty corners of the picture.
    glorp.maskLeft = glorp.maskTop = 18;
    glorp.maskRight = glorp.maskBottom = 142;
    defineSprite(glorp,
                 [](Canvas& c, int f) { paintGlorpFace(c, 80, 80, 62, f == 5 ? 1 : 0, f == 3 ? 1 : 0); });
    defineSprite(centred(spr::kNewFeature, 140, 76, 1, title), paintNewMarker);

    synth::defineSound(snd::kGlorpTalk, AudioGroup::Sfx, talkSound);
    synth::defineTheme(snd::kTitleTheme, titleSong());
    synth::defineTheme(snd::kHiddenSong, hiddenSong());
    return true;
  }();
  (void)done;
}

// Exists for its initialiser, which registers the art during static initialisation. The comma
// expression supplies the value, and the attribute stops a warning about a constant that is not
// read.
[[maybe_unused]] const bool kFrontArtRegistered = (registerFrontArt(), true);

}  // namespace glorp
