/*
 * Sends a window placement through its file and back, gives the reader broken texts and makes a
 * write fail. The fixture gives each case a fresh folder and a log sink that only counts, so
 * silent outcomes can be told from warned ones.
 */
#include "desktop/WindowFile.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;

class WindowFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quarvos-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The sink captures this fixture, so TearDown has to replace it before the object goes
        // away.
        qe::setLogSink([this](qe::LogPriority, std::string_view, std::string_view) { ++logged; });
    }
    void TearDown() override {
        qe::setLogSink({});
        fs::remove_all(folder);
    }
    void write(const std::string& text) { std::ofstream(folder / "window.json") << text; }
    fs::path folder;
    int logged = 0;
};

TEST_F(WindowFileTest, APlacementComesBackAsItWasWritten) {
    EXPECT_EQ(readWindowFile(folder), std::nullopt) << "nothing remembered yet";
    const qe::sdl::WindowPlacement placement{-20, 35, 661, 1175, true};
    ASSERT_TRUE(writeWindowFile(folder, placement));
    EXPECT_EQ(readWindowFile(folder), placement);
    EXPECT_EQ(logged, 0);
}

TEST_F(WindowFileTest, ADamagedFileIsIgnored) {
    // Unfinished JSON, an array, a missing fullscreen, a width given as text and a fractional x:
    // one bad field rejects the whole placement.
    for (const char* text :
         {"", "{", "[1, 2]", R"({"x": 1, "y": 2, "width": 300, "height": 500})",
          R"({"x": 1, "y": 2, "width": "wide", "height": 500, "fullscreen": false})",
          R"({"x": 1.5, "y": 2, "width": 300, "height": 500, "fullscreen": false})"}) {
        write(text);
        EXPECT_EQ(readWindowFile(folder), std::nullopt) << text;
    }
}

TEST_F(WindowFileTest, AnUnwritableFolderIsWarnedAbout) {
    EXPECT_FALSE(writeWindowFile(folder / "gone", {0, 0, 300, 500, false}));
    EXPECT_EQ(logged, 1);
}

} // namespace
} // namespace desktop
