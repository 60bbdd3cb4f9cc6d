#pragma once
// Where the desktop program finds its files.

#include <filesystem>

namespace desktop {

// The game's files next to the program: "<folder>/assets" in a build, else the installed tree's
// data folder reached from the program's (by default "<folder>/../share/quarvos/assets"), so an
// install can be moved anywhere.
// If neither exists, the build's location (every file will be reported missing).
std::filesystem::path findAssetFolder(const std::filesystem::path& programFolder);

} // namespace desktop
