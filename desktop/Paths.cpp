/*
 * Probes the build's folder before the installed one with checks that do not throw, so an
 * unreadable path simply counts as absent.
 */
#include "desktop/Paths.h"

namespace desktop {

namespace fs = std::filesystem;

fs::path findAssetFolder(const fs::path& programFolder) {
    const fs::path built = programFolder / "assets";
    const fs::path installed = (programFolder / QUARVOS_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    if (fs::is_directory(built, ec)) return built;
    if (fs::is_directory(installed, ec)) return installed;
    return built;
}

} // namespace desktop
