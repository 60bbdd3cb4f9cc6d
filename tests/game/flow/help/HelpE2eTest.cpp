// The tutorials end to end: the program runs headless from a mode's start screen, a script opens
// the tutorial with the help button, swipes or taps through its pages and goes back, and the
// trace, the state dump and the screenshots are checked.

#include "tests/e2e/E2e.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Size {
    int w = 640, h = 1136;
    std::vector<std::string> args() const {
        return {"--size", std::to_string(w) + "x" + std::to_string(h)};
    }
    // The back button in design units: 40 * H / 1136 real units in from the right edge.
    std::string backButton() const {
        const float realX = static_cast<float>(w) - 40.0f * static_cast<float>(h) / 1136;
        return std::to_string(realX * 640 / static_cast<float>(w)) + " 80";
    }
};

// The start screens' help button (the Classic one stands further right).
std::string helpButton(const std::string& mode) {
    return mode == "classic" ? "440 975" : "400 975";
}

TEST(HelpE2eTest, HelpOpensEachTutorialAndBackReturnsToTheStartScreen) {
    const struct {
        const char* mode;
        int enterMode;
        const char* screen;
        Size size;
    } cases[] = {
        {"classic", 0, "ClassicModeHelpScene", {}},
        {"drag", 1, "DragModeHelpScene", {}},
        {"drop", 2, "DropModeHelpScene", {480, 1136}},
        {"touchclear", 3, "TouchClearModeHelpScene", {720, 1280}},
        {"hexagon", 4, "HexagonModeHelpScene", {}},
    };
    for (const auto& c : cases) {
        const std::string script = "wait 0.5\ntap " + helpButton(c.mode) + "\nwait 0.5\ntap " +
                                   c.size.backButton() + "\nwait 0.5\n";
        std::vector<std::string> args = c.size.args();
        args.insert(args.end(), {"--mode", c.mode});
        const e2e::E2eRun r = e2e::run(script, args);
        ASSERT_EQ(r.exitCode, 0) << c.mode << ": " << r.stderrText;
        e2e::expectNothingMissing(r);
        EXPECT_EQ(r.detailsOfKind("scene"), (Lines{"StartScene", c.screen, "StartScene"}))
            << c.mode;
        EXPECT_EQ(r.countDetail("effect", "button.mp3"), 2u) << c.mode;
        // The banner hook comes with the back button, once.
        EXPECT_EQ(r.countDetail("bridge", "showAdmobBanner"), 1u) << c.mode;
        EXPECT_EQ(r.state["scene"], "StartScene") << c.mode;
        EXPECT_EQ(r.state["globals"]["g_nEnterMode"], c.enterMode) << c.mode;
        EXPECT_EQ(r.state["globals"]["kxv_guide"], 0) << c.mode;
    }
}

// A folder for a run's screenshots, removed at the end.
struct ShotFolder : e2e::DumpDir {
    // The script lines that take a screenshot into the folder.
    std::string shot(const char* name) const { return "screenshot " + file(name) + "\nwait 0.1\n"; }
    std::string bytes(const char* name) const { return e2e::readFile(file(name)); }
};

// A swipe of less than a third of the screen shows the same page; a longer one the next page,
// which is the page its dot shows; swiping back shows the first page again.
TEST(HelpE2eTest, SwipesAndDotsShowTheSamePages) {
    const struct {
        const char* mode;
        const char* screen;
        const char* secondDot;
    } cases[] = {{"classic", "ClassicModeHelpScene", "295 1000"},
                 {"touchclear", "TouchClearModeHelpScene", "350 1040"}};
    for (const auto& c : cases) {
        const ShotFolder f;
        const std::string script =
            "wait 0.5\ntap " + helpButton(c.mode) + "\nwait 0.5\n" + f.shot("first.png") +
            "drag 450 568 250 568 0.3\nwait 0.4\n" + // 200 of 640
            f.shot("short.png") + "drag 500 568 100 568 0.3\nwait 0.4\n" + f.shot("swiped.png") +
            "drag 100 568 500 568 0.3\nwait 0.4\n" + f.shot("back.png") + "tap " + c.secondDot +
            "\nwait 0.4\n" + f.shot("dot.png");
        const e2e::E2eRun r = e2e::run(script, {"--mode", c.mode});
        ASSERT_EQ(r.exitCode, 0) << c.mode << ": " << r.stderrText;
        e2e::expectNothingMissing(r);
        EXPECT_EQ(r.state["scene"], c.screen);
        // Compared as booleans: a failure should not print two pictures.
        const std::string first = f.bytes("first.png"), swiped = f.bytes("swiped.png");
        ASSERT_FALSE(first.empty()) << c.mode;
        EXPECT_TRUE(f.bytes("short.png") == first) << c.mode << ": a short swipe";
        EXPECT_FALSE(swiped == first) << c.mode << ": a long swipe";
        EXPECT_TRUE(f.bytes("back.png") == first) << c.mode << ": swiping back";
        EXPECT_TRUE(f.bytes("dot.png") == swiped) << c.mode << ": the second dot";
    }
}

} // namespace
