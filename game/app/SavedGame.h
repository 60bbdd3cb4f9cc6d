#pragma once
// The game in progress of each mode, kept in the data folder so that quitting, closing the page
// or a crash loses nothing: one store file per mode, "game-<mode name>.kv" beside the best
// scores' "store.kv", written with the same durability (temporary file, sync, rename, checksum,
// the previous generation kept; engine/core/KeyValueStore.h). Its one value "game" is a line of
// JSON:
//   {"version": 1, "mode": "<mode name>", "game": <the mode's own object>}
// The mode's object is the screen's to write and to check (its State and what the screen needs
// to draw it again); here only the envelope is checked.
//
// Only a text that changed since the last write is written, so a move that changes nothing saved
// (a finger's shadow) costs a comparison. The file is written off the frame, by a thread of its
// own (in the page, where files are in memory, at once): what the functions here return and
// read is the game as last written or dropped, whether or not it is on the disk yet;
// finishSavedGameWrites() waits until it is.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

inline constexpr int kSavedGameVersion = 1;

// Whether the mode has a saved game whose envelope is good (nothing is set aside here).
bool hasSavedGame(const std::string& mode);
// The mode's own object of its saved game. A saved game with a bad envelope (not JSON, another
// version or mode) is set aside (setSavedGameAside) and none is returned.
std::optional<nlohmann::json> readSavedGame(const std::string& mode);
// Keeps the mode's object as its saved game (traced "savedgame write <mode>" when it changed).
void writeSavedGame(const std::string& mode, const nlohmann::json& game);
// Drops the mode's saved game: the result screen, a restart and the start button's new game.
void dropSavedGame(const std::string& mode);
// A saved game that cannot be played: one warning naming the file and the problem, the file
// moved aside as "<file>.corrupt" (its previous generation too, as "<file>.prev.corrupt"), and
// the mode has no saved game any more. Best scores and settings are not touched.
void setSavedGameAside(const std::string& mode, const std::string& problem);
// Waits until every write and drop asked for is on the disk (the program's end, tests).
void finishSavedGameWrites();
// The store file's name for a mode.
std::string savedGameFile(const std::string& mode);
