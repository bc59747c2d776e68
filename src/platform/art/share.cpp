/*
 * Looks up and counts down under the lock, but calls paint with the lock released, so other
 * threads are not held up by a long painting.
 */
#include "platform/art/share.h"

#include <utility>

namespace glorp::art {

void PaintShare::get(const std::string& key, int users, Canvas& into, const std::function<void(Canvas&)>& paint) {
  {
    std::lock_guard<std::mutex> lk(m_);
    auto it = held_.find(key);
    if (it != held_.end() && it->second.canvas.width() == into.width() &&
        it->second.canvas.height() == into.height()) {
      // With users 3 the painter leaves 2: the next picture copies the canvas (2 to 1), and the
      // last moves it out (1 to 0).
      if (--it->second.left > 0) {
        into = it->second.canvas;
      } else {
        into = std::move(it->second.canvas);
        held_.erase(it);
      }
      return;
    }
  }
  paint(into);
  std::lock_guard<std::mutex> lk(m_);
  auto it = held_.find(key);
  if (it != held_.end()) {
    // Painted meanwhile on another thread: this picture was one of its users too.
    if (--it->second.left <= 0) held_.erase(it);
  } else if (users > 1) {
    held_.insert_or_assign(key, Held{into, users - 1});
  }
}

std::size_t PaintShare::held() {
  std::lock_guard<std::mutex> lk(m_);
  return held_.size();
}

}  // namespace glorp::art
