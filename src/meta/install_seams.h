#pragma once

namespace glorp {

// Installs the seams the meta layer provides (core/seams.h).
void InstallMetaSeams();

}  // namespace glorp
