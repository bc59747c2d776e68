// What meta installs at boot: achievement reporting for the layers beside and below it.
#pragma once

namespace glorp {

void InstallMetaSeams();

}  // namespace glorp
