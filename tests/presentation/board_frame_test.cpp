// The board's panel, the frame round it and the win overlay laid over both: one size and
// outline, on the ordinary board and on the hunter's raised one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/peg.h"
#include "core/game.h"
#include "modes/board_run.h"
#include "modes/sv_hunter.h"
#include "platform/canvas.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/game_win.h"
#include "presentation/hud.h"
#include "support/harness.h"
#include "support/pictures.h"

namespace glorp::test {
namespace {

// Where a recorded sprite's picture lies on the board.
Box pictureBox(const DrawRecord& d) {
  const SpriteDef& s = Sprites::def(d.sprite);
  const double left = d.x - s.xorigin * d.xscale, top = d.y - s.yorigin * d.yscale;
  return {left, top, left + s.width * d.xscale, top + s.height * d.yscale};
}

// The one picture drawn last frame whose name starts with `prefix`.
const DrawRecord* drawnStartingWith(const Harness& h, std::string_view prefix) {
  const DrawRecord* found = nullptr;
  int n = 0;
  for (const DrawRecord& d : h.draws())
    if (d.kind == DrawRecord::Kind::Sprite && d.name.starts_with(prefix)) {
      found = &d;
      ++n;
    }
  return n == 1 ? found : nullptr;
}

// The top of the field's ceiling: the only wall above the field's top rows.
double ceilingTop() {
  double top = 1e9;
  for (Entity* w : rt().all(ParWall::classInfo()))
    if (w->y < 400) top = std::min(top, rt().bbox(*w).top);
  return top;
}

struct Raised {
  int supervisor;
  double raise;
};
constexpr Raised kBoards[] = {{1, 0}, {6, kHunterRaise}};

// A run under `supervisor` whose board is ready for its first shot.
std::unique_ptr<Harness> settledBoard(int supervisor) {
  auto h = landedRun({.room = "Roo_Main", .seed = 7, .bootFirst = true, .supervisor = supervisor});
  EXPECT_TRUE(h->stepUntil(readyToShoot, 900));
  h->step();
  return h;
}

// The panel and the frame, idle and lit for a shot, reach up with the raised ceiling and end
// where they always end; the panel's box, where the play area and the win overlay start, is
// its picture.
TEST(BoardFrame, ThePanelAndTheFrameReachUpToTheCeilingIdleAndLit) {
  Box plainPanel{}, plainFrame{};
  double plainCeiling = 0;
  for (const Raised& b : kBoards) {
    SCOPED_TRACE(testing::Message() << "supervisor " << b.supervisor);
    auto h = settledBoard(b.supervisor);
    const DrawRecord* panel = drawnStartingWith(*h, "spr_PlaySpace");
    const DrawRecord* idle = drawnStartingWith(*h, "spr_GameFrame");
    ASSERT_TRUE(panel && idle);
    const Box p = pictureBox(*panel), f = pictureBox(*idle);
    const std::string panelName = panel->name, idleName = idle->name;  // the records go with the frame
    EXPECT_EQ(Sprites::def(rt().first<GameFrame>()->sprite).name, "spr_GameFrameIdle");
    const Box box = rt().bbox(*rt().first<PlaySpace>());
    EXPECT_DOUBLE_EQ(box.top, p.top);
    EXPECT_DOUBLE_EQ(box.bottom, p.bottom);
    EXPECT_DOUBLE_EQ(PlaySpaceTop(), p.top);

    h->aimAndLaunch(960, 900);
    ASSERT_TRUE(h->stepUntil([] { return GameMode != 0; }, 60));
    h->step();
    const DrawRecord* lit = drawnStartingWith(*h, "spr_GameFrame");
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(Sprites::def(rt().first<GameFrame>()->sprite).name, "spr_GameFrameActive");
    EXPECT_NE(lit->name, idleName) << "the lit look is drawn while the shot runs";
    const Box l = pictureBox(*lit);

    if (b.raise == 0) {
      plainPanel = p;
      plainFrame = f;
      plainCeiling = ceilingTop();
      EXPECT_EQ(panelName, "spr_PlaySpace");
      EXPECT_EQ(idleName, "spr_GameFrameIdle");
      EXPECT_EQ(lit->name, "spr_GameFrameActive");
    }
    ASSERT_DOUBLE_EQ(ceilingTop(), plainCeiling - b.raise);
    for (const Box& got : {p, f, l}) {
      EXPECT_DOUBLE_EQ(got.top, plainPanel.top - b.raise);
      EXPECT_DOUBLE_EQ(got.bottom, plainPanel.bottom);
      EXPECT_DOUBLE_EQ(got.left, plainPanel.left);
      EXPECT_DOUBLE_EQ(got.right, plainPanel.right);
    }
    EXPECT_DOUBLE_EQ(plainFrame.top, plainPanel.top);
  }
}

// The win overlay lies over the panel's whole picture, on the raised board too.
TEST(BoardFrame, TheWinOverlayCoversThePanelsPicture) {
  for (const Raised& b : kBoards) {
    SCOPED_TRACE(testing::Message() << "supervisor " << b.supervisor);
    auto h = settledBoard(b.supervisor);
    rt().create<GameWinDraw>(0, 0, "GAME");
    h->step();
    const DrawRecord* panel = drawnStartingWith(*h, "spr_PlaySpace");
    const DrawRecord* over = drawnStartingWith(*h, "spr_WinPlayspace");
    ASSERT_TRUE(panel && over);
    EXPECT_EQ(over->frame, 1);
    const Box p = pictureBox(*panel), o = pictureBox(*over);
    EXPECT_DOUBLE_EQ(o.left, p.left);
    EXPECT_DOUBLE_EQ(o.top, p.top);
    EXPECT_DOUBLE_EQ(o.right, p.right);
    EXPECT_DOUBLE_EQ(o.bottom, p.bottom);
  }
}

// Nothing of the panel shows past the overlay's edges and nothing of the overlay sticks out
// past the panel's rounded top corners; at the bottom, where the kill zone's strip squares
// the board off, the overlay is square too.
TEST(BoardFrame, TheWinOverlayHasThePanelsOutline) {
  auto h = settledBoard(6);
  const struct {
    SpriteId panel, over;
  } pairs[] = {{Sprites::find("spr_PlaySpace"), end_art::sprites().winPlayspace},
               {Sprites::find("spr_PlaySpaceRaised"), end_art::sprites().winPlayspaceRaised}};
  for (const auto& pair : pairs) {
    ASSERT_NE(pair.panel, kNoSprite);
    SCOPED_TRACE(Sprites::def(pair.panel).name);
    const Canvas panel = painted(pair.panel, 0), over = painted(pair.over, 1);
    ASSERT_EQ(panel.width(), over.width());
    ASSERT_EQ(panel.height(), over.height());
    int pokes = 0, peeks = 0, bottomGaps = 0;
    for (int y = 0; y < over.height(); ++y)
      for (int x = 0; x < over.width(); ++x) {
        const bool o = over.alphaAt(x, y) > 0.5, p = panel.alphaAt(x, y) > 0.5;
        if (y < over.height() / 2) {
          pokes += o && !p;
          peeks += p && !o;
        } else {
          bottomGaps += !o;
        }
      }
    EXPECT_EQ(pokes, 0) << "overlay past the panel's rounded corners";
    EXPECT_EQ(peeks, 0) << "panel showing past the overlay";
    EXPECT_EQ(bottomGaps, 0);
    EXPECT_LT(over.alphaAt(0, 0), 0.5) << "the corners are rounded";
  }
}

}  // namespace
}  // namespace glorp::test
