/*
 * Opens DejaVu faces through SDL_ttf on demand, then measures and draws single lines with them. A
 * face id picks a table row by its remainder modulo kTableFonts, and ids from kBoldOffset up use
 * the bold file for that row. Calls go through one Engine, made on first use, which starts the
 * library, keeps each face it opens and closes them at the end. libraryLock() is held while the
 * library starts or stops and while faces open or close. Missing fonts raise an exception.
 */
#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/log.h"

namespace glorp::text {

namespace {

constexpr const char* kSansBold = "DejaVuSans-Bold.ttf";
constexpr const char* kSans = "DejaVuSans.ttf";
constexpr const char* kMono = "DejaVuSansMono.ttf";
constexpr const char* kMonoBold = "DejaVuSansMono-Bold.ttf";
constexpr const char* kCondBold = "DejaVuSansCondensed-Bold.ttf";

// A row's position is its font id, so inserting or reordering rows changes what callers get. Row 0
// also serves ids out of range.
const std::array<FontSpec, kTableFonts> kTable = {{
    {kSansBold, 40, "default UI, large menu labels"},
    {kSansBold, 34, "number font 1"},
    {kSansBold, 30, "number font 2"},
    {kSansBold, 26, "number font 3, large body"},
    {kSansBold, 22, "number font 4, small body"},
    {kSansBold, 38, "menu headings, large"},
    {kSansBold, 30, "menu headings, small; button labels"},
    {kSansBold, 24, "settings labels"},
    {kMono, 20, "debug"},
    {kMonoBold, 18, "debug, small"},
    {kSans, 16, "fine print"},
    {kSans, 20, "small body"},
    {kSans, 22, "shared regular"},
    {kSansBold, 22, "shared bold"},
    {kSans, 28, "medium"},
    {kSansBold, 28, "medium-large"},
    {kSansBold, 28, "headings"},
    {kSansBold, 34, "title buttons, small layout"},
    {kCondBold, 30, "round label"},
    {kSans, 18, "captions"},
}};

// Compares pointers, not text, which works because the table is filled from these same constants.
// Files that are already bold come back unchanged.
const char* boldFile(const char* file) {
  if (file == kSans) return kSansBold;
  if (file == kMono) return kMonoBold;
  return file;
}

bool isFile(const std::string& p) {
  // stat() follows symbolic links, so a link to a font file counts but a directory does not.
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A null face means that slot has not been opened yet, and its height is meaningful only once
// face() has filled it.
struct Engine {
  std::array<TTF_Font*, 2 * kTableFonts> faces{};
  std::array<int, 2 * kTableFonts> heights{};

  Engine() {
    std::lock_guard<std::mutex> lock(libraryLock());
    if (!TTF_WasInit() && TTF_Init() != 0)
      throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  }
  ~Engine() {
    std::lock_guard<std::mutex> lock(libraryLock());
    // Faces must be closed before TTF_Quit(), while the library is still running.
    for (TTF_Font*& f : faces)
      if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
  }

  // Opens a face on first request and reuses it afterwards. If opening fails the slot stays null,
  // so a later call tries again.
  TTF_Font* face(int id) {
    if (id < 0 || id >= static_cast<int>(faces.size())) id = 0;
    if (!faces[id]) {
      const FontSpec& font = fontSpec(id % kTableFonts);
      const char* file = id >= kBoldOffset ? boldFile(font.file) : font.file;
      std::string path = fontDir() + "/" + file;
      std::lock_guard<std::mutex> lock(libraryLock());
      faces[id] = TTF_OpenFont(path.c_str(), font.size);
      if (!faces[id]) throw std::runtime_error("could not open font " + path + ": " + TTF_GetError());
      TTF_SetFontHinting(faces[id], TTF_HINTING_LIGHT);
      int w = 0, h = 0;
      // Measured after the hinting is set, so the height belongs to the face as it will be drawn.
      TTF_SizeUTF8(faces[id], "A", &w, &h);
      heights[id] = h;
    }
    return faces[id];
  }
};

}  // namespace

std::mutex& libraryLock() {
  static std::mutex* m = new std::mutex;  // never torn down: faces may close at exit
  return *m;
}

namespace {

// The engine is built once, on the first call, even if threads race for it. If its constructor
// throws, the next call tries again.
Engine& engine() {
  static Engine e;
  return e;
}

}  // namespace

const FontSpec& fontSpec(int font) {
  if (font < 0 || font >= kTableFonts) font = 0;
  return kTable[font];
}

const std::string& fontDir() {
  // The search runs once and its result is kept; a throw leaves `dir` unset, so the next call
  // searches again. Only the two sans files are checked here, so a missing mono or condensed file
  // shows up when face() opens it.
  static const std::string dir = [] {
    const char* candidates[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                "/usr/local/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF"};
    for (const char* c : candidates)
      if (isFile(std::string(c) + "/" + kSansBold) && isFile(std::string(c) + "/" + kSans))
        return std::string(c);
    std::string msg =
        "the DejaVu fonts are missing (looked in /usr/share/fonts/truetype/dejavu and others); "
        "install the package fonts-dejavu-core";
    logLine(msg);
    throw std::runtime_error(msg);
  }();
  return dir;
}

int lineHeight(int face) {
  Engine& e = engine();
  // Called for its side effect of filling the height. It corrects a bad id only in its own copy,
  // so the same fallback to 0 is repeated below.
  e.face(face);
  if (face < 0 || face >= static_cast<int>(e.heights.size())) face = 0;
  return e.heights[face];
}

int lineWidth(int face, std::string_view line) {
  if (line.empty()) return 0;
  // The same lines are measured frame after frame (a wrapped text once for each place it
  // might break): each face's widths are kept, a few thousand lines at most.
  struct Widths {
    std::string key;
    std::unordered_map<std::string, int> of;
  };
  // One cache per thread, so lookups need no lock. `key` is a member so its storage is reused from
  // call to call.
  thread_local Widths known;
  // The id's raw bytes have a fixed length, so the same text in two faces cannot share a key.
  known.key.assign(reinterpret_cast<const char*>(&face), sizeof face);
  known.key.append(line);
  if (auto it = known.of.find(known.key); it != known.of.end()) return it->second;
  // Reached only on a miss; the whole table is dropped instead of tracking which lines are old.
  if (known.of.size() >= 4096) known.of.clear();
  // TTF wants a terminated string; most lines are short, so keep them on the stack.
  char buf[512];
  std::string heap;
  const char* p;
  // Strictly less leaves room for the terminator: 511 bytes fit on the stack, 512 go to the heap.
  if (line.size() < sizeof buf) {
    std::memcpy(buf, line.data(), line.size());
    buf[line.size()] = 0;
    p = buf;
  } else {
    heap.assign(line);
    p = heap.c_str();
  }
  int w = 0, h = 0;
  TTF_SizeUTF8(engine().face(face), p, &w, &h);
  known.of.emplace(known.key, w);
  return w;
}

// May open the face, so it can throw like the other calls.
bool hasGlyph(int face, char32_t c) { return TTF_GlyphIsProvided32(engine().face(face), c) != 0; }

// On an empty line or a failed SDL call it returns false with `w` and `h` at 0 and `rgba`
// untouched. The text is drawn white, with the glyph shapes in the alpha channel.
bool rasterise(int face, std::string_view line, std::vector<std::uint8_t>& rgba, int& w, int& h) {
  w = h = 0;
  if (line.empty()) return false;
  std::string s(line);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(engine().face(face), s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return false;
  // RGBA32 means bytes in the order R, G, B, A on any machine.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surf);
  if (!conv) return false;
  w = conv->w;
  h = conv->h;
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  SDL_LockSurface(conv);
  // A surface row may be padded beyond w x 4 bytes, so rows are copied one at a time and `rgba`
  // ends up tightly packed.
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + static_cast<std::size_t>(y) * w * 4,
                static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                static_cast<std::size_t>(w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return true;
}

}  // namespace glorp::text
