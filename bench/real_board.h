// The real game booted headless straight into a fresh run, as glorp-sim --room does, and
// stepped until the first board has fallen in: what the board benchmarks measure on.
#pragma once

#include <filesystem>
#include <memory>

#include "board/launcher.h"
#include "board/restock.h"
#include "platform/app.h"
#include "platform/world.h"
#include "run/boot_layers.h"

namespace glorp::bench {

// nullptr when the board never came up. With `draw` the draw handlers record their calls;
// with `offscreenThreads` above 0 they draw pixels too, on our rasteriser with that many threads.
inline std::unique_ptr<App> bootRealBoard(bool draw, int offscreenThreads = 0) {
  BootOptions o;
  o.mode = offscreenThreads > 0 ? BootOptions::Mode::Offscreen : BootOptions::Mode::Headless;
  o.drawThreads = offscreenThreads;
  o.room = "Roo_Main";
  o.bootFirst = true;
  o.seed = 7;
  o.draw = draw;
  const auto dir = std::filesystem::temp_directory_path() / "glorp-bench-save";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  o.saveDir = dir.string();
  auto app = BootGame(o);
  World& w = app->world();
  RawInput raw;
  for (int i = 0;
       i < 2000 && !(w.room() == "Roo_Main" && w.exists<GlorpLauncher>() && !w.exists<FakePegPar>()); ++i)
    app->frame(raw);
  app->frames(60, raw);
  if (w.room() != "Roo_Main") return nullptr;
  return app;
}

}  // namespace glorp::bench
