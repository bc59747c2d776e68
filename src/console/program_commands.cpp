// The console's commands for help and listings, stars, skins, saves, rooms, the program, the debug flags and the services.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/launcher.h"
#include "console/autosave_command.h"
#include "console/console_call.h"
#include "console/console_event_names.h"
#include "console/title_return.h"
#include "core/debug.h"
#include "core/game.h"
#include "items/item_mgmt.h"
#include "meta/achievements.h"
#include "meta/skins.h"
#include "modes/ch_hazards.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/program_exit.h"
#include "platform/services.h"
#include "platform/storage.h"
#include "platform/world.h"
#include "presentation/end_buttons.h"
#include "shell/title.h"

namespace glorp {

namespace {

// Exit statuses of the two ways the console ends the program.
constexpr int kKilledStatus = 0;
// Not zero, so whatever started the program can tell this exit from an ordinary one.
constexpr int kCrashedStatus = 1;

// The ids from `first` to `last`, one "id - name" line each, after an empty line and
// before two line breaks.
std::string idListing(const std::vector<std::string>& names, int first, int last) {
  std::string s;
  // Both ends are included. Names {"", "A", "B"} with first 1 and last 2 give "\n1 - A\n2 - B"
  // before the closing breaks. An id past the end of the names keeps its line, with nothing after
  // the dash, so a short table can't be read out of bounds.
  for (int id = first; id <= last; ++id) {
    s += '\n';
    s += std::to_string(id);
    s += " - ";
    if (id >= 0 && static_cast<std::size_t>(id) < names.size()) s += names[static_cast<std::size_t>(id)];
  }
  return s + "\n\n";
}

void refuseOffTitle(ConsoleCall& c) {
  c.replyWithTail("Error: You must be on the title screen menu for this command to work.");
}

// Whatever the store still has to write goes to disk before the program stops.
void writePendingStore() {
  // The save is skipped when the store reports no changes.
  if (playerprefs_changes()) playerprefs_save(true);
}

// ---- help and listings ----

void help(ConsoleCall& c) { c.reply(consoleHelpListing()); }

void itemIdList(ConsoleCall& c) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) {
    c.refuseInGame();
    return;
  }
  // The two tables are read side by side, so the shorter one sets the end.
  const std::size_t n = std::min(im->ItemID.size(), im->InItemPool.size());
  std::string s;
  for (std::size_t kind = 0; kind < n; ++kind) {
    const double pool = im->InItemPool[kind];
    // Kinds in pools 1 and 2 are listed. The number shown is the row in the table, not a running
    // count, so it can be typed into !giveitem: pool values 1, 0, 2 list the ids 0 and 2.
    if (pool != 1 && pool != 2) continue;
    s += '\n';
    s += std::to_string(kind);
    s += " - ";
    s += im->ItemID[kind];
  }
  c.reply(s + "\n\n");
}

void perkIdList(ConsoleCall& c) {
  const PerkMGMT* pm = perkMgmt();
  if (!pm) {
    c.refuseInGame();
    return;
  }
  // The listing starts at row 0, while !giveperk accepts ids from 1. It needs the perk manager but
  // doesn't test the room.
  c.reply(idListing(pm->PerkID, 0, kPerkRows - 1));
}

void bossIdList(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  // Event ids start at 1, so entry 0 of the names is left out.
  c.reply(idListing(consoleBossEventNames(), 1, kConsoleBossEvents));
}

void specialEventIdList(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  c.reply(idListing(consoleSpecialEventNames(), 1, kConsoleSpecialEvents));
}

// ---- stars ----

void setStars(ConsoleCall& c) {
  if (c.step() == 0) {
    c.ask("Type in and submit however many stars you want to SET your current balance as.");
    return;
  }
  double v = 0;
  if (!c.number(v)) return;
  // Tested apart from the range below so that a negative balance gets its own message. A typed
  // "-0" isn't below 0 and passes on.
  if (v < 0) {
    c.replyWithTail("Error: Cannot set stars balance to a negative value.");
    return;
  }
  // The record keeps whole stars up to its limit; a balance it would refuse never gets saved.
  if (!consoleWholeIn(v, 0, kMaxSavedWhole)) {
    c.replyWithTail("Error: Stars balance must be a whole number from 0 to " + consoleNumberText(kMaxSavedWhole) + ".");
    return;
  }
  Stars = v == 0 ? 0 : v;  // "-0" as plain 0
  // Written straight after Stars is set, so the new balance is in the record before the reply
  // appears.
  SaveData("Progression2");
  c.replyWithTail("Success!\nSet stars balance to " + std::string(c.line()) + ".");
}

// ---- skins ----

void setGlorpSkin(ConsoleCall& c) {
  if (c.step() == 0) {
    if (!c.inMainRoomOrRefuse()) return;
    c.ask("Type in and submit the code name of the skin you wish to use.");
    return;
  }
  const std::string code(c.line());
  // The lookup doubles as the test that the skin exists: a code with no ball sprite is refused.
  // All the refusals come before GlorpCosmetic is assigned, so a refused code leaves the worn skin
  // as it was.
  const SpriteId ball = GetGlorpCosmoSpr(code, 0);
  if (ball == kNoSprite) {
    c.replyWithTail("Error: Specified skin does not exist.");
    return;
  }
  if (rt().exists<CH7Manager>()) {
    c.replyWithTail("Error: Cannot set glorp skin in this challenge.");
    return;
  }
  // Either sign is enough: the tutorial room itself, or a TutSeq other than -1, which also catches
  // a tutorial run that is in another room.
  if (rt().room() == "Roo_Tutorial" || TutSeq != -1) {
    c.replyWithTail("Error: Cannot set glorp skin in the tutorial.");
    return;
  }
  // Worn at once, saved only with the next write of the skins' record.
  GlorpCosmetic = code;
  // The second argument picks the picture: 0 gave the ball's, 1 gives the launcher's. Launchers
  // and balls already made have to be changed one by one, inactive ones included, or they would
  // keep the old look when they come back.
  const SpriteId launcher = GetGlorpCosmoSpr(code, 1);
  for (Entity* e : rt().allIncludingInactive(GlorpLauncher::classInfo()))
    if (e->alive()) e->sprite = launcher;
  for (Entity* e : rt().allIncludingInactive(ParGlorp::classInfo()))
    if (e->alive()) static_cast<ParGlorp*>(e)->GlorpSkinSpr = ball;
  c.replyWithTail("Success!\nSet glorp's cosmetic to \"" + code + "\"");
}

void unlockAllGlorpSkins(ConsoleCall& c) {
  // Tested before anything is granted, so a refusal leaves the owned skins unchanged. The item
  // skins' command follows the same order.
  if (!consoleInTitleRoom()) {
    refuseOffTitle(c);
    return;
  }
  OwnAllCosmetics(kBallSkinKind);
  c.replyWithTail("Success! Unlocked all glorp skins!");
}

void unlockAllItemSkins(ConsoleCall& c) {
  if (!consoleInTitleRoom()) {
    refuseOffTitle(c);
    return;
  }
  OwnAllCosmetics(kItemSkinKind);
  c.replyWithTail("Success! Unlocked all item skins!");
}

// ---- saves ----

void autoSave(ConsoleCall& c) { c.reply(AutoSaveCommand()); }

void killAutoSave(ConsoleCall& c) {
  // Having no autosave isn't an error: the delete is skipped and the reply stays the same.
  if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
  c.reply("Deleted auto save file!");
}

// Files of the save area that nothing of ours writes (those records live in the store); a
// copy left there by hand still goes.
void killSaveAreaFile(ConsoleCall& c, const char* file, const char* deleted, const char* none) {
  Storage& st = rt().storage();
  // Three outcomes get three replies: no such file, a file that couldn't be removed, and a file
  // removed. The existence test comes first so that an absent file isn't reported as a failed
  // delete.
  if (!st.exists(file)) {
    c.reply(none);
    return;
  }
  if (!st.remove(file)) {
    c.replyWithTail("Error: Could not delete " + std::string(file) + ".");
    return;
  }
  c.reply(deleted);
}

void killGxSave(ConsoleCall& c) {
  killSaveAreaFile(c, "GLORP_GlorpTrials_F.save", "Deleted glorp trials save file!", "No glorp trials save file existed.");
}

void killCosmoSave(ConsoleCall& c) {
  killSaveAreaFile(c, "GLORP_Progression3_F.save", "Deleted cosmetics save file!", "No cosmetics save file existed.");
}

// Everything is left to DeleteSaveFile, and the command itself sends no reply.
void deleteSaveFile(ConsoleCall&) { DeleteSaveFile(true); }

// ---- rooms and the program ----

void goToTitle(ConsoleCall& c) {
  if (consoleInTitleRoom()) {
    c.replyWithTail("Error: You're already at the title screen.");
    return;
  }
  ReturnToTitle();
  c.replyWithTail("Success!\nTeleported to title screen.");
}

void playGame(ConsoleCall& c) {
  if (consoleInMainRoom()) {
    c.replyWithTail("Error: You're already in-game.");
    return;
  }
  // A TitleSkipper that still exists means a start is already under way. A second !playgame then
  // does nothing and says nothing, so two of them don't start the game twice.
  if (rt().exists<TitleSkipper>()) return;
  rt().create<TitleSkipper>(0, 0, "GAME");
  c.replyWithTail("Success!\nStarted new game.");
}

void restartRoom(ConsoleCall& c) {
  rt().create<RestartRun>(0, 0, "GAME");
  c.replyWithTail("Success!\nRestarted room.");
}

void killGame(ConsoleCall&) {
  // This has to come before exitProgram, because records changed in the store but not yet on disk
  // would otherwise be lost with the program.
  writePendingStore();
  exitProgram(kKilledStatus);
}

void crashGame(ConsoleCall&) {
  // The pending records are written on this way out too; what differs from !killgame is the status
  // and the message passed along.
  writePendingStore();
  exitProgram(kCrashedStatus, "stopped on request from the developer console (!crashgame)");
}

// ---- debug flags ----

void godMode(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  Debug* d = rt().first<Debug>();
  if (!d) return;
  // A toggle between 0 and 1 in which any value other than 0 counts as on. The reply reads the
  // flag after the change, so it tells the new state.
  d->GodMode = d->GodMode != 0 ? 0 : 1;
  c.replyWithTail(d->GodMode != 0 ? "Success!\nYou have enabled godmode." : "Success!\nYou have disabled godmode.");
}

void debugMode(ConsoleCall&) {
  // Works in any room, switches the flag the same way as god mode, and gives no reply.
  if (Debug* d = rt().first<Debug>()) d->DebugMode = d->DebugMode != 0 ? 0 : 1;
}

// ---- store service and achievements ----

void steamInitialized(ConsoleCall& c) {
  c.reply(rt().services().store().initialised() ? "Steam is initialized." : "Steam not initialized.");
}

void steamGetPersona(ConsoleCall& c) { c.reply(rt().services().store().personaName()); }

void steamGetAchievement(ConsoleCall& c) {
  if (c.step() == 0) {
    c.ask("Type in the name of the achievement and press submit.");
    return;
  }
  // Copied because the name is needed again after the call. UnlockAchievement both judges the name
  // and does the unlocking, so there is no separate check before it; false leads to the error
  // reply.
  const std::string name(c.line());
  // Only the game's own achievement names go on to the services.
  if (!UnlockAchievement(name)) {
    c.replyWithTail("Error: No achievement is named \"" + name + "\".");
    return;
  }
  c.replyWithTail("Unlocked achievement: \"" + name + "\"");
}

// The array takes its length from its rows, so a new command needs just a row here and its handler
// above. Where a row has two names, as "!help" and "!h", both stand for the same handler, and a
// handler that asks a question is entered again with the answer.
const std::array kCommands = {
    ConsoleCommand{"!help", "!h", help},
    ConsoleCommand{"!itemidlist", "!iid", itemIdList},
    ConsoleCommand{"!perkidlist", "!pid", perkIdList},
    ConsoleCommand{"!bossidlist", "!bevid", bossIdList},
    ConsoleCommand{"!specialeventidlist", "!spevid", specialEventIdList},
    ConsoleCommand{"!setstars", "", setStars},
    ConsoleCommand{"!setglorpskin", "", setGlorpSkin},
    ConsoleCommand{"!unlockallglorpskins", "", unlockAllGlorpSkins},
    ConsoleCommand{"!unlockallitemskins", "", unlockAllItemSkins},
    ConsoleCommand{"!autosave", "", autoSave},
    ConsoleCommand{"!killautosave", "", killAutoSave},
    ConsoleCommand{"!killgxsave", "", killGxSave},
    ConsoleCommand{"!killcosmosave", "", killCosmoSave},
    ConsoleCommand{"!deletesavefile", "", deleteSaveFile},
    ConsoleCommand{"!gototitle", "", goToTitle},
    ConsoleCommand{"!playgame", "!go", playGame},
    ConsoleCommand{"!restartroom", "!rr", restartRoom},
    ConsoleCommand{"!killgame", "!kill", killGame},
    ConsoleCommand{"!crashgame", "", crashGame},
    ConsoleCommand{"!godmode", "", godMode},
    ConsoleCommand{"!debug", "!d", debugMode},
    ConsoleCommand{"!steaminitialized", "", steamInitialized},
    ConsoleCommand{"!steamgetpersona", "", steamGetPersona},
    ConsoleCommand{"!steamgetachievement", "", steamGetAchievement},
};

}  // namespace

// A view of the constant table above, valid for the whole run; the caller must not expect a copy.
std::span<const ConsoleCommand> consoleProgramCommands() { return kCommands; }

}  // namespace glorp
