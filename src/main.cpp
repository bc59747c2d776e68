#include "platform/app.h"

int main(int, char**) {
  glorp::BootOptions opts;
  opts.mode = glorp::BootOptions::Mode::Window;
  opts.audioDevice = true;
  glorp::App app(opts);
  return app.run();
}
