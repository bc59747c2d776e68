// Start-up as a player meets it, offscreen: from creating the app to its first frame, and
// to the frame by which every picture the boot asks for is painted (on the caller alone, and
// on four helpers). Then the peak resident memory of two glorp-sim runs drawing offscreen:
// 600 frames from launch, and a board that brings in every zone's backdrop; and, under a
// display, the peaks of a real window along the paths glorp-sim's options reach. Run them
// with the paint benchmarks: --benchmark_filter='BM_Startup|BM_PeakRss|BM_Paint'.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/mixer_bus.h"
#include "platform/render_backend.h"
#include "platform/sprite.h"
#include "presentation/run_sounds.h"
#include "run/boot_layers.h"
#include "run/screens_ahead.h"
#include "shell/title.h"
#include "shop/venue_open.h"
#include "platform/world.h"

namespace glorp::bench {
namespace {

std::string scratchDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/glorp-bench-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

std::unique_ptr<App> launch(int paintThreads) {
  TextureGroups::reset();  // as a fresh process finds them
  BootOptions o;
  o.mode = BootOptions::Mode::Offscreen;
  o.seed = 1;
  o.saveDir = scratchDir();
  o.paintThreads = paintThreads;
  return BootGame(o);  // the game's rooms and seams, as every boot has them
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  RawInput raw;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<App> app = launch(-1);
    app->frame(raw);
    app->gfx().backend().finish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    app.reset();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Frames go on at their own pace (offscreen, as fast as they draw) while the pictures are
// painted; "frames" is how many went by, "longest_frame_ms" the longest of them.
void BM_StartupToAllPainted(benchmark::State& state) {
  RawInput raw;
  double frames = 0, longest = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<App> app = launch(static_cast<int>(state.range(0)));
    Gfx& g = app->gfx();
    int n = 0;
    double worst = 0;
    do {
      const auto f0 = std::chrono::steady_clock::now();
      app->frame(raw);
      worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
      ++n;
    } while ((!TextureGroups::queued().empty() || !g.allPainted()) && n < 10000);
    g.backend().finish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    frames = n, longest = worst;
    app.reset();
  }
  state.counters["frames"] = frames;
  state.counters["longest_frame_ms"] = longest;
  state.SetLabel(state.range(0) == 0 ? "painted on the caller" : "painted on helpers");
}
BENCHMARK(BM_StartupToAllPainted)->Arg(0)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A run started from the mode screen, and its first shop, as a player meets them: the boot's
// pictures painted on four helpers while the title stands, then the run; "run_start_ms" is
// the longest of the board's first 300 frames, "first_shop_ms" the longest of the 120 frames
// after a shop opens. "waited" counts the pictures those frames painted or waited for;
// "ahead_MiB" is what the later screens' pictures, painted ahead, hold.
void BM_FirstScreensLongestFrame(benchmark::State& state) {
  RawInput raw;
  std::vector<double> runStart, shop;
  double waited = 0;
  auto longest = [&](App& app, int n) {
    double worst = 0;
    for (int f = 0; f < n; ++f) {
      const auto f0 = std::chrono::steady_clock::now();
      app.frame(raw);
      worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
    }
    return worst;
  };
  for (auto _ : state) {
    std::unique_ptr<App> app = launch(4);
    Gfx& g = app->gfx();
    int n = 0;
    while ((app->world().room() != "Roo_TitleMenu" || !TextureGroups::queued().empty() || !g.allPainted()) &&
           n++ < 20000)
      app->frame(raw);
    for (int f = 0; f < 120; ++f) app->frame(raw);  // the title stands a while
    const int before = g.picturesWaitedFor();
    const auto t0 = std::chrono::steady_clock::now();
    // Into a classic run the title's own way.
    if (TitleMGMT* title = app->world().first<TitleMGMT>()) {
      title->GoToWhichRoom = "Roo_Main";
      title->setTimer(TitleMGMT::kSwitchRoom, 1);
    }
    runStart.push_back(longest(*app, 300));
    GiveItem(-1);
    shop.push_back(longest(*app, 120));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    waited += g.picturesWaitedFor() - before;
    app.reset();
  }
  // Median and spread over the iterations.
  auto put = [&](const char* name, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    state.counters[std::string(name) + "_med"] = v[v.size() / 2];
    state.counters[std::string(name) + "_min"] = v.front();
    state.counters[std::string(name) + "_max"] = v.back();
  };
  put("run_start_ms", runStart);
  put("first_shop_ms", shop);
  state.counters["waited"] = waited / static_cast<double>(std::max<std::size_t>(1, runStart.size()));
  // What the later screens' pictures painted ahead hold, in pixels.
  double bytes = 0;
  for (SpriteId s : laterScreensPictures()) {
    const SpriteDef& d = Sprites::def(s);
    bytes += 4.0 * d.width * d.height * std::max(1, d.frames);
  }
  state.counters["ahead_MiB"] = bytes / (1 << 20);
}
BENCHMARK(BM_FirstScreensLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// glorp-sim is built beside this binary.
std::string simPath() {
  std::vector<char> buf(PATH_MAX + 1, 0);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), PATH_MAX);
  std::string self = n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
  const std::size_t slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/glorp-sim";
}

// Runs glorp-sim with these arguments; its peak resident memory in MiB and wall seconds, or
// false when it did not run to the end.
bool runSim(const std::vector<std::string>& args, double& peakMiB, double& seconds) {
  const std::string sim = simPath();
  std::vector<std::string> all = {sim, "--save-dir", scratchDir()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    execv(sim.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) != pid) return false;
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  peakMiB = static_cast<double>(use.ru_maxrss) / 1024.0;  // KiB on Linux
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void peakRss(benchmark::State& state, const std::vector<std::string>& args) {
  double peak = 0, seconds = 0;
  for (auto _ : state) {
    if (!runSim(args, peak, seconds)) {
      state.SkipWithError(("glorp-sim did not finish: " + simPath()).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MiB"] = peak;
}

void BM_PeakRssSixHundredFrames(benchmark::State& state) {
  peakRss(state, {"--frames", "600", "--seed", "1", "--screenshot", "600:" + scratchDir() + "/600.png"});
}
BENCHMARK(BM_PeakRssSixHundredFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakRssEveryZone(benchmark::State& state) {
  peakRss(state, {"--frames", "900", "--seed", "1", "--room", "Roo_Main", "--tour-zones", "--screenshot",
                  "900:" + scratchDir() + "/zones.png"});
}
BENCHMARK(BM_PeakRssEveryZone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same in a real window (glorp-sim --window; run under a display, e.g. Xvfb, with
// SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy): the launch to the title standing, and a
// board that brings in every zone's backdrop with a later round's shop open, then its perk
// gift, then a final boss's event. Each path's own peak, and the largest as peak_MiB.
void BM_PeakRssWindowPaths(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display for the window");
    return;
  }
  const std::vector<std::vector<std::string>> paths = {
      {"--frames", "1500"},
      {"--frames", "1500", "--room", "Roo_Main", "--tour-zones", "--venue", "shop", "--round", "5", "--money", "40"},
      {"--frames", "1500", "--room", "Roo_Main", "--tour-zones", "--gift"},
      {"--frames", "1500", "--room", "Roo_Main", "--round", "79", "--event", "boss:8"}};
  std::vector<double> peaks(paths.size(), 0);
  for (auto _ : state) {
    double total = 0;
    for (std::size_t p = 0; p < paths.size(); ++p) {
      std::vector<std::string> args = {"--window", "--seed", "1"};
      args.insert(args.end(), paths[p].begin(), paths[p].end());
      double peak = 0, seconds = 0;
      if (!runSim(args, peak, seconds)) {
        state.SkipWithError(("glorp-sim --window did not finish: " + simPath()).c_str());
        return;
      }
      peaks[p] = std::max(peaks[p], peak);
      total += seconds;
    }
    state.SetIterationTime(total);
  }
  const char* names[] = {"title_MiB", "zones_shop_MiB", "zones_gift_MiB", "final_boss_MiB"};
  for (std::size_t p = 0; p < paths.size(); ++p) state.counters[names[p]] = peaks[p];
  state.counters["peak_MiB"] = *std::max_element(peaks.begin(), peaks.end());
}
BENCHMARK(BM_PeakRssWindowPaths)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A run's start as the board room begins it: a zone set's four themes prepared and started in
// one frame, through the game's own mixer (no device). The time is that frame's; "ms_to_music"
// is how long the mixer goes on without them, frame after frame, until all four start; and
// "longest_frame_ms" the longest of those frames. Run with --benchmark_filter=BM_RunStart.
void BM_RunStartThemes(benchmark::State& state) {
  constexpr double kFrameMs = 1000.0 / 60;
  double toMusic = 0, longest = 0;
  for (auto _ : state) {
    auto bus = std::make_unique<MixBus>();
    MixBus* mixer = bus.get();
    Audio a(std::move(bus));
    const auto t0 = std::chrono::steady_clock::now();
    for (int zone = 1; zone <= 4; ++zone) a.prepare(run_snd::zoneTheme(0, zone));
    for (int zone = 1; zone <= 4; ++zone) a.play(run_snd::zoneTheme(0, zone), 2, true, zone == 1 ? 1 : 0);
    a.step(kFrameMs);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    // Later frames: each steps the audio and takes a frame's samples from the mixer.
    std::vector<std::int16_t> out(2 * 735);
    double worst = std::chrono::duration<double, std::milli>(t1 - t0).count();
    bool all = false;
    for (int f = 0; f < 6000 && !all; ++f) {
      const auto f0 = std::chrono::steady_clock::now();
      a.step(kFrameMs);
      mixer->render(out.data(), 735);
      all = std::any_of(out.begin(), out.end(), [](std::int16_t v) { return v != 0; });
      worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
      if (!all) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(kFrameMs * 1000)));
    }
    toMusic = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    longest = worst;
    a.stopAll();
  }
  state.counters["ms_to_music"] = toMusic;
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_RunStartThemes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace glorp::bench
