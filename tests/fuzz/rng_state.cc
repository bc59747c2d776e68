#include <string>

#include "fuzz_target.h"
#include "platform/rng.h"

using namespace glorp;
using namespace glorp::fuzz;

GLORP_FUZZ_TARGET(rng_state) {
  const std::string text(asText(data, size));
  Rng r(5);
  const std::string before = r.saveState();
  if (r.restoreState(text)) {
    // An accepted state is written back exactly as it was given.
    GLORP_FUZZ_CHECK(r.saveState() == text);
    r.next();
  } else {
    GLORP_FUZZ_CHECK(r.saveState() == before);
  }
}
