/*
 * Expands the GLORP_SEAMS list twice, to define each seam object and to list its state, so a new
 * row in the header needs no edit here and both follow the same order.
 */
#include "core/seams.h"

#include <stdexcept>
#include <string>

namespace glorp {

void seamMissing(const char* name) {
  throw std::logic_error(std::string("seam called before it was installed: ") + name);
}

namespace seams {
#define GLORP_SEAM_DEFINE(Name, Sig, Installer) constinit Seam<Sig> Name{#Name, #Installer};
GLORP_SEAMS(GLORP_SEAM_DEFINE)
#undef GLORP_SEAM_DEFINE
}  // namespace seams

std::vector<SeamState> seamStates() {
  std::vector<SeamState> out;
#define GLORP_SEAM_STATE(Name, Sig, Installer) out.push_back({#Name, #Installer, seams::Name.installed()});
  GLORP_SEAMS(GLORP_SEAM_STATE)
#undef GLORP_SEAM_STATE
  return out;
}

}  // namespace glorp
