// The challenge screen: eleven pages, the ten challenges and last the trials, one at a
// time, with the page arrows, the frame that tells what is beaten and the go button that
// turns the waiting run controller into a challenge or trials run.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

inline constexpr int kChallengePages = 11;
inline constexpr int kTrialsId = 10;  // the challenge id of the trials page

class ChallengesMGMT : public Entity {
  GLORP_ENTITY(ChallengesMGMT, Entity)
 public:
  double ChallengePage = 0;
  std::vector<double> ChallengeOrder;
  std::vector<std::string> ChallengeID, ChallengeDesc;  // by challenge id 0..10
  std::vector<double> ChallengeTN, ChallengeTN_UP;      // sprite numbers, entries 0..14
  double GlorpTrialsPage = 0, GlorpTrialsMaxLevel = 4;

  void onCreate() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // The challenge id on show, 0..10.
  int shownId() const;
  bool onTrialsPage() const { return shownId() == kTrialsId; }
  // Rebuilds the trials' name and description for the level shown.
  void buildTrialsEntry();

 private:
  void drawChallenge(int id);
  void drawTrials();
  void drawLine(double y, const std::string& label);
};

ChallengesMGMT* challengesMGMT();

// The refresh after a page turn: the frame's look, and the trials' arrows and panel made
// or removed.
void ChallengesPageArrow();
// The frame's look for what is on show: ch_art::ScreenLook.
int challengeScreenLook();

// The frame round the page.
class CHScreen : public Entity {
  GLORP_ENTITY(CHScreen, Entity)
 public:
  enum Timer : int { kFirstLook = 0 };
  void onCreate() override;
  void onTimer(int n) override;
};

// The backdrop's glow, over the tile.
class ChallengesBG : public Entity {
  GLORP_ENTITY(ChallengesBG, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// The tiled background; gold once everything is beaten.
class ChallengesBGTile : public Entity {
  GLORP_ENTITY(ChallengesBGTile, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // Frames of drift so far; it stands still while background animation is off.
  long DriftFrames = 0;
};

class ChallengesTxt : public Entity {
  GLORP_ENTITY(ChallengesTxt, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// The page arrows act on the release, with no fade running.
class CHPageArrow : public Interactable {
  GLORP_ENTITY(CHPageArrow, Interactable)
 public:
  void onStep() override;

 protected:
  virtual int direction() const { return 1; }
};

class CHPageBack : public CHPageArrow {
  GLORP_ENTITY(CHPageBack, CHPageArrow)
 public:
  void onCreate() override;

 protected:
  int direction() const override { return -1; }
};

class ChPageNext : public CHPageArrow {
  GLORP_ENTITY(ChPageNext, CHPageArrow)
 public:
  void onCreate() override;
};

// Go: kStart a frame after the release, then kGo behind the 20-frame fade.
class CHGoBtn : public Interactable {
  GLORP_ENTITY(CHGoBtn, Interactable)
 public:
  static constexpr int kFadeFrames = 20;
  static constexpr int kLockedLevelMsg = 12;
  enum Timer : int { kStart = 0, kGo = 1 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  // Open on a challenge page, and on the trials page for an open level of open trials.
  static bool open();

 private:
  void startRun();
};

}  // namespace glorp
