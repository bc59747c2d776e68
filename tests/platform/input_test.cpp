#include "platform/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input_script.h"
#include "platform/probe.h"
#include "platform/world.h"
#include "support/harness.h"

namespace glorp {
namespace {

TEST(Input, PressedAndReleasedLastOneFrame) {
  Input in;
  RawInput raw;
  struct Frame {
    bool held;
    bool down, pressed, released;
  };
  // Held for three frames, then let go, then idle.
  const Frame frames[] = {{true, true, true, false},
                          {true, true, false, false},
                          {true, true, false, false},
                          {false, false, false, true},
                          {false, false, false, false}};
  for (const Frame& f : frames) {
    raw.keys[vk::Escape] = f.held;
    raw.mouse[kMouseLeft] = f.held;
    in.beginFrame(raw);
    EXPECT_EQ(in.keyDown(vk::Escape), f.down);
    EXPECT_EQ(in.keyPressed(vk::Escape), f.pressed);
    EXPECT_EQ(in.keyReleased(vk::Escape), f.released);
    EXPECT_EQ(in.mouseDown(kMouseLeft), f.down);
    EXPECT_EQ(in.mousePressed(kMouseLeft), f.pressed);
    EXPECT_EQ(in.mouseReleased(kMouseLeft), f.released);
    EXPECT_EQ(in.anyKeyPressed(), f.pressed);
  }
  // Out-of-range codes are simply not held.
  EXPECT_FALSE(in.keyDown(-1));
  EXPECT_FALSE(in.keyDown(256));
  EXPECT_FALSE(in.mouseDown(0));
  EXPECT_FALSE(in.mouseDown(6));
}

TEST(Input, KeyboardStringTypingAndErasing) {
  Input in;
  RawInput raw;
  raw.typed = "12a\xC3\xA9";  // "12aé"
  in.beginFrame(raw);
  EXPECT_EQ(in.keyboardString(), "12a\xC3\xA9");
  EXPECT_EQ(in.lastChar(), U'\u00E9');

  raw.typed = "";
  raw.backspaces = 1;  // erases the whole two-byte character
  in.beginFrame(raw);
  EXPECT_EQ(in.keyboardString(), "12a");
  EXPECT_EQ(in.lastChar(), U'\u00E9');  // kept until another character is typed

  raw.backspaces = 0;
  raw.typed = "x\by\b\bz";  // erasing in order with the typing
  in.beginFrame(raw);
  EXPECT_EQ(in.keyboardString(), "12z");

  raw.backspaces = 9;  // more than there is
  raw.typed = "";
  in.beginFrame(raw);
  EXPECT_EQ(in.keyboardString(), "");

  // Game code may set the buffer (the seed box trims it each frame).
  in.keyboardString() = "55";
  raw.backspaces = 0;
  raw.typed = "6\r";
  in.beginFrame(raw);
  EXPECT_EQ(in.keyboardString(), "556");  // control characters are not text
  EXPECT_EQ(in.lastChar(), U'\r');
  raw.typed = "\x7F";  // nor is delete
  in.beginFrame(raw);
  EXPECT_EQ(in.keyboardString(), "556");
}

TEST(Input, LastKeyAndEnter) {
  Input in;
  RawInput raw;
  raw.keys[vk::A] = true;
  in.beginFrame(raw);
  EXPECT_EQ(in.lastKey(), vk::A);
  raw.keys[vk::A] = false;
  in.beginFrame(raw);
  EXPECT_EQ(in.lastKey(), vk::A);  // kept until another key is pressed

  raw.keys[vk::Enter] = true;
  in.beginFrame(raw);
  EXPECT_EQ(in.lastKey(), vk::Enter);
  EXPECT_EQ(in.lastChar(), U'\r');

  raw.lastKey = vk::F1;  // a back end that reports the key itself wins
  in.beginFrame(raw);
  EXPECT_EQ(in.lastKey(), vk::F1);
}

TEST(Input, Touches) {
  Input in;
  RawInput raw;
  raw.touches[0] = {true, 100, 200};
  raw.touches[3] = {true, 5, 6};
  in.beginFrame(raw);
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_TRUE(in.touchDown(3));
  EXPECT_EQ(in.touchX(0), 100);
  EXPECT_EQ(in.touchY(3), 6);
  EXPECT_FALSE(in.touchDown(kMaxTouches));
}

// One event as a line of its own, for comparing whole scripts.
std::string described(const ScriptEvent& e) {
  std::string s = std::to_string(e.frame) + ' ';
  switch (e.kind) {
    case ScriptEvent::Kind::Mouse:
      return s + "mouse " + std::to_string(e.x) + ' ' + std::to_string(e.y);
    case ScriptEvent::Kind::Down:
    case ScriptEvent::Kind::Up:
      return s + (e.kind == ScriptEvent::Kind::Down ? "down " : "up ") + (e.button ? "button " : "key ") +
             std::to_string(e.code);
    case ScriptEvent::Kind::Text:
      return s + "text " + e.text;
  }
  return s + "?";
}

// Scripts written on any system read alike: a line's CR ending is not typed text, escapes
// become the characters they stand for, comments are skipped, and events of one frame
// keep the order of their lines whatever frames come between.
TEST(InputScript, LinesReadAsTheEventsTheyWrite) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> events;
  };
  const std::string escape = std::to_string(vk::Escape), left = std::to_string(kMouseLeft);
  const Case cases[] = {
      {"a backspace in text, CRLF ending", "7 text 123\\b4\r\n", {"7 text 123\b4"}},
      {"every escape", "2 text \\n\\r\\t\\\\x\n", {"2 text \n\r\t\\x"}},
      {"down and up, CRLF endings",
       "3 down left\r\n4 up Escape\r\n",
       {"3 down button " + left, "4 up key " + escape}},
      {"comments", "# the title\n5 down Escape  # leave\r\n\n", {"5 down key " + escape}},
      {"one frame's lines in order",
       "9 text b\n2 mouse 1 2\n9 up left\n9 text a\n",
       {"2 mouse 1.000000 2.000000", "9 text b", "9 up button " + left, "9 text a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InputScript read = parseInputScript(c.script, "in.txt");
    EXPECT_EQ(read.error, "");
    std::vector<std::string> got;
    for (const ScriptEvent& e : read.events) got.push_back(described(e));
    EXPECT_EQ(got, c.events);
  }
}

}  // namespace
}  // namespace glorp

// The same edges as game code sees them, frame by frame through the harness.
namespace glorp {
namespace {

class InputProbe : public Entity {
  GLORP_ENTITY(InputProbe, Entity)
 public:
  std::vector<std::string> seen;  // one line per frame: "P" pressed, "D" down, "R" released
  double mx = 0, my = 0;
  void onBeginStep() override {
    Input& in = world()->input();
    std::string s;
    if (in.mousePressed(kMouseLeft)) s += 'P';
    if (in.mouseDown(kMouseLeft)) s += 'D';
    if (in.mouseReleased(kMouseLeft)) s += 'R';
    if (in.keyPressed(vk::Escape)) s += 'E';
    seen.push_back(s);
    mx = in.mouseX();
    my = in.mouseY();
  }
  void reflect(FieldVisitor& v) override {
    v.field("mx", mx);
    v.field("my", my);
  }
};
GLORP_REGISTER(InputProbe)

// Script lines name keys as people write them: any case, a function key, or a code of one to
// three digits from 1 to 255.
TEST(InputScript, KeyNamesReadAsTheirCodes) {
  const struct {
    const char* name;
    std::optional<int> code;
  } cases[] = {{"a", vk::A},         {"F1", vk::F1},         {"f12", vk::F12},     {"F13", std::nullopt},
               {"F0", std::nullopt}, {"ESC", vk::Escape},    {"Left", vk::Left},   {"65", 65},
               {"255", 255},         {"256", std::nullopt},  {"00", std::nullopt}, {"1000", std::nullopt},
               {"", std::nullopt},   {"nokey", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(keyByName(c.name), c.code) << "'" << c.name << "'";
}

// A scripted pointer lands on the screen where the room point shows, with the view moved
// off the room's corner.
TEST(InputScript, APointerPlacedInTheRoomLandsWhereThatPointShows) {
  World w;
  w.view() = {100, 50, 960, 540};
  RawInput in;
  placePointer(in, w, 580, 320);
  EXPECT_EQ(in.mouseX, 580);
  EXPECT_EQ(in.mouseY, 320);
  EXPECT_EQ(in.guiX, 960);
  EXPECT_EQ(in.guiY, 540);
}

TEST(InputThroughTheGame, HarnessClicksAndKeysArriveFrameByFrame) {
  test::Harness h;
  auto* probe = h.world().create<InputProbe>(0, 0, "GAME");
  probe->persistent = true;
  h.mouse(300, 400);
  h.click(kMouseLeft, 2);  // held two frames, let go in the third
  h.tapKey(vk::Escape);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"PD", "D", "R", "E", ""}));
  EXPECT_EQ(h.field("InputProbe", "mx"), 300);
  EXPECT_EQ(h.field(*probe, "my"), 400);

  h.type("7\b42");
  h.step();
  EXPECT_EQ(h.world().input().keyboardString(), "42");
  h.step();  // typed text goes with one frame only
  EXPECT_EQ(h.world().input().keyboardString(), "42");

  EXPECT_TRUE(h.stepUntil([&] { return probe->seen.size() == 10; }, 5));
  EXPECT_FALSE(h.stepUntil([] { return false; }, 3));
  EXPECT_EQ(probe->seen.size(), 13u);

  h.setField("InputProbe", "mx", 12.5);
  EXPECT_EQ(probe->mx, 12.5);
  EXPECT_EQ(h.count("InputProbe"), 1);
  EXPECT_EQ(h.first("InputProbe"), probe);
}

}  // namespace
}  // namespace glorp
