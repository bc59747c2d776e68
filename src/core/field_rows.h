// Helpers of the field row lists (core/game_fields.h, core/lvl_mgmt_fields.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/entity.h"

namespace glorp {

// A flag through the reflection as the number 0 or 1, as the dumps and saves have always
// held it; any number but 0 sets it.
inline void reflectAsNumber(FieldVisitor& v, std::string_view name, bool& flag) {
  double n = flag ? 1 : 0;
  v.field(name, n);
  flag = n != 0;
}

// n entries, the first one owned (1) and the rest not (0).
inline std::vector<double> firstOwned(std::size_t n) {
  std::vector<double> v(n, 0);
  if (n) v[0] = 1;
  return v;
}

}  // namespace glorp
