/*
 * Turns each frame's raw snapshot into held, pressed and released answers by comparing it with the
 * snapshot before it. beginFrame moves the snapshots along and also edits the typed-text buffer
 * and the last key and character; the queries only read that state. It must run once per frame
 * before the queries, since a second call with the same snapshot would make new presses look like
 * old ones.
 */
#include "platform/input.h"

namespace glorp {
namespace {

bool inKeys(int k) { return k >= 0 && k < 256; }
bool inMouse(int b) { return b >= 1 && b <= 5; }

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a two-byte letter such
// as C3 A9 goes as a whole.
void eraseLastCodePoint(std::string& s) {
  if (s.empty()) return;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

// Decodes the code point starting at s[i] and advances i; bad bytes read as themselves.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  // The lead byte tells how many bytes follow: E2 82 AC expects two and builds 2, then 0x82, then
  // 0x20AC. A sequence cut short ends at the first byte that doesn't continue it.
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = more == 3 ? (c & 0x07) : more == 2 ? (c & 0x0F) : more == 1 ? (c & 0x1F) : c;
  while (more-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

}  // namespace

void Input::beginFrame(const RawInput& now) {
  prev_ = now_;
  now_ = now;

  if (now.lastKey != 0) {
    lastKey_ = now.lastKey;
  } else {
    // The scan doesn't stop at a match, so of several keys newly held in one frame the highest
    // code wins.
    for (int k = 1; k < 256; ++k)
      if (now_.keys[static_cast<std::size_t>(k)] && !prev_.keys[static_cast<std::size_t>(k)]) lastKey_ = k;
  }

  for (int i = 0; i < now.backspaces; ++i) eraseLastCodePoint(keyboardString_);
  std::size_t i = 0;
  while (i < now.typed.size()) {
    const std::size_t start = i;
    const char32_t cp = nextCodePoint(now.typed, i);
    if (cp == '\b') {
      eraseLastCodePoint(keyboardString_);
      continue;
    }
    lastChar_ = cp;
    // Copies the original bytes from start to i, so nothing is encoded again.
    if (cp >= 0x20 && cp != 0x7F) keyboardString_.append(now.typed, start, i - start);
  }
  // Comes after the typed text, so Enter wins over characters typed in the same frame.
  if (keyPressed(vk::Enter)) lastChar_ = '\r';
}

bool Input::keyDown(int k) const { return inKeys(k) && now_.keys[static_cast<std::size_t>(k)]; }
bool Input::keyPressed(int k) const {
  return inKeys(k) && now_.keys[static_cast<std::size_t>(k)] && !prev_.keys[static_cast<std::size_t>(k)];
}
bool Input::keyReleased(int k) const {
  return inKeys(k) && !now_.keys[static_cast<std::size_t>(k)] && prev_.keys[static_cast<std::size_t>(k)];
}
bool Input::anyKeyPressed() const {
  for (std::size_t k = 1; k < 256; ++k)
    if (now_.keys[k] && !prev_.keys[k]) return true;
  return false;
}

bool Input::mouseDown(int b) const { return inMouse(b) && now_.mouse[static_cast<std::size_t>(b)]; }
bool Input::mousePressed(int b) const {
  return inMouse(b) && now_.mouse[static_cast<std::size_t>(b)] && !prev_.mouse[static_cast<std::size_t>(b)];
}
bool Input::mouseReleased(int b) const {
  return inMouse(b) && !now_.mouse[static_cast<std::size_t>(b)] && prev_.mouse[static_cast<std::size_t>(b)];
}

bool Input::touchDown(int i) const {
  return i >= 0 && i < kMaxTouches && now_.touches[static_cast<std::size_t>(i)].down;
}
double Input::touchX(int i) const {
  return i >= 0 && i < kMaxTouches ? now_.touches[static_cast<std::size_t>(i)].x : 0;
}
double Input::touchY(int i) const {
  return i >= 0 && i < kMaxTouches ? now_.touches[static_cast<std::size_t>(i)].y : 0;
}
int Input::touchCount() const {
  int n = 0;
  // Touch points that are down need not be neighbours, so the count is no upper bound for their
  // indices.
  for (const auto& t : now_.touches) n += t.down ? 1 : 0;
  return n;
}

}  // namespace glorp
