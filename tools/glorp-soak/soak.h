// The soak: the real game run headless for many seeded runs, each fed random but plausible
// input (aiming and launching, pressing what is on screen, jumbling, pausing, keys, typed
// text) chosen by the soak's own generator while the run goes, and watched every frame:
//   - no shot runs past the time the abort button is due without it being offered, and a
//     pressed abort button ends the shot;
//   - the game never sits in a shot with no ball and nothing pending;
//   - the frame loop never throws;
//   - a run left by the pause menu's save and quit at one of its autosaves, at seeded
//     random points, and continued from the title comes back as that record holds it.
// Every run records its input as a glorp-sim script, so a failure replays with glorp-sim.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace glorp {
class World;
}

namespace glorp::soak {

struct RunPlan {
  std::uint64_t seed = 1;       // the game's seed (glorp-sim --seed)
  std::uint64_t inputSeed = 1;  // the soak's own generator, which picks the input
  bool straightIn = false;      // start in a run (glorp-sim --room Roo_Main), else from boot
  long frames = 3000;
  bool quits = false;  // leave and continue the run now and then
  long firstLeave = 0;  // the first autosave from this frame on is left at; 0: a seeded frame
};

struct RunResult {
  long frames = 0;      // frames played
  long failFrame = -1;  // the frame a check failed in, -1 when none did
  std::string failure;  // what failed
  std::string script;   // the input, as a glorp-sim script
  bool ended = false;   // the game asked to quit
  long continues = 0;   // times the run was left and continued
};

// How long leaving by the pause menu and continuing from the title may take.
inline constexpr long kContinueFrames = 1200;

// How long the abort button may be late, and how long a pressed one may take to end the shot.
inline constexpr long kAbortGraceFrames = 10;
inline constexpr long kAbortEndFrames = 600;
// How long the game may sit in a shot with no ball and nothing pending.
inline constexpr long kIdleShotFrames = 30;

struct Hooks {
  // Called after every frame, before the checks (tests plant faults through it).
  std::function<void(World&, long frame)> afterFrame;
  // Asked every 64 frames whether to stop the run early (the soak's time is up).
  std::function<bool()> stop;
};

// Plays one run in a fresh save folder `saveDir` and stops at its first failure. `out` is
// filled as the run goes, so a crash handler can still report the script so far.
void runOne(const RunPlan& plan, const std::string& saveDir, RunResult& out, const Hooks& hooks = {});

// The process's resident memory in bytes (0 where it cannot be read).
std::size_t residentBytes();

// Resident memory at two points of a long soak: a soak that plays from boot for hours must
// not keep growing, so what it holds after `kLateFrames` may exceed what it held after
// `kEarlyFrames` by at most `kGrowthAllowed`.
struct MemoryWatch {
  static constexpr long kEarlyFrames = 100'000;
  static constexpr long kLateFrames = 1'000'000;
  static constexpr std::size_t kGrowthAllowed = 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kChecked = false;  // its allocator holds freed blocks back a while
#else
  static constexpr bool kChecked = true;
#endif
  std::size_t early = 0, late = 0;  // 0 until the soak gets there

  // Called with the soak's running frame count after every frame.
  void at(long totalFrames);
  bool reached() const { return early && late; }
  bool grewTooMuch() const { return kChecked && reached() && late > early + kGrowthAllowed; }
  // One line for the soak's report.
  std::string report() const;
};

// The glorp-sim command line that replays `plan` with its input in `scriptPath`.
std::string replayCommand(const std::string& simPath, const RunPlan& plan, long frames,
                          const std::string& scriptPath);

}  // namespace glorp::soak
