/*
 * Checks how asset names become paths under the root, how files are found and read there, and how
 * unusable files are reported. The root is shared static state, so tests that change it rely on
 * TearDown to put it back. Log and trace lines are collected in captured and compared.
 */
#include "engine/core/Assets.h"

#include "tests/engine/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace qe {
namespace {

class AssetsTest : public ::testing::Test {
protected:
    // The first check of the path test expects the default root, whichever test ran before.
    void TearDown() override { Assets::setRoot("assets"); }
    test::Captured captured;
};

TEST_F(AssetsTest, FullPathKeepsNamesInsideTheRoot) {
    EXPECT_EQ(Assets::root(), "assets");
    struct Case {
        const char* root;
        const char* name;
        const char* expected; // "" when refused
    };
    // Absolute names, the empty name and names with ".." as a whole path part are refused, even
    // "fonts/..", which would stay inside the root. Dots within a longer part, as in "a..b.png",
    // are fine. A root that ends in a slash does not get a second one.
    const Case cases[] = {
        {"assets", "btnMenu.png", "assets/btnMenu.png"},
        {"assets", "fonts/font.ttf", "assets/fonts/font.ttf"},
        {"/opt/game/", "main.wav", "/opt/game/main.wav"},
        {"assets", "a..b.png", "assets/a..b.png"},
        {"assets", "..hidden/x.png", "assets/..hidden/x.png"},
        {"assets", "./x.png", "assets/./x.png"},
        {"assets", "/etc/passwd", ""},
        {"assets", "../secret.txt", ""},
        {"assets", "fonts/../../x", ""},
        {"assets", "fonts/..", ""},
        {"assets", "..", ""},
        {"assets", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " + " + c.name);
        Assets::setRoot(c.root);
        captured.clear();
        EXPECT_EQ(Assets::fullPath(c.name), c.expected);
        // The first character of expected is the terminator for a refused name, so a refusal must
        // log exactly one warning and an accepted name none.
        EXPECT_EQ(captured.warnings(), *c.expected ? 0 : 1);
    }
}

TEST_F(AssetsTest, ExistsAndReadTextSeeOnlyFilesUnderTheRoot) {
    test::TempFolder folder;
    Assets::setRoot(folder.path());
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; without it the text would end at the embedded
    // zero, and a reader that stops there would go unnoticed.
    const std::string text = "<plist>\n\0</plist>"s;
    test::writeFile(folder.path() + "/star.plist", text);
    std::filesystem::create_directory(folder.path() + "/fonts");

    EXPECT_TRUE(Assets::exists("star.plist"));
    EXPECT_EQ(Assets::readText("star.plist"), text);
    EXPECT_FALSE(Assets::exists("fonts"));
    EXPECT_EQ(Assets::readText("fonts"), std::nullopt);
    EXPECT_FALSE(Assets::exists("absent.plist"));
    EXPECT_EQ(Assets::readText("absent.plist"), std::nullopt);
    // This path leaves the root and comes back to a file that exists, so a nullopt result comes
    // from the name being refused and not from a failed lookup.
    EXPECT_EQ(Assets::readText("../" + std::filesystem::path(folder.path()).filename().string() +
                               "/star.plist"),
              std::nullopt);
}

// A file that is not there is missing; one that is there but does not load is damaged. The
// trace says "missing" for both: it lists every file that could not be loaded.
TEST_F(AssetsTest, UnusableFileIsReportedOncePerNameAsMissingOrDamaged) {
    test::TempFolder folder;
    Assets::setRoot(folder.path());
    // Reports are remembered by name, so new names keep earlier reports from hiding these.
    const std::string absent = test::freshName("absent", ".png");
    const std::string junk = test::freshName("junk", ".ttf");
    test::writeFile(folder.path() + "/" + junk, "not a font");
    Assets::reportUnusable(absent);
    Assets::reportUnusable(junk);
    // Repeating the names in turn would catch a memory that holds just the last one.
    Assets::reportUnusable(absent);
    Assets::reportUnusable(junk);
    EXPECT_EQ(captured.traces, (std::vector<std::string>{"missing " + absent, "missing " + junk}));
    EXPECT_EQ(captured.logs, (std::vector<std::string>{"W/assets: missing file: " + absent,
                                                       "W/assets: damaged file: " + junk}));
}

} // namespace
} // namespace qe
