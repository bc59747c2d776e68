// The trials page of the challenge screen: the level selector, the panel with the five
// tier texts of the level shown, and the rules that open each level.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

inline constexpr int kTierCount = 5;
inline constexpr int kLockedGrey = 8421504;  // a locked level's tint

// The level shown by the screen is open: level 1 always, each other once the one below it
// is beaten. Only meaningful while the challenge screen stands.
bool ReturnGlorpTrialLevelUnlocked();
// The level the screen opens on, as a page 0..4: after the highest of levels 1..4 beaten,
// and back to the first once level 5 is beaten.
int openingTrialsPage();
// The tint of the level shown: its colour when open, grey when locked.
int shownLevelTint();
// Refreshes what follows the level shown, after the level arrows changed it.
void GlorpTrialsArrow();

// The 25 tier texts, index 5 x level + tier, built once as the room starts.
class GlorpTrialsMenuMGMT : public Entity {
  GLORP_ENTITY(GlorpTrialsMenuMGMT, Entity)
 public:
  std::vector<std::string> GlorpTrialsDesc;
  void onCreate() override;
  void reflect(FieldVisitor& v) override;
};

GlorpTrialsMenuMGMT* trialsTexts();

// The level arrows act on the press, with no fade running; each wraps round the five.
class GlorpTrialsArrowBtn : public Interactable {
  GLORP_ENTITY(GlorpTrialsArrowBtn, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

 protected:
  virtual int direction() const { return 1; }
  virtual double pitch() const { return 0.8; }
};

class GlorpTrialsArrowBack : public GlorpTrialsArrowBtn {
  GLORP_ENTITY(GlorpTrialsArrowBack, GlorpTrialsArrowBtn)

 protected:
  int direction() const override { return -1; }
  double pitch() const override { return 1.3; }
};

class GlorpTrialsArrowNext : public GlorpTrialsArrowBtn {
  GLORP_ENTITY(GlorpTrialsArrowNext, GlorpTrialsArrowBtn)
};

// The trials panel: heading, level number and a row per tier.
class GlorpTrialsDisplay_OutGame : public Entity {
  GLORP_ENTITY(GlorpTrialsDisplay_OutGame, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// Where the panel and the arrows stand, by the screen's shape.
struct TrialsLayout {
  double panelX, panelY, xscale, yscale;
  double rowStep, wrap, lineSep;
  double arrowY, backDx, nextDx, arrowScale;
};
TrialsLayout trialsLayout();

}  // namespace glorp
