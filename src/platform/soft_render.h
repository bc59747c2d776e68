// The offscreen rasteriser with a chosen number of drawing threads (1 draws on the caller's
// thread only). makeSoftwareBackend picks the count from the machine.
#pragma once

#include <memory>

#include "platform/render_backend.h"

namespace glorp {

// The quick paths the rasteriser may take. Each gives the same bytes as the plain path; the
// tests turn them off one at a time to hold that.
struct SoftPaths {
  bool wide = true;        // four pixels a step where the processor has AVX2
  bool wholeTexel = true;  // unscaled, unturned sprites read their texels in runs
  bool skipCoveredClear = true;  // no clear under an opaque backdrop that covers the picture
  bool reuseCover = true;  // such a backdrop drawn as last frame: its pixels copied back
  bool clampEndsOnly = true;  // a row reading past the texture's edge clamps only its end pixels
  bool reuseFrame = true;  // a frame drawn exactly as the one before (same draws, same textures) is kept
  // Off: only a frame with many draws or a lot of pixels is spread over the threads, so light
  // frames cost no helper time. On (tests): every frame is, however light.
  bool spreadAlways = false;
  bool columnsOnce = true;  // an upright sprite's texel columns and weights worked out once, not per row
  bool clearEnds = true;    // with it, the clear ends of such a sprite's rows passed over
  bool clearRuns = true;    // with that, also a wide clear run inside a row (a frame's middle)
  // A frame much like the one before (`reuseFrame` on) filled only where their draws differ.
  bool redrawChanged = true;
  // With it, a difference that an opaque, upright draw later in the frame hides is not filled.
  bool skipHiddenChanges = true;
  // With that, a changed stretch that an opaque, upright draw sets whole is filled from that
  // draw on: what lies under it is not drawn.
  bool fillFromCover = true;
  // With `redrawChanged`, a sprite that stays put while the part of its texture it shows moves
  // on by whole texels (an animation's next frame) marks only the pixels whose texels differ.
  bool changedTexelsOnly = true;
  // With `redrawChanged`, a tile whose changes lie above a stack of draws that stay as they
  // were keeps its pixels under the lowest changing draw, and fills its changed rows from them.
  bool keepUnder = true;
  // With `skipHiddenChanges`, a small changed draw (a particle) is marked where it lies, not held
  // against the opaque draws over it: that costs more than the few tiles it could spare.
  bool smallMarkedWhole = true;
};

std::unique_ptr<RenderBackend> makeSoftwareBackend(int w, int h, int threads, SoftPaths paths = {});

// Whether this processor runs the four-pixel path (without it `wide` changes nothing).
bool softRenderHasWidePath();

}  // namespace glorp
