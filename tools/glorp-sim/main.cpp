// glorp-sim: runs the game headless for a number of frames, fed by an input script, and
// writes JSON dumps of the game state and PNG screenshots at chosen frames.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "board/board_room.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/merge.h"
#include "board/peg.h"
#include "board/restock.h"
#include "cafe/cafe_door.h"
#include "console/console_call.h"
#include "console/event_command.h"
#include "console/room_jump.h"
#include "console/round_command.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "item_effects/statuses.h"
#include "items/event_log.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "meta/skins.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"
#include "presentation/backdrops.h"
#include "perks/gift_screen.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/records.h"
#include "platform/app.h"
#include "platform/input_script.h"
#include "platform/log.h"
#include "platform/probe.h"
#include "platform/rng.h"
#include "platform/storage.h"
#include "platform/world.h"
#include "run/boot_layers.h"
#include "shop/black_market.h"
#include "shop/unique_items.h"
#include "shop/venue_open.h"
#include "play_through.h"
#include "console_lines.h"

namespace {

using namespace glorp;

// Printed by --help on stdout and after a usage error on stderr. The ranges are written out by
// hand here and again in parseArgs's checks and messages, so a changed limit has to be changed in
// each place; the item skins' 0..18, for one, is kItemSkins - 1 in the check.
constexpr const char* kUsage =
    "usage: glorp-sim --frames N [--seed S] [--room NAME] [--display WxH] [--save-dir DIR]\n"
    "                 [--input FILE] [--dump FRAME:FILE.json]... [--screenshot FRAME:FILE.png]...\n"
    "                 [--no-draw] [--item SLOT:KIND]... [--perk ID]... [--gift] [--tour-zones]\n"
    "                 [--status NAME:OP:AMOUNT]...\n"
    "                 [--enchant CELL:KIND]... [--events FILE] [--event special:N|boss:N]\n"
    "                 [--venue shop|blackmarket|cafe|claw] [--key ID]... [--money N] [--round N]\n"
    "                 [--cloud-dir DIR] [--cloud signed-in|signed-out] [--window] [--play-through]\n"
    "                 [--skin CODE] [--item-skin N]...\n"
    "                 [--supervisor N] [--beaten LIST] [--challenge N]\n"
    "                 [--console] [--console-line TEXT]...\n"
    "Frames are numbered from 1; a dump at FRAME is taken after that frame (0: after boot).\n"
    "--skin CODE owns and wears the ball skin of that code name, --item-skin N (0..18) owns and\n"
    "switches on item skin N, as the warehouse leaves them, once the player's save has been read\n"
    "(the splash room's first frames, before any --room is entered), added to what it holds; they\n"
    "are saved like the warehouse's, so pair them with --save-dir to keep the player's save as it is.\n"
    "--item puts item kind KIND (0..183) in slot SLOT (1..7) once a board with the item manager\n"
    "is up; --perk sends perk ID (1..32) flying to the row from (950, 540) there, in the order\n"
    "given; --gift opens the perk gift there; --status changes status\n"
    "NAME (Hazard, Acid, SuperAcid, Dynamite, Blank3, Blank4, Blank5) once the board is up, in\n"
    "the order given: OP 0 subtracts AMOUNT, 1 adds it, 2 sets the value to it; --events writes\n"
    "the event log, one entry a line; --enchant brings enchantment KIND (1..19, 21..43 but 26,\n"
    "31, 35, 41) to the peg on board cell CELL (1..21) through a bolt once the board stands\n"
    "ready to aim; --event starts special or boss event N once the board is up, as the\n"
    "developer console's event commands do.\n"
    "--venue shop opens the shop once the first board has fallen in and merged (no visit is\n"
    "counted), --venue blackmarket the black market, --venue claw the claw machine, --venue cafe the shop with the three\n"
    "extra slots bought, walking through the cafe door once the shop has faded in (the door's\n"
    "own wipe follows; no visit is counted); --key ID puts key ID (0 Suspicious,\n"
    "1 Plastic) in the row under the slots once a board room is up, as a continued run does,\n"
    "in the order given; --money N (0 to the run's money cap) sets the money and --round N (1..80) moves\n"
    "to round N as the console's commands do, both once the board is up, before the venue.\n"
    "--cloud-dir DIR (else GLORP_CLOUD_DIR) keeps the games service's saved game in DIR, so the\n"
    "settings follow the player there: two save folders sharing DIR act as two devices; --cloud\n"
    "says whether a player is signed in to it (signed in by default). Without a folder the\n"
    "settings are saved locally only.\n"
    "--play-through plays a classic run from the title to the win screen, for measuring: each\n"
    "screen answered by the pointer where its button is drawn, one aimed shot a round whose\n"
    "score is topped up to the round's goal; it stops 240 frames into the win screen and\n"
    "prints each round's memory and the run's peak. --frames is then a cap (default 400000);\n"
    "exit status 1 if the run is lost or stuck. It takes none of the options that set a board up.\n"
    "--supervisor N (0..11) starts the --room Roo_Main run (the room it implies) under\n"
    "supervisor N, as the supervisor screen's go button starts it.\n"
    "--beaten LIST marks challenges and trial levels beaten once the player's save has been read,\n"
    "as --skin, and saves the records with the rest of the save kept: comma-separated challenge\n"
    "ids 0..11 and L1..L5 for trial levels 1..5.\n"
    "--challenge N (0..9) starts the --room Roo_Main run (the room it implies) as challenge N.\n"
    "--console gives the developer console's permission from the first frame on (nothing in the\n"
    "game gives it): Shift and the console key (Enter) open it. --console-line TEXT (implies\n"
    "--console) opens it once the room (--room, else the first after the splash) has been up\n"
    "30 frames, types TEXT and submits it with Enter, each given line a few frames apart, and\n"
    "prints the reply.\n"
    "Input script, one event per line, taking effect in frame FRAME:\n"
    "  FRAME mouse X Y         pointer to room position (X, Y)\n"
    "  FRAME down BUTTON|KEY   press and hold (BUTTON: left, right, middle)\n"
    "  FRAME up BUTTON|KEY     let go\n"
    "  FRAME text STRING       type STRING (\\n, \\r, \\b for backspace, \\\\)\n"
    "KEY: a virtual-key code of two or more digits, or a name: A..Z, 0..9, F1..F12, Escape,\n"
    "Enter, Space, Tab, Shift, Control, Alt, Backspace, Delete, Left, Up, Right, Down...\n"
    "('left'/'right' in lower case are mouse buttons, 'Left'/'Right' the arrow keys).\n"
    "# starts a comment.\n";

// Thrown while the arguments and the input script are read. main prints its message with the usage
// text and exits with status 2, so the message should name the option and the value it got.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file to write at a frame, used for dumps and screenshots alike. Frame 0 is allowed for a dump,
// taken after boot, while parseArgs refuses it for a screenshot because nothing has been drawn
// yet.
struct Shot {
  long frame;
  std::string path;
};

// Leaves `out` untouched when the text is refused. Callers pass variables they have not set, so
// they may read them only after a true result.
bool parseWhole(const std::string& s, long long lo, long long hi, long long& out) {
  const auto v = parseWholeNumber(s, lo, hi);
  if (v) out = *v;
  return v.has_value();
}

// Splits at the first colon, so the file name may hold more of them: "420:a:b.json" is frame 420
// and the file "a:b.json". The frame is not held against --frames here, since that option may come
// later on the command line; parseArgs does it after its loop.
Shot parseAt(const std::string& opt, const std::string& v) {
  const auto colon = v.find(':');
  long long f;
  if (colon == std::string::npos || !parseWhole(v.substr(0, colon), 0, 1'000'000'000, f) ||
      colon + 1 >= v.size())
    throw UsageError(opt + " wants FRAME:FILE, got '" + v + "'");
  return {static_cast<long>(f), v.substr(colon + 1)};
}

// Read as the game reads its saves: a regular file of a bounded size, so a device or a
// FIFO is refused before a byte is read.
constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

// A file that cannot be read and a script that does not parse both end as a UsageError. main calls
// this before the game boots, so a mistake in the script is reported before any frame is run.
std::vector<ScriptEvent> readScript(const std::string& file) {
  ReadFailure why = ReadFailure::None;
  const std::optional<std::string> text = Storage::readFile(file, kMaxScriptBytes, &why);
  if (!text) throw UsageError(std::string("cannot read input script ") + file + ": " + readFailureText(why));
  InputScript s = parseInputScript(*text, file);
  if (!s.error.empty()) throw UsageError(s.error);
  return std::move(s.events);
}

struct ItemAt {
  int slot, kind;
};

struct EnchantAt {
  int cell, kind;
};

struct StatusChange {
  std::string name;
  int op;
  double amount;
};

// NAME:OP:AMOUNT with one of the seven names, an operation 0..2 and a finite amount.
StatusChange parseStatus(const std::string& v) {
  // For "Acid:2:1.5" the colons are at 4 and 6, which gives the name "Acid", the operation "2" and
  // the amount "1.5". The second search runs only if the first found a colon, so one check of c2
  // covers both being missing.
  const auto c1 = v.find(':');
  const auto c2 = c1 == std::string::npos ? std::string::npos : v.find(':', c1 + 1);
  const std::string bad = "--status wants NAME:OP:AMOUNT with a status name, OP 0..2 and a number, got '" + v + "'";
  if (c2 == std::string::npos) throw UsageError(bad);
  StatusChange s{v.substr(0, c1), 0, 0};
  long long op;
  if (!IsStatusName(s.name) || !parseWhole(v.substr(c1 + 1, c2 - c1 - 1), 0, 2, op)) throw UsageError(bad);
  s.op = static_cast<int>(op);
  const std::string amount = v.substr(c2 + 1);
  // std::stod stops at the first character it cannot use and reports success, so the count it used
  // is compared with the whole length: "5x" uses 1 of 2 characters and is refused. It also reads
  // "inf" and "nan", which the finite check turns away, and throws on an amount out of range.
  std::size_t used = 0;
  try {
    s.amount = std::stod(amount, &used);
  } catch (const std::exception&) {
    throw UsageError(bad);
  }
  if (amount.empty() || used != amount.size() || !std::isfinite(s.amount)) throw UsageError(bad);
  return s;
}

struct EventAsk {
  EventTable table = EventTable::Special;
  double id = -1;
};

// Everything the command line asked for. parseArgs fills it in, and run and its helpers read it as
// const; what has already been carried out is kept apart, in flags local to run.
struct Options {
  std::optional<EventAsk> event;
  // -1 stands for not given, which tells a missing --frames from an explicit 0.
  long frames = -1;
  BootOptions boot;
  std::string input;
  std::vector<Shot> dumps, shots;
  std::vector<ItemAt> items;
  std::vector<int> perks;
  std::vector<EnchantAt> enchants;
  bool gift = false;
  bool tourZones = false;
  bool window = false;  // drawn in a real window, as fast as frames go
  bool playThrough = false;
  std::vector<StatusChange> statuses;
  std::string events;
  bool shop = false;
  bool blackMarket = false;
  bool claw = false;
  std::vector<int> keys;  // unique ids, in row order
  bool cafe = false;  // the shop with every slot bought, then in through the cafe door
  std::optional<long long> money, round;
  std::string skin;
  std::vector<int> itemSkins;
  std::optional<long long> supervisor;
  std::vector<int> beatenChallenges, beatenLevels;
  std::optional<long long> challenge;
  bool console = false;
  std::vector<std::string> consoleLines;
};

// Reads the arguments in two passes of thought: the loop checks each option by itself, and
// whatever depends on several options waits until the loop is over. That keeps the order of the
// options free, so --dump may come before --frames. An option that takes one value keeps the last
// one given, while the repeatable ones collect in a vector in the order given.
Options parseArgs(int argc, char** argv) {
  Options o;
  o.boot.mode = BootOptions::Mode::Headless;
  // Takes `i` by reference and moves it on, so the loop does not read the value again as an
  // option. The next argument is taken as it stands, even if it begins with dashes.
  auto value = [&](int& i, const std::string& opt) -> std::string {
    if (i + 1 >= argc) throw UsageError(opt + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    long long n;
    if (a == "--frames") {
      const std::string v = value(i, a);
      if (!parseWhole(v, 0, 1'000'000'000, n))
        throw UsageError("--frames wants a whole number, got '" + v + "'");
      o.frames = static_cast<long>(n);
    } else if (a == "--seed") {
      const std::string v = value(i, a);
      if (!parseWhole(v, 0, static_cast<long long>(Rng::kMaxFreshSeed), n))
        throw UsageError("--seed wants a whole number from 0 to 9999999999, got '" + v + "'");
      o.boot.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--room") {
      o.boot.room = value(i, a);
      o.boot.bootFirst = true;
      if (o.boot.room.empty()) throw UsageError("--room needs a room name");
    } else if (a == "--display") {
      const std::string v = value(i, a);
      const auto x = v.find('x');
      long long w, h;
      // For "1280x720" the x is at 4, so the parts are "1280" and "720". The test for a missing x
      // has to come first, because the substrings are cut with its position.
      if (x == std::string::npos || !parseWhole(v.substr(0, x), 1, 16384, w) ||
          !parseWhole(v.substr(x + 1), 1, 16384, h))
        throw UsageError("--display wants WIDTHxHEIGHT, got '" + v + "'");
      o.boot.displayWidth = static_cast<int>(w);
      o.boot.displayHeight = static_cast<int>(h);
    } else if (a == "--save-dir") {
      o.boot.saveDir = value(i, a);
      if (o.boot.saveDir.empty()) throw UsageError("--save-dir needs a folder");
    } else if (a == "--input") {
      o.input = value(i, a);
    } else if (a == "--dump") {
      o.dumps.push_back(parseAt(a, value(i, a)));
    } else if (a == "--screenshot") {
      o.shots.push_back(parseAt(a, value(i, a)));
    } else if (a == "--item") {
      const std::string v = value(i, a);
      const auto colon = v.find(':');
      long long slot, kind;
      // The missing colon must be tested first: npos + 1 wraps round to 0, so a plain "5" would
      // otherwise be read whole as the kind. The || chain stops at the first failure, and slot and
      // kind are set once all of it has passed.
      if (colon == std::string::npos || !parseWhole(v.substr(0, colon), 1, 7, slot) ||
          !parseWhole(v.substr(colon + 1), 0, 183, kind))
        throw UsageError("--item wants SLOT:KIND with a slot 1..7 and a kind 0..183, got '" + v + "'");
      o.items.push_back({static_cast<int>(slot), static_cast<int>(kind)});
    } else if (a == "--perk") {
      const std::string v = value(i, a);
      long long id;
      if (!parseWhole(v, 1, 32, id)) throw UsageError("--perk wants a perk id 1..32, got '" + v + "'");
      o.perks.push_back(static_cast<int>(id));
    } else if (a == "--enchant") {
      const std::string v = value(i, a);
      const auto colon = v.find(':');
      long long cell, kind;
      // Kinds 20, 26, 31, 35 and 41 are named in the table but have no class.
      const auto classless = [](long long k) { return k == 20 || k == 26 || k == 31 || k == 35 || k == 41; };
      if (colon == std::string::npos || !parseWhole(v.substr(0, colon), 1, 21, cell) ||
          !parseWhole(v.substr(colon + 1), 1, 43, kind) || classless(kind))
        throw UsageError("--enchant wants CELL:KIND with a cell 1..21 and a kind 1..19 or 21..43 (not 26, 31, 35, "
                         "41), got '" + v + "'");
      o.enchants.push_back({static_cast<int>(cell), static_cast<int>(kind)});
    } else if (a == "--gift") {
      o.gift = true;
    } else if (a == "--tour-zones") {
      o.tourZones = true;
    } else if (a == "--status") {
      o.statuses.push_back(parseStatus(value(i, a)));
    } else if (a == "--event") {
      const std::string v = value(i, a);
      const auto colon = v.find(':');
      // Without a colon this is the whole text, which the next check refuses through `colon`
      // itself. The id is checked here for being a number and no further; what the event table
      // makes of it comes back as the text startEvent prints.
      const std::string which = v.substr(0, colon);
      double id = 0;
      if (colon == std::string::npos || (which != "special" && which != "boss") ||
          !readConsoleNumber(std::string_view(v).substr(colon + 1), id))
        throw UsageError("--event wants special:N or boss:N, got '" + v + "'");
      o.event = EventAsk{which == "special" ? EventTable::Special : EventTable::Boss, id};
    } else if (a == "--events") {
      o.events = value(i, a);
      if (o.events.empty()) throw UsageError("--events needs a file");
    } else if (a == "--venue") {
      const std::string v = value(i, a);
      if (v == "shop")
        o.shop = true;
      else if (v == "blackmarket")
        o.blackMarket = true;
      else if (v == "cafe")
        o.shop = o.cafe = true;
      else if (v == "claw")
        o.claw = true;
      else
        throw UsageError("--venue wants shop, blackmarket, cafe or claw, got '" + v + "'");
    } else if (a == "--key") {
      const std::string v = value(i, a);
      long long id;
      if (!parseWhole(v, 0, 1, id)) throw UsageError("--key wants a key id 0 or 1, got '" + v + "'");
      o.keys.push_back(static_cast<int>(id));
    } else if (a == "--money") {
      const std::string v = value(i, a);
      // The upper bound here is a first limit. The run's own cap is not known until a LvlMGMT
      // exists, so setMoneyAndRound compares the amount with MaxMoney later.
      if (!parseWhole(v, 0, 1'000'000'000, n)) throw UsageError("--money wants a whole number from 0, got '" + v + "'");
      o.money = n;
    } else if (a == "--round") {
      const std::string v = value(i, a);
      if (!parseWhole(v, 1, 80, n)) throw UsageError("--round wants a whole number from 1 to 80, got '" + v + "'");
      o.round = n;
    } else if (a == "--skin") {
      o.skin = value(i, a);
      // Refusing an unknown name here is what lets wearSkins pass the index on without a check of
      // its own.
      if (BallSkinIndex(o.skin) < 0) throw UsageError("--skin wants a ball skin's code name, got '" + o.skin + "'");
    } else if (a == "--item-skin") {
      const std::string v = value(i, a);
      if (!parseWhole(v, 0, kItemSkins - 1, n)) throw UsageError("--item-skin wants 0..18, got '" + v + "'");
      o.itemSkins.push_back(static_cast<int>(n));
    } else if (a == "--supervisor") {
      const std::string v = value(i, a);
      if (!parseWhole(v, 0, 11, n))
        throw UsageError("--supervisor wants a whole number from 0 to 11, got '" + v + "'");
      o.supervisor = n;
    } else if (a == "--challenge") {
      const std::string v = value(i, a);
      if (!parseWhole(v, 0, 9, n)) throw UsageError("--challenge wants a whole number from 0 to 9, got '" + v + "'");
      o.challenge = n;
    } else if (a == "--no-draw") {
      o.boot.draw = false;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--play-through") {
      o.playThrough = true;
    } else if (a == "--cloud-dir" || a == "--cloud") {
      const std::string v = value(i, a);
      // The cloud options report trouble as std::invalid_argument. It is turned into a UsageError
      // here and after the loop, because that is the type main catches around parseArgs.
      try {
        parseCloudOption(a, v.c_str(), o.boot.services);
      } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
      }
    } else if (a == "--beaten") {
      const std::string v = value(i, a);
      std::size_t at = 0;
      // For "3,L2" the first pass takes "3" and moves to 2, the second takes "L2" up to the end at
      // 4 and moves to 5, which ends the loop. With <= rather than < a trailing comma still gives
      // one last, empty part to look at, so "3," is not quietly read as "3".
      while (at <= v.size()) {
        const std::size_t comma = std::min(v.find(',', at), v.size());
        const std::string part = v.substr(at, comma - at);
        long long n = 0;
        // A level is an L and exactly one digit, and is stored as written, counted from 1;
        // markBeaten takes the 1 off again. Challenge ids are stored counted from 0.
        if (part.size() == 2 && part[0] == 'L' && parseWhole(part.substr(1), 1, 5, n))
          o.beatenLevels.push_back(static_cast<int>(n));
        else if (parseWhole(part, 0, 11, n))
          o.beatenChallenges.push_back(static_cast<int>(n));
        else
          throw UsageError("--beaten wants challenge ids 0..11 and L1..L5, got '" + part + "'");
        at = comma + 1;
      }
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--console-line") {
      o.consoleLines.push_back(value(i, a));
      o.console = true;
    } else if (a == "--help" || a == "-h") {
      // Ends the program from inside the loop, so arguments after --help are not looked at, though
      // a mistake before it is still reported first.
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      throw UsageError("unknown argument '" + a + "'");
    }
  }
  if (o.playThrough) {
    if (!o.boot.room.empty()) throw UsageError("--play-through starts at the title: no --room");
    // Those act once a board is up, and the first board it meets is the lesson's.
    const bool boardSetUp = !o.items.empty() || !o.perks.empty() || o.gift || !o.statuses.empty() ||
                            !o.enchants.empty() || o.event || o.shop || o.blackMarket || o.claw ||
                            !o.keys.empty() || o.money || o.round;
    if (boardSetUp)
      throw UsageError(
          "--play-through plays its own run: no --item, --perk, --gift, --status, --enchant, --event, "
          "--venue, --key, --money or --round");
    // Fills in the cap only if none was given, and has to stand before the check that --frames is
    // required.
    if (o.frames < 0) o.frames = 400000;
  }
  // Without a --room the main room is filled in just as --room Roo_Main would do it, so BootGame
  // sees no difference. The supervisor itself is applied by main after the boot.
  if (o.supervisor) {
    if (o.playThrough) throw UsageError("--supervisor starts in the main room: no --play-through");
    if (o.boot.room.empty()) {
      o.boot.room = "Roo_Main";
      o.boot.bootFirst = true;
    }
    if (o.boot.room != "Roo_Main")
      throw UsageError("--supervisor starts the main room's run: --room Roo_Main, got '" + o.boot.room + "'");
  }
  // If --supervisor was given too, the room is already Roo_Main by now and passes this check, so
  // the two options can be combined; main then applies the supervisor first and the challenge
  // second.
  if (o.challenge) {
    if (o.playThrough) throw UsageError("--challenge starts in the main room: no --play-through");
    if (o.boot.room.empty()) {
      o.boot.room = "Roo_Main";
      o.boot.bootFirst = true;
    }
    if (o.boot.room != "Roo_Main")
      throw UsageError("--challenge starts the main room's run: --room Roo_Main, got '" + o.boot.room + "'");
  }
  if (o.frames < 0) throw UsageError("--frames N is required");
  try {
    finishCloudOptions(o.boot.services);
  } catch (const std::invalid_argument& e) {
    throw UsageError(e.what());
  }
  if (!o.boot.saveDir.empty()) {
    // Nothing could be saved there: say so now rather than run on with the defaults.
    if (const std::string problem = Storage::makeFolder(o.boot.saveDir); !problem.empty())
      throw UsageError("--save-dir '" + o.boot.saveDir + "' " + problem);
  }
  // A frame past the end would never come up in run's loop and its file would be missing without a
  // word, so it is refused here, once --frames has its final value. Frame 0 passes for dumps.
  for (const auto& d : o.dumps)
    if (d.frame > o.frames) throw UsageError("--dump frame " + std::to_string(d.frame) + " is past --frames");
  for (const auto& s : o.shots) {
    if (s.frame < 1 || s.frame > o.frames)
      throw UsageError("--screenshot frame " + std::to_string(s.frame) +
                       " must be a drawn frame, 1 to --frames");
  }
  // The mode starts as Headless and is raised here to Offscreen and below to Window. Pictures and
  // a window exclude each other, so the second assignment does not overwrite the first.
  if (!o.shots.empty()) {
    if (!o.boot.draw) throw UsageError("--screenshot cannot be used with --no-draw");
    o.boot.mode = BootOptions::Mode::Offscreen;  // pictures need the software renderer
  }
  if (o.window) {
    if (!o.shots.empty()) throw UsageError("--window cannot be used with --screenshot");
    o.boot.mode = BootOptions::Mode::Window;
    o.boot.audioDevice = true;  // the music is made and mixed as the game's own window has it
  }
  // run walks both lists with a cursor that moves forward only, so they must be in ascending frame
  // order. The sort is stable, so files asked for at the same frame are written in the order
  // given.
  auto byFrame = [](const Shot& a, const Shot& b) { return a.frame < b.frame; };
  std::stable_sort(o.dumps.begin(), o.dumps.end(), byFrame);
  std::stable_sort(o.shots.begin(), o.shots.end(), byFrame);
  return o;
}

bool writeDump(const World& w, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  // Game strings may hold bytes that are not valid UTF-8. The replace handler writes a replacement
  // character for them, where the default handler would throw and end the run.
  out << worldDump(w).dump(2, ' ', false, OrderedJson::error_handler_t::replace) << '\n';
  // Closed before the stream is tested, so that a failure in writing out the last buffered bytes
  // is seen too. A file that could not be opened ends in the same test, since the stream has been
  // in a failed state from the start.
  out.close();
  if (!out) {
    std::fprintf(stderr, "glorp-sim: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Once a board with the item manager is up, the requested items go in, as the console's
// item command puts them. A kind it refuses is an error in the arguments.
bool placeItems(const World& w, const Options& o, bool& placed) {
  // run calls this after each frame. True means nothing is wrong, which includes nothing to do and
  // not yet possible; false means a refused item, on which run exits with status 2. The flag is
  // set before the work so that it is tried on one frame only. The helpers below use their flags
  // in the same way.
  if (placed || o.items.empty() || !w.roomStarted() || !w.first(ItemMGMT::classInfo())) return true;
  placed = true;
  for (const ItemAt& it : o.items) {
    if (!GiveItemToSlot(it.kind, it.slot)) {
      std::fprintf(stderr, "glorp-sim: --item %d:%d: kind %d cannot be held in a slot\n", it.slot, it.kind,
                   it.kind);
      return false;
    }
  }
  return true;
}

// Once a board with the perk manager is up, the requested perks fly to the row from
// (950, 540), as the console's perk command sends them, and the gift opens if asked for.
void takePerks(const World& w, const Options& o, bool& taken) {
  if (taken || (o.perks.empty() && !o.gift) || !w.roomStarted() || !w.first(PerkMGMT::classInfo()))
    return;
  // The perks go first and the gift after them, in the same frame. Either option alone is enough
  // to get here, so the list of perks may be empty.
  taken = true;
  for (int id : o.perks) LaunchPerkFromCentre(id);
  if (o.gift) GivePerk(-1, -1);
}

// Once the board stands (its pegs fallen in, ready to aim), the requested enchantments come in through
// bolts, as an event's banner brings them: the queue and the clock first.
bool placeEnchantments(World& w, const Options& o, bool& placed) {
  if (placed || o.enchants.empty() || !w.roomStarted()) return true;
  auto* em = w.first<EnchantMGMT>();
  LvlMGMT* l = w.first<LvlMGMT>();
  // Ready to aim: the pegs have fallen in and the round's goal is up.
  auto* launcher = w.first<GlorpLauncher>();
  // A board that is not ready is no error: the function returns true with `placed` still false,
  // and the next frame asks again. All of this has to hold in one and the same frame.
  if (!em || !l || !launcher || launcher->CanFire != 1 || !launcher->fullSize() || l->RGReady != 1 ||
      l->InRestockSeq != 0 || w.exists<FakePegPar>())
    return true;
  placed = true;
  // Tells EnchantThroughBolt which kinds are hostile. The last test has no upper end of its own;
  // it relies on parseArgs letting nothing above 43 through.
  const auto hostile = [](int k) {
    return k == 2 || k == 5 || k == 8 || k == 12 || k == 13 || k == 18 || k == 19 || k >= 38;  // 38..43: rocks
  };
  // Called once with the first kind asked for, however many follow, and before any bolt is sent.
  // front() is valid because an empty list has already returned at the top.
  StartEnchantments(o.enchants.front().kind);
  for (const EnchantAt& e : o.enchants) {
    const auto k = static_cast<std::size_t>(e.kind);
    // The kind is an index into the manager's table of class names. The tests go from the outside
    // in: the index within the table, a name that is not empty, a class found for it, and a class
    // that can be made. Whichever fails, the kind is refused with the same message.
    const ClassInfo* cls = k < em->EnchantObj.size() && !em->EnchantObj[k].empty() ? tableClass(em->EnchantObj[k]) : nullptr;
    if (!cls || !cls->make) {
      std::fprintf(stderr, "glorp-sim: --enchant %d:%d: kind %d has no enchantment here\n", e.cell, e.kind, e.kind);
      return false;
    }
    // The cell number indexes GridInst directly, with nothing taken off, so cell 1 is element 1. A
    // grid too short for the number gives a null cell, which ends in the message about no peg
    // below instead of a read past the end.
    auto* cell = e.cell < static_cast<int>(l->GridInst.size()) ? w.find<GridCell>(l->GridInst[static_cast<std::size_t>(e.cell)]) : nullptr;
    ParPeg* peg = nullptr;
    // Looks for a peg at the cell's own position and passes over dead ones. The loop does not stop
    // at the first find, so if several live pegs share the spot the last in the list is taken.
    if (cell)
      for (Entity* p : w.instancesAt(ParPeg::classInfo(), cell->x, cell->y))
        if (!static_cast<ParPeg*>(p)->PegDead) peg = static_cast<ParPeg*>(p);
    if (!peg) {
      std::fprintf(stderr, "glorp-sim: --enchant %d:%d: no peg stands on cell %d\n", e.cell, e.kind, e.cell);
      return false;
    }
    // A peg that already has an enchantment is skipped without an error. This comes before the two
    // random draws, so a skipped request does not move the random stream on.
    if (w.exists(peg->MyEnchInst)) continue;  // one enchantment a peg
    // The start point is drawn from the world's own generator, so using --enchant changes the
    // random numbers the game gets afterwards. The two draws are separate statements to fix their
    // order: as arguments of one call they could be evaluated either way round, and the same seed
    // could then give different points.
    const double fromX = static_cast<double>(w.rng().irandomRange(static_cast<std::int64_t>(kFieldLeft),
                                                                   static_cast<std::int64_t>(kFieldRight)));
    const double fromY = static_cast<double>(w.rng().irandomRange(-240, -80));
    EnchantThroughBolt(*peg, e.kind, hostile(e.kind), fromX, fromY);
  }
  return true;
}

// Once the board (with the run controller and the item manager) is up, the requested status changes are made, in the order given.
void changeStatuses(const World& w, const Options& o, bool& changed) {
  if (changed || o.statuses.empty() || !w.roomStarted() || !w.first(LvlMGMT::classInfo()) ||
      !w.first(ItemMGMT::classInfo()))
    return;
  changed = true;
  // The order counts: setting Acid to 5 and then adding 3 builds on the 5, while adding first is
  // wiped out by the set.
  for (const StatusChange& s : o.statuses) Status(s.name, s.op, s.amount);
}

// Once the board (with the run controller) is up, the requested event starts, as the
// console's command starts it; its answer is printed.
void startEvent(const World& w, const Options& o, bool& started) {
  // The answer is printed and nothing more is made of it: unlike an item or enchantment that is
  // refused, it neither stops the run nor changes the exit status.
  if (started || !o.event || !w.roomStarted() || !w.first(LvlMGMT::classInfo()) || !w.first(ItemMGMT::classInfo()))
    return;
  started = true;
  std::printf("glorp-sim: %s\n", TriggerEventCommand(o.event->table, o.event->id).c_str());
}

// Once the board is up, every zone's backdrop in turn, 120 frames apiece, each brought in
// by its cross-fade as the run's zone door brings it.
void tourZones(const World& w, const Options& o, long& since) {
  if (!o.tourZones || !w.roomStarted() || !w.first(LvlMGMT::classInfo())) return;
  constexpr long kFramesEach = 120;
  constexpr int kZones[] = {1, 2, 3, 4, 6, 5};
  // `since` counts the frames on which a board was up, not the frames of the run, so the tour
  // starts at 0 whenever the board arrives and stands still while there is none.
  const long step = since++;
  // Acts on the first frame of each stretch: step 0 brings zone 1, step 120 zone 2 and step 600
  // zone 5, the last in the list. At step 720 the index would be 6, the size of the list, and from
  // there on nothing more is picked.
  if (step % kFramesEach != 0 || step / kFramesEach >= static_cast<long>(std::size(kZones))) return;
  PickBackground(kZones[step / kFramesEach], true);
}

// Once the board is up, the money and the round are set as the console's commands set them.
// Money beyond the run's cap is an error in the arguments.
bool setMoneyAndRound(World& w, const Options& o, bool& done) {
  if (done || (!o.money && !o.round) || !w.roomStarted() || !w.first(LvlMGMT::classInfo()) ||
      !w.first(ItemMGMT::classInfo()))
    return true;
  done = true;
  // Not null, since the guard above has just seen one in the same frame.
  LvlMGMT* l = w.first<LvlMGMT>();
  if (o.money) {
    // Compared before Money is touched, so an amount over the cap leaves both the money and the
    // round as they were and ends the run with status 2. An amount equal to the cap is accepted.
    if (static_cast<double>(*o.money) > l->MaxMoney) {
      std::fprintf(stderr, "glorp-sim: --money %lld: more than the run's cap of %g\n", *o.money, l->MaxMoney);
      return false;
    }
    Money = static_cast<double>(*o.money);
  }
  if (o.round) MoveToRound(static_cast<double>(*o.round));
  return true;
}

// Once the first board has fallen in and merged and the game is not paused, the shop opens
// as the console's command opens it.
void openVenue(World& w, const Options& o, bool& opened) {
  if (opened || (!o.shop && !o.blackMarket && !o.claw) || !w.roomStarted() || PauseGame != 0) return;
  LvlMGMT* l = w.first<LvlMGMT>();
  auto* launcher = w.first<GlorpLauncher>();
  // The same signs of a settled board that placeEnchantments waits for, with the item manager
  // needed as well. run calls that function earlier in the frame, so requested enchantments are on
  // their way before the venue opens.
  if (!l || !w.first(ItemMGMT::classInfo()) || !launcher || launcher->CanFire != 1 || l->RGReady != 1 ||
      l->InRestockSeq != 0 || w.exists<FakePegPar>())
    return;
  opened = true;
  if (o.cafe) {
    // As the shop's slot button leaves it after each purchase still to make: one more slot
    // open, its state set and its lock gone.
    auto* im = w.first<ItemMGMT>();
    // From FactoryLevel 0 and ValidSlots 4, three passes open slots 5, 6 and 7 and end at level 3
    // with 7 valid slots. Starting from the present level means a slot already bought is not
    // counted again. SlotState is indexed by slot number, hence the 4 + level after the level has
    // gone up.
    while (l->FactoryLevel < 3) {
      l->FactoryLevel += 1;
      l->ValidSlots = std::min(7.0, l->ValidSlots + 1);
      const auto slot = static_cast<std::size_t>(4 + l->FactoryLevel);
      if (im && slot < im->SlotState.size()) im->SlotState[slot] = 1;
    }
    // Removing all the locks at once is right only because the loop above leaves no slot closed;
    // if it opened fewer, the locks would have to be picked out one by one.
    for (Entity* lock : w.all(LockedSlot::classInfo())) lock->destroy();
  }
  // One venue opens per run. If --venue was given more than once, the black market goes before the
  // claw machine and the claw machine before the shop, whatever their order on the command line.
  if (o.blackMarket)
    GiveItemBM(-1);
  else if (o.claw)
    GiveClawMachine();
  else
    GiveItem(-1);
}

// Once a board room's key row is up, the requested keys go into it.
void placeKeys(const World& w, const Options& o, bool& placed) {
  if (placed || o.keys.empty() || !w.roomStarted() || !w.first(UnqItemMGMT::classInfo())) return;
  placed = true;
  // Called once for each --key as given, so a key named twice is asked for twice.
  for (int id : o.keys) RestoreUniqueItem(id);
}

// With --venue cafe, a press of the door once the shop is fully shown.
void walkIntoCafe(World& w, const Options& o, bool opened, bool& walked) {
  // `opened` is openVenue's flag, so the door is left alone until that function has done its part.
  // `walked` keeps this to a single press: without it the door would be pressed again on each
  // later frame in which the shop is fully shown.
  if (!o.cafe || !opened || walked) return;
  const ItemMGMT* im = w.first<ItemMGMT>();
  auto* door = w.first<GoToCafeBtn>();
  if (!im || !door || im->ShopFadeVal < 1 || im->AllowChoose != 1) return;
  walked = true;
  door->CafeDoorState = 1;
}

// Writes the whole log at once at the end of a run, so a log without entries still leaves an empty
// file behind.
bool writeEvents(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (const EventLogEntry& e : EventLog::get().entries()) out << e.line() << '\n';
  out.close();
  if (!out) std::fprintf(stderr, "glorp-sim: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// Owned and worn as the warehouse leaves them; a run started afterwards wears them.
void wearSkins(const Options& o) {
  // Owning comes before wearing. The item skins need one step more: ToggleCosmetic flips the
  // switch, so it is called only when the skin is off. Otherwise a skin the save already has on,
  // or one named twice on the command line, would end up off.
  if (!o.skin.empty()) {
    OwnCosmetic(kBallSkinKind, BallSkinIndex(o.skin));
    SelectGlorpSkin(o.skin);
  }
  for (int s : o.itemSkins) {
    OwnCosmetic(kItemSkinKind, s);
    if (ReturnCosmeticToggled(kItemSkinKind, s) == 0) ToggleCosmetic(kItemSkinKind, s);
  }
}

// Beaten as a won run leaves them, and saved, so the records read later say the same.
void markBeaten(const Options& o) {
  GAME* g = game();
  // Returns before the saves when nothing was asked for, so a run without --beaten does not write
  // the records from here. The ids need no check: parseArgs keeps challenges to 0..11.
  if (!g || (o.beatenChallenges.empty() && o.beatenLevels.empty())) return;
  for (int id : o.beatenChallenges) g->BeatChallenge[static_cast<std::size_t>(id)] = 1;
  // The five levels are separate fields, so a table of pointers turns a number into a field: level
  // 1 is element 0 and level 5 is element 4. parseArgs lets no other level through.
  double* levels[] = {&g->BeatGlorpTrialsLvl1, &g->BeatGlorpTrialsLvl2, &g->BeatGlorpTrialsLvl3,
                      &g->BeatGlorpTrialsLvl4, &g->BeatGlorpTrialsLvl5};
  for (int level : o.beatenLevels) *levels[level - 1] = 1;
  SaveData("Progression");
  SaveData("GlorpTrials");
}

// The splash room asks for the saved records as it starts and they are read a frame later:
// until then a record saved would be the defaults, and the load would undo what was set.
bool saveRead(const World& w) {
  return w.roomStarted() && w.room() != "Roo_PreInit" && !w.exists(Loader::classInfo());
}

// Runs the frames and returns the exit status: 0 for success, 1 for a file not written or a
// play-through that failed, 2 for an option the board refused. In a frame the input is gathered
// first, then the game steps, then the set-up options act, and dumps and screenshots come last. A
// dump therefore shows what was set directly in its frame, while whatever the game has to carry
// out itself starts with the next one.
int run(App& app, const Options& o, const std::vector<ScriptEvent>& events) {
  World& w = app.world();
  // Lives across the whole loop: a key or button stays down until something lets it go, as a held
  // key does.
  RawInput raw;
  std::size_t ev = 0, dump = 0, shot = 0;
  bool ok = true;
  bool itemsPlaced = false, perksTaken = false, statusesChanged = false, enchantsPlaced = false;
  bool eventStarted = false, moneyAndRoundSet = false, venueOpened = false, keysPlaced = false,
       cafeWalked = false, recordsSet = false;
  long touring = 0;
  PlayThrough play;
  ConsoleTypist typist(o.consoleLines, o.boot.room);
  long last = o.frames;
  if (!o.events.empty()) EventLog::get().start();

  // After boot and before the first frame, so none of the set-up options has acted yet. The list
  // is sorted, so the dumps for frame 0 are at its front.
  for (; dump < o.dumps.size() && o.dumps[dump].frame == 0; ++dump) ok &= writeDump(w, o.dumps[dump].path);
  for (long f = 1; f <= o.frames; ++f) {
    // The cursor moves only on an exact match, so this relies on the events being in ascending
    // frame order. An event whose frame had already gone by would hold back all those behind it.
    for (; ev < events.size() && events[ev].frame == f; ++ev) {
      const ScriptEvent& e = events[ev];
      switch (e.kind) {
        case ScriptEvent::Kind::Mouse:
          placePointer(raw, w, e.x, e.y);
          break;
        case ScriptEvent::Kind::Down:
        case ScriptEvent::Kind::Up:
          // Down and Up set the same state to true or false. The code is an index into the mouse
          // buttons or into the keys, and `button` says which of the two.
          if (e.button)
            raw.mouse[static_cast<std::size_t>(e.code)] = e.kind == ScriptEvent::Kind::Down;
          else
            raw.keys[static_cast<std::size_t>(e.code)] = e.kind == ScriptEvent::Kind::Down;
          break;
        case ScriptEvent::Kind::Text:
          raw.typed += e.text;
          break;
      }
    }
    // Comes after the script's events and writes to the same RawInput, so where both touch the
    // same key or the pointer the later one wins.
    if (o.playThrough) play.beforeFrame(w, raw);
    if (o.console) {
      // Given again each frame: a restart of the game makes GAME afresh.
      if (GAME* g = game()) g->AllowConsole = true;
      typist.beforeFrame(w, raw);
    }
    app.frame(raw);
    // Keys are a state but text is an event: left in place, it would be typed again on the next
    // frame.
    raw.typed.clear();
    // `last` keeps the number of frames really run for the closing lines. Leaving by break rather
    // than return means the event log is still written.
    if (o.window && app.windowClosed()) {
      last = f;
      break;
    }
    if (o.console) typist.afterFrame(w);
    if (o.playThrough) {
      play.afterFrame(w, f);
      if (!play.failure().empty()) {
        std::fprintf(stderr, "glorp-sim: play-through: %s (frame %ld, room %s)\n", play.failure().c_str(), f,
                     w.room().c_str());
        // The log of a failed run is the one most worth reading.
        if (!o.events.empty()) writeEvents(o.events);
        return 1;
      }
      // The win screen is left running for a while instead of ending the run at the win. This way
      // out counts as success, and `last` again records where it stopped.
      if (play.won() && f >= play.wonAt() + PlayThrough::kWinFrames) {
        last = f;
        break;
      }
    }
    // Done once, on the first frame after the save has been read. A --room run passes here too,
    // whichever room it is in by then, since the check asks only for a started room other than the
    // splash and no Loader left.
    if (!recordsSet && saveRead(w)) {
      recordsSet = true;
      wearSkins(o);
      markBeaten(o);
    }
    // The steps from here to walkIntoCafe have a set order. Statuses are changed before the event
    // starts, and money, round and keys are in place before a venue opens, so within one frame
    // each finds what the earlier ones left.
    if (!placeItems(w, o, itemsPlaced)) return 2;
    takePerks(w, o, perksTaken);
    if (!placeEnchantments(w, o, enchantsPlaced)) return 2;
    changeStatuses(w, o, statusesChanged);
    startEvent(w, o, eventStarted);
    tourZones(w, o, touring);
    if (!setMoneyAndRound(w, o, moneyAndRoundSet)) return 2;
    placeKeys(w, o, keysPlaced);
    openVenue(w, o, venueOpened);
    walkIntoCafe(w, o, venueOpened, cafeWalked);
    // A dump or picture that cannot be written does not stop the run: `ok` remembers it, the
    // remaining ones are still tried, and the exit status becomes 1.
    for (; dump < o.dumps.size() && o.dumps[dump].frame == f; ++dump) ok &= writeDump(w, o.dumps[dump].path);
    for (; shot < o.shots.size() && o.shots[shot].frame == f; ++shot) {
      if (!app.screenshot(o.shots[shot].path)) {
        std::fprintf(stderr, "glorp-sim: cannot write screenshot %s\n", o.shots[shot].path.c_str());
        ok = false;
      }
    }
  }
  if (!o.events.empty()) ok &= writeEvents(o.events);
  const bool recordsAsked = !o.skin.empty() || !o.itemSkins.empty() || !o.beatenChallenges.empty() ||
                            !o.beatenLevels.empty();
  // A message only: the exit status stays as it was. It appears when the run ended before the save
  // had been read, so the player's records were left alone.
  if (recordsAsked && !recordsSet)
    std::fprintf(stderr,
                 "glorp-sim: --skin, --item-skin and --beaten wait for the save to be read, which took more "
                 "than %ld frames\n",
                 last);
  std::printf("glorp-sim: %ld frames, room %s, %d entities\n", last, w.room().c_str(), w.entityCount());
  // Reached when the frames ran out or the window was closed before the win; a play-through that
  // reports a failure has already returned from inside the loop.
  if (o.playThrough && !play.won()) {
    std::fprintf(stderr, "glorp-sim: play-through: no win screen within %ld frames\n", o.frames);
    ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace

// Exit status 2 means the arguments were wrong, including those that only the boot or the board
// can judge, and 1 that something went wrong while running. The arguments and the script are read
// in full before the game is booted.
int main(int argc, char** argv) {
  Options o;
  std::vector<ScriptEvent> events;
  try {
    o = parseArgs(argc, argv);
    if (!o.input.empty()) events = readScript(o.input);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "glorp-sim: %s\n%s", e.what(), kUsage);
    return 2;
  }
  std::unique_ptr<App> app;
  try {
    // The two handlers do not overlap: std::invalid_argument is a logic_error and not a
    // runtime_error, so a refused argument and a failed start keep their different exit statuses.
    app = BootGame(o.boot);
  } catch (const std::invalid_argument& e) {  // the app refuses an unknown room
    std::fprintf(stderr, "glorp-sim: %s\n", e.what());
    return 2;
  } catch (const std::runtime_error& e) {  // --window without a display
    std::fprintf(stderr, "glorp-sim: %s\n", e.what());
    return 1;
  }
  // Needs the booted game, with the main room that parseArgs made sure of. It happens before run,
  // so a dump at frame 0 is taken after the jump.
  if (o.supervisor && !jumpWithSupervisor(static_cast<double>(*o.supervisor))) {
    std::fprintf(stderr, "glorp-sim: --supervisor %lld: no run into the main room to start\n", *o.supervisor);
    return 2;
  }
  if (o.challenge && !jumpWithChallenge(static_cast<double>(*o.challenge))) {
    std::fprintf(stderr, "glorp-sim: --challenge %lld: no run into the main room to start\n", *o.challenge);
    return 2;
  }
  return run(*app, o, events);
}
