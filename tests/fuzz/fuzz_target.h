// One fuzz target per .cc file in this folder, named like the file:
//
//   GLORP_FUZZ_TARGET(csv) { glorp::parseCsv(asText(data, size)); }
//
// Built with -DGLORP_FUZZ=ON each file becomes a libFuzzer binary; in the normal tests the
// same bodies are registered by name and replayed on every file kept under
// tests/data/fuzz-regressions/<name>/. A body checks what must hold and calls fuzzFail
// when it does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace glorp::fuzz {

using Target = void (*)(const std::uint8_t* data, std::size_t size);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void fuzzFail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

#ifdef GLORP_FUZZ_REPLAY
bool registerTarget(const char* name, Target t);
Target targetByName(std::string_view name);
#endif

}  // namespace glorp::fuzz

#define GLORP_FUZZ_CHECK(cond)                   \
  do {                                           \
    if (!(cond)) ::glorp::fuzz::fuzzFail(#cond); \
  } while (0)

#ifdef GLORP_FUZZ_REPLAY
#define GLORP_FUZZ_TARGET(name)                                              \
  static void glorp_fuzz_##name(const std::uint8_t* data, std::size_t size); \
  [[maybe_unused]] static const bool glorp_fuzz_registered_##name =          \
      ::glorp::fuzz::registerTarget(#name, glorp_fuzz_##name);               \
  static void glorp_fuzz_##name(const std::uint8_t* data, std::size_t size)
#else
#define GLORP_FUZZ_TARGET(name)                                                       \
  static void glorp_fuzz_##name(const std::uint8_t* data, std::size_t size);          \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    glorp_fuzz_##name(data, size);                                                    \
    return 0;                                                                         \
  }                                                                                   \
  static void glorp_fuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
