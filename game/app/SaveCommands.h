// SaveCommands: the command-line actions on the saved record, run instead of the game.
//
//   --export-save FILE [--from KEY]  writes the stored record (or the kept-aside copy
//                                    KEY) to FILE, exactly as the game stores it
//   --import-save FILE               makes FILE the saved record: it must read cleanly;
//                                    the current record is kept aside first, and the
//                                    next Main screen tells the player
//   --list-saves                     the record and every kept-aside copy, with its
//                                    size and what can be read from it
//
// Each reports on stdout; a refusal (a missing or unreadable file, not a saved game, the
// game running on the folder) is one line on stderr with exit status 1 and changes
// nothing. They work on the data folder of --data-dir (or the default one). The same
// header holds the data-folder lock of a game run (TakeDataFolder).
//
// What must stay true: export and list never change the data folder; import changes it
// only while it holds the folder's lock, so a running game never saves over an import.
#pragma once

#include <string>

#include "engine/Runner.h"
#include "engine/storage/DataFolderLock.h"

namespace game {

/// Adds the save flags to the command line.
void AddSaveFlags(engine::CommandLine& cli);
/// True when the options ask for a save action (instead of a game).
bool HasSaveCommand(const engine::RunOptions& options);
/// Runs the save action the options ask for; the exit status.
int RunSaveCommand(const engine::RunOptions& options);

/// Takes the data folder `dataDir` for a game run into `lock`. False when another copy
/// of the game holds it: that is then said on stderr and, when `window` is true, in a
/// message box. A folder that cannot be locked at all (one that may only be read) is no
/// reason to stop: true, with the lock simply not held.
bool TakeDataFolder(const std::string& dataDir, bool window, engine::DataFolderLock& lock);

}  // namespace game
