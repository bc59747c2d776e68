// The challenge-won panel: a won challenge or trial level is recorded (and saved at once),
// the panel grows in over the board with the win music and fireworks, shows the
// challenge's name and thumbnail with its description on hover, and its accept button
// hands over to the win screen in its challenge form.
#pragma once

#include <string>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

class GAME;
class LvlMGMT;

// Where the panel stands: the middle of the board.
inline constexpr double kBCPanelX = 945, kBCPanelY = 706;
// What a won challenge or trial level pays in a classic run.
inline constexpr int kChallengeWinStars = 10;
// The contents, from the panel's centre.
inline constexpr double kBCTitleDY = -222, kBCRuleDY = -168, kBCNameDY = -132, kBCThumbDY = 20, kBCAcceptDY = 206;

class BeatChallengeMGMT : public Entity {
  GLORP_ENTITY(BeatChallengeMGMT, Entity)
 public:
  double BCScale = 0, BCBoxAlp = 0, BCAlp = 0;
  double StartedBCSeq = 0;
  double BCState = 0;  // 1 once accepted
  double BeatChHS = 0;  // this win raised the stored best
  double BCStarsBanked = 0;  // stars paid when the panel showed; the accept shows them flying in
  double DrawDescX = -1, DrawDescY = -1;
  std::string DrawDesc, DrawName;
  double FireworksCount = 3;
  double EndBCDelay = 5;

  enum Timer : int { kContents = 0, kFireworks = 3 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;

 private:
  void burst();
};

// The thumbnail on the panel; hovered, it sets the panel's tooltip.
class BC_ChallengeDesc : public Interactable {
  GLORP_ENTITY(BC_ChallengeDesc, Interactable)
 public:
  void onStep() override;
  void onDraw() override;
  void onPointerEnter() override;
};

class BCAcceptBtn : public Interactable {
  GLORP_ENTITY(BCAcceptBtn, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

 private:
  void accept(BeatChallengeMGMT& mgr);
};

// Records the run's win in the lasting progress: for challenge m its beaten flag, one win
// and a beaten best; for a trials run the same for its level alone. True when the best
// score was raised.
bool RecordChallengeWin(GAME& g, const LvlMGMT& l);

}  // namespace glorp
