// Draws one known scene (painted sprites, text in three fonts, a rich-text box, shapes)
// either offscreen into a PNG or in a window, so both pictures can be compared.
//
//   scene-check --out scene.png                 offscreen, software renderer
//   scene-check --window [--frames N] [--out w.png]   in a window; N frames, then quit
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/sdl/sdl_window.h"

using namespace glorp;

namespace {

// Paints a small set of sprites from code and draws one fixed picture with them, through either a
// software renderer or an SDL window. makeSprites registers the sprites, builds the digit font and
// returns the ids in this struct, and drawScene reads them for each frame. main calls makeSprites
// once per run, after the Gfx exists and before the first drawScene. Both modes share these two
// functions, so differences between the pictures come from the backend and not from the scene.
struct Scene {
  SpriteId ball, peg, coin, digits;
  int digitFont;
};

// The order matters: the digit font needs the id that Sprites::add returns, and loadGroup comes
// last so that all four sprites are already registered under "scene". A sprite added here needs
// that same group name to be loaded with them.
Scene makeSprites(Gfx& g) {
  Scene s{};
  SpriteDef ball;
  ball.name = "scene_ball";
  ball.width = ball.height = 96;
  ball.xorigin = ball.yorigin = 48;
  ball.group = "scene";
  ball.paint = [](Canvas& c, int) {
    // Radius 40 around the centre of a 96-pixel sprite leaves 8 pixels free on each side, room for
    // the outline and shadow that are applied after the body is painted.
    c.fillCircleRadial(48, 48, 40, rgb(140, 255, 170), rgb(30, 170, 80));
    c.fillEllipse(36, 32, 12, 8, kWhite, 0.6);
    c.outlineSilhouette(4, rgb(20, 30, 40));
    c.dropShadow(4, 6, 4, 0.4);
  };
  s.ball = Sprites::add(ball);

  SpriteDef peg;
  peg.name = "scene_peg";
  peg.width = peg.height = 64;
  peg.xorigin = peg.yorigin = 32;
  peg.frames = 3;
  peg.group = "scene";
  peg.paint = [](Canvas& c, int f) {
    // One colour per frame, indexed without wrapping, so this list must have at least as many
    // entries as peg.frames.
    int cols[] = {rgb(255, 90, 90), rgb(90, 160, 255), rgb(255, 210, 60)};
    c.fillCircle(32, 32, 26, cols[f]);
    c.strokeCircle(32, 32, 26, 4, rgb(30, 30, 40));
    c.fillCircle(24, 22, 7, kWhite, 0.5);
  };
  s.peg = Sprites::add(peg);

  SpriteDef coin;
  coin.name = "scene_coin";
  coin.width = coin.height = 32;
  coin.group = "scene";
  coin.paint = [](Canvas& c, int) {
    c.fillCircleRadial(16, 16, 14, rgb(255, 240, 140), rgb(230, 160, 20));
    c.strokeCircle(16, 16, 14, 2, rgb(120, 70, 0));
  };
  s.coin = Sprites::add(coin);

  SpriteDef digits;
  digits.name = "scene_digits";
  digits.width = 28;
  digits.height = 40;
  digits.frames = 10;
  digits.group = "scene";
  // Seven-segment digits: plain to draw, always legible.
  digits.paint = [](Canvas& c, int f) {
    static const int seg[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Each bit of the mask switches one bar on. A mask with just bits 2 and 4 set draws the two
    // bars at x 21, upper and lower.
    int m = seg[f % 10];
    int col = rgb(255, 230, 80);
    if (m & 1) c.fillRect(5, 2, 18, 5, col);
    if (m & 2) c.fillRect(21, 5, 5, 15, col);
    if (m & 4) c.fillRect(21, 21, 5, 15, col);
    if (m & 8) c.fillRect(5, 34, 18, 5, col);
    if (m & 16) c.fillRect(2, 21, 5, 15, col);
    if (m & 32) c.fillRect(2, 5, 5, 15, col);
    if (m & 64) c.fillRect(5, 18, 18, 5, col);
  };
  s.digits = Sprites::add(digits);
  s.digitFont = g.makeDigitFont(s.digits);
  g.loadGroup("scene");
  return s;
}

void drawScene(Gfx& g, const Scene& s) {
  g.setClearColour(rgb(24, 20, 40));
  g.beginFrame(0, 0, 1920, 1080);
  // Board backdrop with a gradient and a frame.
  g.rectColour(360, 120, 1560, 1000, rgb(40, 36, 80), rgb(40, 36, 80), rgb(20, 60, 90), rgb(20, 60, 90));
  g.setColour(rgb(255, 255, 255));
  g.setAlpha(0.4);
  g.rect(360, 120, 1560, 1000, true);
  g.setAlpha(1);
  // Frames run diagonally through the three colours: the last peg, i = 4 and j = 4, uses frame 8 %
  // 3 = 2 at (1165, 986).
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      g.spriteExt(s.peg, (i + j) % 3, 725 + 110 * i, 546 + 110 * j, 1, 1, 0, kWhite, 1);
  g.spriteExt(s.ball, 0, 960, 330, 1, 1, 0, kWhite, 1);
  // The negative x scale mirrors the ball, which shows in its off-centre highlight; this one call
  // also covers scaling, rotation, tint and alpha.
  g.spriteExt(s.ball, 0, 1300, 330, -0.75, 0.75, 30, rgb(255, 180, 180), 0.8);
  g.lineColour(960, 330, 1190, 520, 6, rgb(255, 255, 255), rgb(255, 80, 200));
  g.setColour(rgb(255, 200, 0));
  g.circle(500, 300, 50, true);
  g.triangle(440, 800, 560, 800, 500, 700);
  g.setColour(rgb(80, 220, 255));
  g.ellipse(420, 850, 580, 930);
  g.polygon({600, 200, 700, 160, 760, 260, 680, 320, 620, 290});

  // Text in three fonts, with an outline drawn the game's way.
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setFont(0);
  const int off[8][2] = {{1, 1}, {-1, -1}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {1, -1}};
  g.setColour(kBlack);
  // Eight black copies, each shifted by 2 pixels, form the outline. The coloured text must follow
  // at the unshifted position or they would cover it.
  for (auto& o : off) g.text(960 + o[0] * 2, 80 + o[1] * 2, "Round 12 — Zone 1");
  g.setColour(rgb(255, 255, 102));
  g.text(960, 80, "Round 12 — Zone 1");
  g.setFont(3);
  g.setColour(kWhite);
  g.text(960, 180, "Español: ¡Añade más! · Português: ação · Русский: Привет");
  g.setFont(8);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setColour(rgb(150, 255, 150));
  g.textExt(40, 40, "debug: fps 60\nentities 123\nseed 987654", 24, -1);
  g.setFont(s.digitFont);
  g.text(40, 140, "1234567890");
  g.setFont(1);
  g.setColour(kWhite);
  g.textTransformed(1700, 600, "x2.5", 1.5, 1.5, 20);

  // A tooltip box with rich text.
  g.setFont(12);
  const char* body =
      "[b]Peg Popper[/b][br]Pops [c=#FF6060]every peg[/c] it touches and gives "
      "[c=gold]3[/c][i=scene_coin] per pop. Says \"hello\" [c=cyan]twice[/c].";
  // Measured with the font and the width of 420 that richText uses below, so the box fits the
  // wrapped text. The extra 40 gives 20 pixels above and below: a height of 100 makes a box from
  // 700 to 840 with text from 720 to 820.
  double h = g.richTextHeight(body, 420);
  g.setColour(rgb(10, 10, 20));
  g.setAlpha(0.85);
  g.rect(1440, 700, 1900, 700 + h + 40);
  g.setAlpha(1);
  g.setColour(kWhite);
  g.rect(1440, 700, 1900, 700 + h + 40, true);
  g.richText(1460, 720, body, 420);

  g.beginGuiPass();
  g.setColour(kBlack);
  g.setAlpha(0.3);
  g.rect(0, 1040, 1920, 1080);
  g.setAlpha(1);
  g.setFont(4);
  g.setColour(rgb(255, 255, 204));
  g.setHAlign(HAlign::Right);
  g.setVAlign(VAlign::Bottom);
  g.text(1900, 1070, "seed 42");
  g.endFrame();
}

}  // namespace

// Returns 0 on success, 1 when video cannot start or the offscreen PNG cannot be saved, and 2 for
// bad arguments. An option that lacks its value falls through to the usage message.
int main(int argc, char** argv) {
  bool windowed = false;
  int frames = 120;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--window"))
      windowed = true;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      // Rejects empty text, trailing characters as in "12x", and values out of range. An
      // overflowing number is clamped by strtol to a limit of long, so the range test catches it
      // too, and the cast to int below cannot lose anything.
      if (*argv[i] == '\0' || *end != '\0' || n < 1 || n > 1000000) {
        std::fprintf(stderr, "scene-check: --frames wants a whole number from 1 to 1000000, got '%s'\n",
                     argv[i]);
        return 2;
      }
      frames = static_cast<int>(n);
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
      out = argv[++i];
    else {
      std::fprintf(stderr, "usage: scene-check [--window] [--frames N] [--out file.png]\n");
      return 2;
    }
  }
  if (!windowed) {
    Gfx g(makeSoftwareBackend(1920, 1080));
    Scene s = makeSprites(g);
    drawScene(g, s);
    // Only the offscreen mode has a default file name; in a window, no --out means no picture is
    // written.
    if (out.empty()) out = "scene.png";
    if (!g.savePng(out)) return 1;
    std::printf("wrote %s\n", out.c_str());
    return 0;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    // The inner scope destroys the Gfx and then the window before SDL_Quit runs, including when
    // the loop ends early.
    SdlWindow win;
    Gfx g(makeSdlBackend(win.sdl()));
    win.attach(&g);
    Scene s = makeSprites(g);
    for (int f = 0; f < frames; ++f) {
      SDL_Event e;
      bool quit = false;
      // Empties the whole event queue each pass, so a quit request is seen before the next frame
      // is drawn.
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) quit = true;
      if (quit) break;
      // Requested on the last pass only, f = 119 with the default 120 frames; closing the window
      // earlier leaves no picture.
      if (f == frames - 1 && !out.empty()) win.screenshot(out);
      drawScene(g, s);
    }
  }
  SDL_Quit();
  return status;
}
