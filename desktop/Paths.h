#pragma once
// Where the desktop program finds its files.

#include <filesystem>

namespace desktop {

// The folder of the running program (from /proc/self/exe), empty if unknown.
std::filesystem::path executableFolder();

// The game's files next to the program: "<folder>/assets" in a build, else
// "<folder>/../share/quarvos/assets" in an installed tree, so an install can be moved anywhere.
// If neither exists, the build's location (every file will be reported missing).
std::filesystem::path findAssetFolder(const std::filesystem::path& programFolder);

} // namespace desktop
