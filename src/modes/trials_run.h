// A trials run: the manager that knows which round strikes which tier, the penalties of the
// tiers, the panel beside the board and the two banners that announce a tier and its blow.
#pragma once

#include <array>
#include <vector>

#include "platform/entity.h"

namespace glorp {

inline constexpr int kTrialTiers = 5;
inline constexpr int kTrialLastRound = 81;  // the tier table covers rounds 1..81

// One per trials run, on "GAME". It only holds state; the round flow drives it.
class GlorpTrialsMGMT : public Entity {
  GLORP_ENTITY(GlorpTrialsMGMT, Entity)
 public:
  double GX_CurrentTier = 1;                  // the next tier, 6 once all have struck
  std::array<double, kTrialTiers> GX_TStatus{};  // 0 waiting, 1 struck
  std::array<double, kTrialTiers> GX_TRound{};   // the round of each tier
  std::vector<double> GX_PassTierTimeline;    // by round 0..81: the tier that strikes on entering it
  std::vector<double> GX_TierFaceBossBool;    // by tier - 1: 1 on the level's boss tier
  std::vector<double> GX_StoreLetter;         // by tier - 1: the letter's picture

  void onCreate() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

  void FillGXPassTierTimeline();
  // The tier due on entering round r, 0 for none (and outside 1..81).
  int tierOfRound(double r) const;
};

// The panel beside the board: five letters, the next one pulsing, and the next tier's text.
class GlorpTrialsDisplay_InGame : public Entity {
  GLORP_ENTITY(GlorpTrialsDisplay_InGame, Entity)
 public:
  double GXLetterFlashTime = 0, GXLetterFlashSine = 1;
  std::vector<double> GXInGameLetterX = std::vector<double>(kTrialTiers, 0);
  double GXInGameLetterY = 0;

  void onCreate() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // The letter places for the panel where it stands; the tier bursts read them too.
  void placeLetters();
};

// Stays up through the round before a tier.
class GXIncomingNotif : public Entity {
  GLORP_ENTITY(GXIncomingNotif, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// Shakes for 100 frames as a tier strikes.
class GXTrialActivateNotif : public Entity {
  GLORP_ENTITY(GXTrialActivateNotif, Entity)
 public:
  enum Timer : int { kGone = 0, kJitter = 1 };
  static constexpr int kLife = 100, kJitterEvery = 4;
  double GXTrialActivateXOffset = 0, GXTrialActivateYOffset = 0;

  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  void shake();
};

GlorpTrialsMGMT* trialsMgmt();

// Makes a tier strike: the count always moves on; tiers 1..5 are marked, their penalty
// applied and their letter burst.
void PassGlorpTrialTier(double tier);
// The penalty of trial level `level` (0..4) at tier 1..5, then the activated banner and the
// autosave. False for a boss tier, whose blow is its round's event, and for an evil item
// that could not be placed.
bool GlorpTrialTierEffect(double level, double tier);
// Between rounds, once the restocks have played out: the tier of the round just entered
// strikes, and the next round's tier is announced.
void GlorpTrialsBetweenRounds();
void GlorpTrialIncomingNotif();
void GlorpTrialActivateNotif();

// Screens narrower than 16:9 lay the trials pieces out smaller and further left.
bool trialsNarrowLayout();
// How far right a wider screen moves them, with the pause button.
double trialsWideShift();

}  // namespace glorp
