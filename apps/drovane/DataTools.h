#pragma once
// What the command does with the player's data folder outside the game: emptying it for a
// first launch, showing the store, and refusing to run a second copy on it.
#include <filesystem>
#include <string>

namespace engine {
class Runtime;
}

namespace drovane {

// Removes the files the game itself writes in `folder`, so the next launch is a first one.
// Refuses (false, with the reason) a folder holding anything else: it may be the player's own.
bool EmptyDataFolder(const std::filesystem::path& folder, std::string& why);

// `drovane prefs`: the store as text or one JSON object, read without changing the file.
// Returns the exit code.
int ShowPrefs(const std::filesystem::path& folder, bool json);
// The analytics log of the folder: one readable line an event, or the stored JSON lines.
int ShowEvents(const std::filesystem::path& folder, bool json);

// True (after saying so on stderr) when another copy of the game owns the runtime's folder.
bool HeldByAnotherCopy(engine::Runtime& rt, const std::filesystem::path& folder);

// Text from the store or a script made safe for a terminal: control characters and bytes
// that are not UTF-8 are shown as escapes.
std::string Printable(const std::string& s);
std::string JsonString(const std::string& s);

}  // namespace drovane
