// What the run provides to the layers below it through seams.
#pragma once

namespace glorp {

void InstallRunSeams();

}  // namespace glorp
