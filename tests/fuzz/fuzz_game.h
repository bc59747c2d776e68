// The real game, booted once per fuzz process, headless and without drawing, with a save
// folder of its own (in memory where the system has one, since saves sync to disk).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/data.h"
#include "platform/log.h"
#include "platform/world.h"
#include "run/boot_layers.h"

namespace glorp::fuzz {

class FuzzGame {
 public:
  // Boots, then jumps to the title as the developer jump does and waits until it is there.
  FuzzGame() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "glorp-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir_ = tmpl;
    setLogToStderr(false);
    BootOptions o;
    o.mode = BootOptions::Mode::Headless;
    o.draw = false;
    o.seed = 7;
    o.saveDir = dir_;
    o.room = "Roo_TitleMenu";
    o.bootFirst = true;
    app_ = BootGame(std::move(o));
    if (!goTo("Roo_TitleMenu")) std::abort();
  }
  FuzzGame(const FuzzGame&) = delete;
  FuzzGame& operator=(const FuzzGame&) = delete;

  void step(int frames) {
    for (int i = 0; i < frames; ++i) app_->frame(raw_);
  }
  // Steps until the room has started (after asking for it unless it is already there).
  bool goTo(const std::string& room) {
    World& w = app_->world();
    if (w.room() != room) w.gotoRoom(room);
    for (int i = 0; i < 600 && !(w.room() == room && w.roomStarted()); ++i) step(1);
    return w.room() == room;
  }
  World& world() { return app_->world(); }
  const std::string& saveDir() const { return dir_; }
  std::string file(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }

 private:
  std::string dir_;
  std::unique_ptr<App> app_;
  RawInput raw_;
};

// The one game of this process. It is never torn down (the exit would meet other statics
// already gone); its save folder goes at exit.
inline FuzzGame& fuzzGame() {
  static FuzzGame* g = [] {
    auto* game = new FuzzGame();
    static std::string dir = game->saveDir();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    return game;
  }();
  setRt(&g->world());
  return *g;
}

// Reads a fuzz input from its front, a few bytes at a time; past the end every read gives 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  bool empty() const { return p_ >= end_; }
  std::uint8_t byte() { return empty() ? 0 : *p_++; }
  std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
  double real() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  std::string text(std::size_t most) {
    std::string s;
    const std::size_t n = std::min<std::size_t>(byte(), most);
    for (std::size_t i = 0; i < n && !empty(); ++i) s += static_cast<char>(byte());
    return s;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

// A value a damaged file could hold in place of `was`.
inline Json damagedValue(const Json& was, Bytes& b) {
  switch (b.byte() % 10) {
    case 0:
      return b.real();  // any bits: NaN and infinity turn into null in the text
    case 1:
      return static_cast<double>(static_cast<std::int16_t>(b.u16()));
    case 2: {
      const double sign = b.byte() & 1 ? -1 : 1;
      return sign * std::pow(10.0, b.byte() % 40);
    }
    case 3:
      return (b.byte() & 1) != 0;
    case 4:
      return b.text(40);
    case 5: {
      // A list of another length, its entries taken from the old list where it has them.
      Json list = Json::array();
      const std::size_t n = b.byte() % 40;
      for (std::size_t i = 0; i < n; ++i)
        list.push_back(was.is_array() && i < was.size() ? was[i] : Json(static_cast<double>(b.byte()) - 2));
      return list;
    }
    case 6:
      return nullptr;
    case 7:
      return Json::object({{"x", 1}});
    case 8: {
      // One entry of a list changed.
      Json list = was.is_array() ? was : Json::array({was});
      if (!list.empty()) list[b.byte() % list.size()] = damagedValue(list[0], b);
      return list;
    }
    default:
      return was.is_number() ? Json(was.get<double>() + static_cast<double>(static_cast<std::int8_t>(b.byte())))
                             : Json(static_cast<double>(b.byte()));
  }
}

// Edits up to `most` members of `obj` as the bytes say: deleted, or given a damaged value.
inline void damageMembers(Json& obj, Bytes& b, int most = 6) {
  if (!obj.is_object() || obj.empty()) return;
  const int edits = 1 + b.byte() % most;
  for (int e = 0; e < edits && !b.empty(); ++e) {
    auto it = obj.begin();
    std::advance(it, b.u16() % obj.size());
    const std::string key = it.key();
    if (b.byte() % 8 == 0)
      obj.erase(key);
    else
      obj[key] = damagedValue(obj[key], b);
    if (obj.empty()) return;
  }
}

// The fuzz input as a stored record: a JSON text as it is when it starts like one, else
// `good` with members damaged by the bytes.
inline std::string storedText(const Json& good, const std::uint8_t* data, std::size_t size) {
  if (size > 0 && (data[0] == '[' || data[0] == '{' || data[0] == ' ' || data[0] == '"'))
    return std::string(reinterpret_cast<const char*>(data), size);
  Bytes b(data, size);
  Json rec = good;
  if (rec.is_array() && !rec.empty()) damageMembers(rec[0], b);
  return rec.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace glorp::fuzz
