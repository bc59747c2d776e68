// Reading the round timeline, from its manager found by name.
#include "core/round_codes.h"

#include <climits>
#include <string_view>

#include "core/names.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The run's timeline manager, or nullptr.
Entity* manager() { return firstNamed(named::TimeLineMGMT); }

std::vector<double>* listOf(const FieldName& field) {
  Entity* m = manager();
  return m ? listFieldNamed(*m, field) : nullptr;
}

}  // namespace

bool timelineExists() { return manager() != nullptr; }

std::vector<double>* timelineCodes() { return listOf(named::TimeLineMGMT_TimeLine); }

double timelineCode(double round) {
  std::vector<double>* tl = timelineCodes();
  if (!tl || round < 0 || round >= static_cast<double>(tl->size())) return -1;
  return (*tl)[static_cast<std::size_t>(round)];
}

double timelineIsShop(double code) {
  std::vector<double>* shop = listOf(named::TimeLineMGMT_IsShop);
  if (!shop || code < 0 || code >= static_cast<double>(shop->size())) return 0;
  return (*shop)[static_cast<std::size_t>(code)];
}

}  // namespace glorp

namespace glorp {

void ExtendTimeline(double r) {
  Entity* mgr = manager();
  std::vector<double>* tl = timelineCodes();
  if (!mgr || !tl) return;
  const bool noEvents = existsNamed(named::SV11Manager);
  // Codes by place in a block of 20; -1 is left unwritten.
  static constexpr int kPlace[20] = {3, 5, 0, 0, 0, 1, 0, 2, 0, 5, 1, 0, 2, 0, 0, 1, 0, 2, 0, 1};
  const int first = clampToInt(r, 0, INT_MAX - 4);
  for (int i = first; i <= first + 3; ++i) {
    int p = i % 20;
    int code = kPlace[p];
    if ((code == 2 || code == 3) && noEvents) code = 0;
    if (p == 0 && r <= 80) continue;  // round 80 keeps its final boss
    if (i % 40 == 15) code = 6;
    if (static_cast<int>(tl->size()) <= i) tl->resize(static_cast<std::size_t>(i) + 1, 0);
    (*tl)[static_cast<std::size_t>(i)] = code;
  }
  if (tl->size() <= 81) tl->resize(82, 0);
  (*tl)[81] = 4;
  mgr->setTimer(1, 1);
}

}  // namespace glorp
