// The offscreen rasteriser with a chosen number of drawing threads (1 draws on the caller's
// thread only). makeSoftwareBackend picks the count from the machine.
#pragma once

#include <memory>

#include "platform/render_backend.h"

namespace glorp {

std::unique_ptr<RenderBackend> makeSoftwareBackend(int w, int h, int threads);

}  // namespace glorp
