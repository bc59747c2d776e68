/*
 * Reads and extends the list of round codes held by the TimeLineMGMT entity. The lookups give a
 * neutral answer when there is no manager or the index is out of range. ExtendTimeline writes four
 * rounds at a time from a repeating pattern.
 */
#include "core/round_codes.h"

#include <climits>
#include <string_view>

#include "modes/supervisors.h"
#include "platform/world.h"
#include "run/timeline.h"

namespace glorp {

namespace {

TimeLineMGMT* manager() { return rt().first<TimeLineMGMT>(); }

}  // namespace

bool timelineExists() { return manager() != nullptr; }

std::vector<double>* timelineCodes() {
  TimeLineMGMT* m = manager();
  return m ? &m->TimeLine : nullptr;
}

// The fraction of a round is dropped, and -1 means that no code is known.
double timelineCode(double round) {
  std::vector<double>* tl = timelineCodes();
  if (!tl || round < 0 || round >= static_cast<double>(tl->size())) return -1;
  return (*tl)[static_cast<std::size_t>(round)];
}

double timelineIsShop(double code) {
  TimeLineMGMT* m = manager();
  std::vector<double>* shop = m ? &m->IsShop : nullptr;
  if (!shop || code < 0 || code >= static_cast<double>(shop->size())) return 0;
  return (*shop)[static_cast<std::size_t>(code)];
}

}  // namespace glorp

namespace glorp {

void ExtendTimeline(double r) {
  TimeLineMGMT* mgr = manager();
  std::vector<double>* tl = timelineCodes();
  if (!mgr || !tl) return;
  const bool noEvents = rt().exists<SV11Manager>();
  // Codes by place in a block of 20; -1 is left unwritten.
  static constexpr int kPlace[20] = {3, 5, 0, 0, 0, 1, 0, 2, 0, 5, 1, 0, 2, 0, 0, 1, 0, 2, 0, 1};
  // The upper limit keeps first + 3, and the loop's last increment, within int.
  const int first = clampToInt(r, 0, INT_MAX - 4);
  for (int i = first; i <= first + 3; ++i) {
    int p = i % 20;
    int code = kPlace[p];
    if ((code == 2 || code == 3) && noEvents) code = 0;
    if (p == 0 && r <= 80) continue;  // round 80 keeps its final boss
    // Checked after the noEvents rule, so it wins: rounds 55, 95 and 135 get code 6 whatever the
    // pattern says.
    if (i % 40 == 15) code = 6;
    if (static_cast<int>(tl->size()) <= i) tl->resize(static_cast<std::size_t>(i) + 1, 0);
    (*tl)[static_cast<std::size_t>(i)] = code;
  }
  if (tl->size() <= 81) tl->resize(82, 0);
  (*tl)[81] = 4;
  mgr->setTimer(1, 1);
}

}  // namespace glorp
