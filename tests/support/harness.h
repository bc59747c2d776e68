// Boots the real game headless for a test and drives it frame by frame: scripted input,
// entity lookup by class name, fields by name, and what the last frame drew and played.
//
//   glorp::test::Harness h({.room = "Roo_Main", .seed = 7});
//   h.mouse(960, 540);
//   h.click();                    // down one frame, up the next
//   h.step(30);
//   EXPECT_EQ(h.field("GAME", "Money"), 3);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/world.h"
#include "support/temp_dir.h"

namespace glorp::test {

struct HarnessOptions {
  std::string room;                       // empty: the game's first room
  std::optional<std::uint64_t> seed = 1;  // every fresh seed the game draws follows from it
  int displayWidth = 1920, displayHeight = 1080;
  bool draw = true;          // run the draw handlers (and record them)
  bool bootFirst = false;    // boot as a player would, then jump to `room`
  int supervisor = -1;       // with bootFirst into Roo_Main: that run's supervisor 0..11
  int challenge = -1;        // with bootFirst into Roo_Main: that run's challenge 0..9
  bool offscreen = false;    // draw pixels too, so app().screenshot works
  int paintThreads = -1;     // offscreen: helpers painting the pictures (-1: as the machine allows)
  ServiceScript services{};  // answers of the platform services
  bool allowConsole = false;  // the developer console's permission, given before every frame
  std::string saveDir = {};   // empty: a fresh folder of its own, removed with the harness
};

class Harness {
 public:
  explicit Harness(HarnessOptions opts = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  App& app() { return *app_; }
  World& world() { return app_->world(); }
  Storage& storage() { return world().storage(); }
  const std::string& saveDir() const { return saveDirPath_; }

  // ---- frames ----
  void step(int frames = 1);  // with the input as it stands; typed text goes with the first
  // Steps until `done` holds (checked after each frame), at most maxFrames; true if it did.
  bool stepUntil(const std::function<bool()>& done, int maxFrames);
  bool stepUntilRoom(std::string_view room, int maxFrames) {
    return stepUntil([&] { return this->room() == room; }, maxFrames);
  }
  std::uint64_t frame() const;
  const std::string& room() const;

  // ---- input (held state persists until changed) ----
  void mouse(double roomX, double roomY);
  // The middle of what it draws, where a player points; a place outside the window
  // (the view) fails the test, since no player can point there.
  void mouseOn(const Entity& e);
  bool onScreen(double roomX, double roomY) const;
  void press(int button = kMouseLeft);  // held from the next frame
  void release(int button = kMouseLeft);
  void click(int button = kMouseLeft, int holdFrames = 1);  // steps holdFrames + 1 frames
  // A shot as a player takes one with the default bindings: points at (x, y), aims with
  // the right button, holds the left one for 0.4 s and lets both go (steps 29 frames).
  void aimAndLaunch(double x, double y);
  void keyDown(int vkCode);
  void keyUp(int vkCode);
  void tapKey(int vkCode, int holdFrames = 1);  // steps holdFrames + 1 frames
  void type(std::string_view text);             // arrives with the next frame ('\b' erases)
  void touch(int i, double roomX, double roomY);
  void untouch(int i);
  RawInput& raw() { return raw_; }

  // ---- entities (by class name, derived classes included) ----
  int count(std::string_view cls) const;
  Entity* first(std::string_view cls) const;
  template <class T>
  T* first() const {
    return world_->first<T>();
  }
  std::vector<Entity*> all(std::string_view cls) const;

  // ---- fields by name, through the entity's reflection ----
  // Numbers, whole numbers and flags read as doubles. A missing entity or field fails
  // the test and reads as NaN / nullopt.
  double field(std::string_view cls, std::string_view name) const;
  double field(Entity& e, std::string_view name) const;
  std::optional<std::string> text(std::string_view cls, std::string_view name) const;
  std::optional<std::vector<double>> list(std::string_view cls, std::string_view name) const;
  bool hasField(std::string_view cls, std::string_view name) const;
  void setField(std::string_view cls, std::string_view name, double v);
  void setField(Entity& e, std::string_view name, double v);
  void setText(std::string_view cls, std::string_view name, std::string v);

  // ---- what the last frame drew and played ----
  const std::vector<DrawRecord>& draws() const;
  std::vector<const DrawRecord*> drawsNamed(std::string_view spriteOrText) const;
  bool drewText(std::string_view text) const;      // a text call whose string holds `text`
  const std::vector<AudioRecord>& sounds() const;  // only the last frame's
  int played(std::string_view sound) const;        // plays of that sound in the last frame

 private:
  Entity* must(std::string_view cls) const;
  void expectOnScreen(double roomX, double roomY, std::string_view what) const;

  TempDir saveDir_;
  std::string saveDirPath_;
  std::unique_ptr<App> app_;
  World* world_ = nullptr;
  RawInput raw_;
  bool allowConsole_ = false;
};

// The box a recorded text call covers, by its font, alignment, wrap and scale.
Box drawnTextBox(const DrawRecord& r);

}  // namespace glorp::test
