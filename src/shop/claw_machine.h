// The claw machine: six capsules behind glass, a paid play steers the claw along the top,
// drops it on a held press, and carries what it grabs to the chute, where a lit hatch
// opens the prize screen. The exit button gives the board back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

// The board's top wall (on "LevelEnt2", depth 100) crosses the top of the machine: the
// signs and the prize's info box, which stand there, draw just in front of it.
inline constexpr double kClawOverFrameDepth = 95;
// The machine's capsules lie just in front of its manager; the lit hatch further on.
inline constexpr double kClawCapsuleDepth = 398;
inline constexpr double kClawHatchDepth = 394;

// Capsule kinds: the machine's tables, the caught kind and the saved run all count so.
enum CapsuleKind : int { kCapEvilKey = 0, kCapCheapKey = 1, kCapMystery = 2, kCapGolden = 3 };
inline constexpr int kCapsuleKinds = 4;

class ParCapsule : public Entity {
  GLORP_ENTITY(ParCapsule, Entity)
 public:
  double CapsuleID = -1;
  void reflect(FieldVisitor& v) override;
};

class Capsule_KeyEvil : public ParCapsule {
  GLORP_ENTITY(Capsule_KeyEvil, ParCapsule)
 public:
  void onCreate() override;
};
class Capsule_KeyCheap : public ParCapsule {
  GLORP_ENTITY(Capsule_KeyCheap, ParCapsule)
 public:
  void onCreate() override;
};
class Capsule_Mystery : public ParCapsule {
  GLORP_ENTITY(Capsule_Mystery, ParCapsule)
 public:
  void onCreate() override;
};
class Capsule_Golden : public ParCapsule {
  GLORP_ENTITY(Capsule_Golden, ParCapsule)
 public:
  void onCreate() override;
};

// Where the six capsules lie and what they are, as the opening draws them.
struct CapsulePlacement {
  int layout = 1;  // 1..3
  int keyPoint = 0;  // 0..3, a front-row point
  std::array<int, 6> kinds{};
  std::array<double, 6> x{}, y{};
};
// Draws a placement from the game's generator (after UpdateSeed): the layout, the key's
// point, then one kind per point in order. `normal` holds the kinds a normal capsule may be.
CapsulePlacement drawCapsulePlacement(const std::vector<double>& normal, const std::vector<double>& key);

class ClawMachineMGMT : public Entity {
  GLORP_ENTITY(ClawMachineMGMT, Entity)
 public:
  enum Timer : int { kFade = 0, kTearDown = 4 };

  double CMAlp = 0;
  double CMFadeMode = 0;
  bool InCMSeq = false;
  double ChosenCapID = -1;
  double GoldenCapCoinMax = 10;
  double MysteryCapOdds1 = 85, MysteryCapOdds2 = 8, MysteryCapOdds3 = 5, MysteryCapOdds4 = 2;
  std::vector<std::string> CapsuleName, CapsuleDesc;
  std::vector<std::string> CapsuleObj;
  std::vector<double> LrgCapSpr, CapThemeCol;
  std::vector<double> NormalCapList, KeyCapList;
  std::vector<double> CapLayoutX, CapLayoutY;
  double CapLayout = 0, CapKeyPoint = -1;
  Id PrizeBackdrop = kNone;  // the prize screen's backdrop while one shows

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

  // The four mystery odds in order.
  std::array<double, 4> mysteryOdds() const {
    return {MysteryCapOdds1, MysteryCapOdds2, MysteryCapOdds3, MysteryCapOdds4};
  }
  // The kind's table entry, or a fallback for a kind outside 0..3.
  std::string nameOf(double kind) const;
  std::string descOf(double kind) const;
  int colourOf(double kind) const;

 private:
  void tearDown();
};

// The machine's claw: aims with the pointer, drops, rises, carries to the chute.
class CMClaw : public Entity {
  GLORP_ENTITY(CMClaw, Entity)
 public:
  static constexpr int kIdle = 0, kAim = 1, kDrop = 2, kRise = 3, kCarry = 4, kRelease = 5, kWaitHatch = 6;
  enum Timer : int { kReleaseWait = 0, kDropLimit = 1 };
  static constexpr double kLeft = 769, kRight = 1137, kTop = 583, kFloor = 773;
  static constexpr double kChuteBottom = 795;

  double ClawState = kIdle;
  Id SelectedCapsule = kNone;
  double ClawDropSpd = 6;
  double ClawReturnSpd = 4;
  bool TellCapsule = false;
  Id TarTellCapsule = kNone;
  double CapTellAlp = 0;
  bool PlayedFunnyNoise = false;
  double framesTouchDown = 0;
  double thresholdFramesToReleaseClaw = 12;
  double clawGameInstruction_mobile_alpha = 0;
  double clawGameInstruction_mobile_alpha_decrement = 0.1;

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;

  // The pointer is in the glass's aim area.
  static bool inAimArea(double px, double py);
  // The first capsule the claw's shape meets moving straight down from where it is, within
  // `reach` pixels; nullptr for none.
  Entity* capsuleBelow(int reach) const;
  // A paid play begins: the claw aims from now on.
  void startAiming();

 private:
  void aim();
  void drop();
  void rise();
  void carry();
  void release();
};

class CMPlayBtn : public Interactable {
  GLORP_ENTITY(CMPlayBtn, Interactable)
 public:
  enum Timer : int { kStart = 0 };
  static constexpr int kTooPoor = 0, kAffordable = 1, kDisabled = 2;
  double CMPlayBtnState = kTooPoor;
  double CMPrice = 6;
  bool Shown = true;

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  // Shows or hides it: a hidden button is neither drawn nor pressed.
  void show(bool on);
};

class CMExitBtn : public Interactable {
  GLORP_ENTITY(CMExitBtn, Interactable)
 public:
  enum Timer : int { kInputDelay = 0 };
  bool CMTickExit = false;
  bool InputAllowed = false;
  bool Shown = true;

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  void show(bool on);
};

class ClawMachine : public Entity {
  GLORP_ENTITY(ClawMachine, Entity)
 public:
  void onCreate() override;
};
class GrabATronTxt : public Entity {
  GLORP_ENTITY(GrabATronTxt, Entity)
 public:
  void onCreate() override;
};
class CMGlass : public Entity {
  GLORP_ENTITY(CMGlass, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};
class CMDropBox : public Entity {
  GLORP_ENTITY(CMDropBox, Entity)
 public:
  static constexpr double kHomeDepth = 399;
  void onCreate() override;
};
class CMPlay2WinSign : public Entity {
  GLORP_ENTITY(CMPlay2WinSign, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// The hatch under the chute: lit while a caught capsule waits in it; its press opens the prize.
class CMOpenMachine : public Interactable {
  GLORP_ENTITY(CMOpenMachine, Interactable)
 public:
  enum Timer : int { kInputDelay = 0, kSparkle = 1 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

class CMArrowIndic : public Entity {
  GLORP_ENTITY(CMArrowIndic, Entity)
 public:
  double CMArrowTime = 0;
  double ArrowOriginX = 0;
  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};

// Plays the coin sound once per coin won, a little apart, higher for bigger wins.
class CoinCapsuleHelper : public Entity {
  GLORP_ENTITY(CoinCapsuleHelper, Entity)
 public:
  enum Timer : int { kNext = 0 };
  double CoinCapSfxNum = 0;
  double CoinCapSfxPitch = 0;
  void onCreate() override { sprite = kNoSprite; }
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Opens the claw machine while the game is not paused; otherwise does nothing.
void GiveClawMachine();
// The open venue's manager, or nullptr.
ClawMachineMGMT* clawMachine();
// The prize screen closed: the play and exit buttons come back and the play button
// recomputes its state.
void showClawButtons();

}  // namespace glorp
