#include "desktop/Paths.h"

namespace desktop {

namespace fs = std::filesystem;

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path findAssetFolder(const fs::path& programFolder) {
    const fs::path built = programFolder / "assets";
    const fs::path installed = programFolder.parent_path() / "share" / "quarvos" / "assets";
    std::error_code ec;
    if (fs::is_directory(built, ec)) return built;
    if (fs::is_directory(installed, ec)) return installed;
    return built;
}

} // namespace desktop
