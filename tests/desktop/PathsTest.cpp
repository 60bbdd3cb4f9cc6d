/*
 * Checks where the desktop program looks for its assets, in a temporary tree built up step by
 * step, and that it can tell the folder of the running test executable.
 */
#include "desktop/Paths.h"

#include "engine/sdl/SdlBackend.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;

TEST(PathsTest, FindsAssetsInTheBuildThenInTheInstalledTree) {
    std::string pattern = (fs::temp_directory_path() / "quarvos-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    // Nothing there: the build's place, so the missing files are reported under it.
    EXPECT_EQ(findAssetFolder(bin), bin / "assets");
    fs::create_directories(bin / QUARVOS_INSTALLED_ASSETS);
    EXPECT_EQ(findAssetFolder(bin), (bin / QUARVOS_INSTALLED_ASSETS).lexically_normal());
    // Made last, while the installed folder still exists, so the next check shows that the build's
    // folder wins when both are there.
    fs::create_directories(bin / "assets");
    EXPECT_EQ(findAssetFolder(bin), bin / "assets");
    fs::remove_all(root);
}

TEST(PathsTest, TheProgramFolderHoldsTheRunningProgram) {
    const fs::path folder = qe::sdl::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "desktop_tests"));
}

} // namespace
} // namespace desktop
