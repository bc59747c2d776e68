#include "fuzz_target.h"
#include "platform/data.h"

using namespace glorp;
using namespace glorp::fuzz;

GLORP_FUZZ_TARGET(json) {
  auto j = parseJson(asText(data, size));
  if (!j) return;
  // What we read, we can write and read back the same.
  const std::string again = j->dump();
  auto k = parseJson(again);
  GLORP_FUZZ_CHECK(k.has_value());
  GLORP_FUZZ_CHECK(k->dump() == again);
}
