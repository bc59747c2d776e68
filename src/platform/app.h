// Putting a game together: the world with its back ends, in a window, offscreen or
// headless. The game binary, glorp-sim and the test harness all boot through here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/input.h"
#include "platform/services.h"

namespace glorp {

class World;
class Gfx;
class Audio;
class Window;

struct BootOptions {
  // Window: the game on screen. Offscreen: drawn in memory by our CPU rasteriser
  // (screenshots without a display). Headless: draw calls and sounds are only recorded.
  enum class Mode { Window, Offscreen, Headless } mode = Mode::Headless;
  std::string room;  // start here instead of the first room
  // With a room: boot as a player would and go there once the game is set up (the
  // developer's jump) instead of building the room bare at frame 0.
  bool bootFirst = false;
  std::optional<std::uint64_t> seed;  // when set, every fresh seed the game draws follows from it
  int displayWidth = 1920, displayHeight = 1080;
  std::string saveDir;       // empty: GLORP_SAVE_DIR, else the pref path
  bool draw = true;          // headless: still run draw handlers (records calls)
  int drawThreads = 0;       // offscreen: the rasteriser's threads (0: as the machine allows)
  // Helper threads painting the pictures while frames go on (-1: as the machine allows; 0: a
  // texture group is painted in full as it loads).
  int paintThreads = -1;
  bool audioDevice = false;  // open a real audio device (window mode)
  ServiceScript services;    // how the local platform services answer
};

// Window mode could not show the game anywhere; what() says why, for the player.
struct NoWindow : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class App {
 public:
  // Throws std::invalid_argument when `room` names no room, NoWindow in window mode when
  // no window opens.
  explicit App(BootOptions opts);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  World& world();
  Gfx& gfx();
  Audio& audio();
  Window& window();
  const BootOptions& options() const;

  // One frame: input, services, logic, then the draw (unless switched off).
  void frame(const RawInput& in);
  void frames(int n, const RawInput& in);
  bool screenshot(const std::string& pngPath);  // offscreen/window: the last frame
  // The window loop: fixed 60 frames a second with catch-up; returns the exit status.
  int run();
  // For a window driven frame by frame from outside the loop: reads the window's events and
  // says whether it was asked to close (its close button, SIGINT, SIGTERM). False headless.
  bool windowClosed();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// What the game brings to every boot, installed by the layers that own it before the first
// App: its rooms, layers and first room, and its developer jump into a room once a normal
// boot has set the game up (BootOptions::bootFirst). An App that needs one that is not
// installed throws std::logic_error.
void setGameRooms(std::function<void()> registerRooms);
void setRoomJumpAfterBoot(std::function<void(const std::string& room)> jump);

}  // namespace glorp
