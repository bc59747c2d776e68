// glorp-soak: plays seeded runs of the real game with random input until its time is up,
// and prints every failure with the glorp-sim command that replays it.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/rng.h"
#include "soak.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>
// Both uses of the callback, its definition and its registration in main, depend on this macro, so
// a build with neither sanitizer macro leaves out the two together.
#define GLORP_SOAK_DEATH_CALLBACK 1
#endif

namespace {

namespace fs = std::filesystem;
using namespace glorp;

constexpr const char* kUsage =
    "usage: glorp-soak [--seconds N] [--frames N] [--seed S] [--out DIR] [--sim PATH]\n"
    "  --seconds N  how long to play (default: $SOAK_SECONDS, else 180; none with --frames alone)\n"
    "  --frames N   stop after N frames in all (1000000 checks that memory stops growing)\n"
    "  --seed S     the soak's own seed, which picks every run's seed and input (default: the clock)\n"
    "  --out DIR    where failing runs' input scripts go (default: soak-failures)\n"
    "  --sim PATH   the glorp-sim the replay commands name (default: beside glorp-soak)\n";

// Global because the sanitizer's death callback takes no arguments and must still find the run to
// report. The stop hook also reads its result while a run is going.
struct Current {
  soak::RunPlan plan;
  soak::RunResult result;
  fs::path out;
  std::string sim;
  long index = 0;
} gNow;

// Writes the run's script so far and prints how to replay it.
std::string report(const Current& c, const std::string& why, long frame) {
  // The error_code overloads don't throw, and a stream that fails to open stays quiet, so the
  // failure text is returned even when the script could not be written.
  std::error_code ec;
  fs::create_directories(c.out, ec);
  // An absolute path lets the replay command work from another directory. The name comes from the
  // run's seed, so meeting the same run again overwrites its script.
  const fs::path script = fs::absolute(c.out, ec) / ("run-" + std::to_string(c.plan.seed) + ".txt");
  std::ofstream(script) << "# glorp-soak run " << c.index << ": " << why << " (frame " << frame << ")\n"
                        << c.result.script;
  std::string text = "glorp-soak: FAILED run " + std::to_string(c.index) + " (seed " +
                     std::to_string(c.plan.seed) +
                     (c.plan.straightIn ? ", straight into a run" : ", from boot") + ") at frame " +
                     std::to_string(frame) + ": " + why + "\n  input script: " + script.string() +
                     "\n  replay: " + soak::replayCommand(c.sim, c.plan, frame, script.string()) + "\n";
  return text;
}

#ifdef GLORP_SOAK_DEATH_CALLBACK
void onSanitizerDeath() {
  const std::string text = report(gNow, "a sanitizer stopped the game", gNow.result.frames + 1);
  std::fputs(text.c_str(), stderr);
}
#endif

// The whole value must parse to a number above 0: "90" gives 90, while "90s", "0" and an empty
// value fall back to 180.
long secondsFromEnv() {
  if (const char* s = std::getenv("SOAK_SECONDS")) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end && *end == '\0' && v > 0) return v;
  }
  return 180;
}

}  // namespace

int main(int argc, char** argv) {
  long seconds = secondsFromEnv();
  bool secondsGiven = false;
  long maxFrames = 0;  // 0: no frame limit
  // The remainder keeps a clock seed within the range --seed accepts, so the seed printed at the
  // start can be passed back.
  std::uint64_t seed =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
      Rng::kMaxFreshSeed;
  gNow.out = "soak-failures";
  std::error_code here;
  gNow.sim = (fs::absolute(argv[0], here).parent_path() / "glorp-sim").string();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "glorp-soak: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(2);
      }
      // Moves the loop's own index, so the next turn starts after the value and doesn't read it as
      // an option.
      return argv[++i];
    };
    char* end = nullptr;
    if (a == "--seconds") {
      const std::string v = value();
      seconds = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || seconds <= 0) {
        std::fprintf(stderr, "glorp-soak: --seconds wants a whole number above 0, got '%s'\n", v.c_str());
        return 2;
      }
      secondsGiven = true;
    } else if (a == "--frames") {
      const std::string v = value();
      maxFrames = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || maxFrames <= 0) {
        std::fprintf(stderr, "glorp-soak: --frames wants a whole number above 0, got '%s'\n", v.c_str());
        return 2;
      }
    } else if (a == "--seed") {
      const std::string v = value();
      // strtoull would take a sign and wrap it, and saturate what is too long.
      errno = 0;
      // A successful strtoull leaves errno alone, so without the reset above an old ERANGE would
      // reject a good seed.
      seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || v[0] < '0' || v[0] > '9' || *end != '\0' || errno == ERANGE || seed > Rng::kMaxFreshSeed) {
        std::fprintf(stderr, "glorp-soak: --seed wants a whole number from 0 to %llu, got '%s'\n",
                     static_cast<unsigned long long>(Rng::kMaxFreshSeed), v.c_str());
        return 2;
      }
    } else if (a == "--out") {
      gNow.out = value();
    } else if (a == "--sim") {
      gNow.sim = value();
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return a == "--help" || a == "-h" ? 0 : 2;
    }
  }
#ifdef GLORP_SOAK_DEATH_CALLBACK
  __sanitizer_set_death_callback(onSanitizerDeath);
#endif
  setLogToStderr(false);
  // --frames alone turns the clock off, even with SOAK_SECONDS set. With --seconds as well,
  // whichever limit comes first ends the soak.
  const bool timed = secondsGiven || maxFrames == 0;
  const std::string limit = (timed ? std::to_string(seconds) + " s" : std::string()) +
                            (timed && maxFrames ? " or " : "") +
                            (maxFrames ? std::to_string(maxFrames) + " frames" : std::string());
  std::printf("glorp-soak: seed %llu, %s (replay the whole soak with --seed %llu)\n",
              static_cast<unsigned long long>(seed), limit.c_str(), static_cast<unsigned long long>(seed));
  std::fflush(stdout);

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  long runs = 0, frames = 0, failures = 0, quits = 0, continues = 0;
  soak::MemoryWatch memory;
  soak::Hooks hooks;
  // frames holds finished runs only, and played adds the one under way. With a limit of 10000 and
  // 8000 finished, the current run is stopped at 2000.
  auto done = [&](long played) {
    return (timed && Clock::now() >= deadline) || (maxFrames && frames + played >= maxFrames);
  };
  hooks.stop = [&] { return done(gNow.result.frames); };
  // Adding the finished runs' frames gives one numbering across the soak, so memory is followed
  // over all runs and not afresh in each.
  hooks.afterFrame = [&](World&, long f) { memory.at(frames + f); };
  // Every plan is drawn from this one generator, so the order and number of draws below decide
  // which runs a seed gives. Adding or moving a draw changes what an old seed replays.
  Rng pick(seed);
  while (!done(0)) {
    gNow.index = ++runs;
    gNow.plan.seed =
        static_cast<std::uint64_t>(pick.irandomRange(0, static_cast<std::int64_t>(Rng::kMaxFreshSeed)));
    gNow.plan.inputSeed = pick.next() % Rng::kMaxFreshSeed;
    gNow.plan.straightIn = pick.oneIn(3);
    gNow.plan.frames = static_cast<long>(pick.irandomRange(1500, 6000));
    gNow.plan.quits = true;
    // Trimmed after the draw, so a frame limit doesn't shift the random sequence. With 2000 frames
    // left, a drawn 4500 becomes 2000.
    if (maxFrames) gNow.plan.frames = std::min(gNow.plan.frames, maxFrames - frames);
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path() / ("glorp-soak-" + std::to_string(gNow.plan.seed));
    // Clears what an interrupted soak may have left under the same seed, so the run starts from an
    // empty directory.
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    soak::runOne(gNow.plan, dir.string(), gNow.result, hooks);
    fs::remove_all(dir, ec);
    frames += gNow.result.frames;
    quits += gNow.result.ended;
    continues += gNow.result.continues;
    // A negative failFrame means no failure; frame 0 counts as one.
    if (gNow.result.failFrame >= 0) {
      ++failures;
      std::fputs(report(gNow, gNow.result.failure, gNow.result.failFrame).c_str(), stdout);
      std::fflush(stdout);
    }
  }
  std::printf("glorp-soak: %s\n", memory.report().c_str());
  // Memory growth belongs to no single run, so it adds one failure without a script and makes the
  // exit status 1 even when each run passed.
  if (memory.grewTooMuch()) ++failures;
  std::printf("glorp-soak: %ld run%s, %ld frames, %ld failure%s, %ld left and continued%s\n", runs, runs == 1 ? "" : "s",
              frames, failures, failures == 1 ? "" : "s", continues,
              quits ? (", " + std::to_string(quits) + " ended by the game").c_str() : "");
  return failures == 0 ? 0 : 1;
}
