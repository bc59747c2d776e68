// What the presentation provides to the layers below it through seams.
#pragma once

namespace glorp {

void InstallPresentationSeams();

}  // namespace glorp
