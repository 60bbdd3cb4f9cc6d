#pragma once
// The window's remembered place, kept as "window.json" in the data folder beside the store (the
// store itself holds the game's keys only).

#include "engine/sdl/WindowPlacement.h"

#include <filesystem>
#include <optional>

namespace desktop {

// nullopt if there is no file or it is not a placement (a damaged file is ignored, not fatal).
std::optional<qe::sdl::WindowPlacement> readWindowFile(const std::filesystem::path& dataFolder);
// False (and a warning in the log) if it cannot be written.
bool writeWindowFile(const std::filesystem::path& dataFolder,
                     const qe::sdl::WindowPlacement& placement);

} // namespace desktop
