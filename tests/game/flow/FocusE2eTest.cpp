// Focus loss end to end: in a game of each mode the pause popup opens as if its button had been
// pressed, the sound stops, nothing moves while the window is away, and on return the popup
// waits for the player.

#include "tests/e2e/E2e.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct ModeCase {
    const char* mode;
    const char* start;  // the start screen's start button
    const char* resume; // the popup's resume button
};

// Design units at 640 x 1136; Classic's taller panel puts resume higher up.
const ModeCase kModes[] = {
    {"classic", "325 795", "320 275"}, {"drag", "325 775", "320 350"},
    {"drop", "325 775", "320 350"},    {"touchclear", "325 775", "320 350"},
    {"hexagon", "325 775", "320 350"},
};

// The trace lines of a kind from the first line "lifecycle <event>" on.
Lines detailsAfter(const e2e::E2eRun& r, const std::string& event, const std::string& kind) {
    const double from = r.firstTime("lifecycle", event);
    Lines out;
    for (const e2e::TraceLine& l : r.linesOfKind(kind))
        if (from >= 0 && l.time >= from) out.push_back(l.detail);
    return out;
}

TEST(FocusE2eTest, FocusLossPausesEveryModeAndThePopupWaitsOnReturn) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        const e2e::DumpDir f;
        const std::string script = std::string("wait 0.5\ntap ") + c.start + "\nwait 2.5\n" +
                                   f.dump("playing") + "focus-lost\n" + f.dump("lost") +
                                   "wait 2\n" + f.dump("away") + "focus-gained\nwait 2\n" +
                                   f.dump("back") + "tap " + c.resume + "\nwait 0.5\n";
        const e2e::E2eRun r = e2e::run(script, {"--mode", c.mode});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);

        const nlohmann::json playing = f.read("playing"), lost = f.read("lost"),
                             away = f.read("away"), back = f.read("back");
        EXPECT_EQ(playing["paused"], false);
        EXPECT_EQ(playing["locked"], false);
        for (const nlohmann::json* d : {&lost, &away, &back}) {
            EXPECT_EQ((*d)["scene"], playing["scene"]);
            EXPECT_EQ((*d)["paused"], true);
            EXPECT_EQ((*d)["locked"], true);
        }
        // Paused: the board (Classic's falling piece included) stands still away and back.
        EXPECT_EQ(away["mode"], lost["mode"]);
        EXPECT_EQ(back["mode"], lost["mode"]);
        EXPECT_EQ(r.state["paused"], false) << "resume closes the popup";
        EXPECT_EQ(r.state["locked"], false);

        // The popup opens without the button's click; the sound stops and comes back.
        const double lostAt = r.firstTime("lifecycle", "focus-lost");
        const double gainedAt = r.firstTime("lifecycle", "focus-gained");
        ASSERT_GE(lostAt, 0);
        ASSERT_GT(gainedAt, lostAt);
        const Lines effects = detailsAfter(r, "focus-lost", "effect");
        ASSERT_GE(effects.size(), 2u);
        EXPECT_EQ(effects[0], "pause-all");
        EXPECT_EQ(effects[1], "resume-all");
        const Lines music = detailsAfter(r, "focus-lost", "music");
        ASSERT_GE(music.size(), 2u);
        EXPECT_EQ(Lines(music.begin(), music.begin() + 2), (Lines{"stop", "rewind"}));
        EXPECT_EQ(r.firstTime("music", "rewind"), gainedAt);
    }
}

// Losing the focus while the popup slides out after Resume pauses again: the popup comes back
// and nothing moves. While the popup is open a focus loss changes nothing, so Resume then plays.
TEST(FocusE2eTest, AFocusLossWhileThePopupSlidesOutPausesAgain) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        const e2e::DumpDir f;
        const std::string script = std::string("wait 0.5\ntap ") + c.start +
                                   "\nwait 2.5\nkey escape\nwait 1\n" + f.dump("paused") +
                                   "key return\nwait 0.1\nfocus-lost\nwait 3\n" + f.dump("again") +
                                   "focus-gained\nfocus-lost\nwait 0.5\nfocus-gained\n"
                                   "key return\nwait 1\n" +
                                   f.dump("resumed");
        const e2e::E2eRun r = e2e::run(script, {"--mode", c.mode});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        const nlohmann::json paused = f.read("paused"), again = f.read("again"),
                             resumed = f.read("resumed");
        ASSERT_EQ(paused["paused"], true);
        EXPECT_EQ(again["scene"], paused["scene"]);
        EXPECT_EQ(again["paused"], true);
        EXPECT_EQ(again["locked"], true);
        EXPECT_EQ(again["mode"], paused["mode"]) << "nothing moved";
        EXPECT_EQ(resumed["paused"], false) << "no pause kept for a later Resume";
    }
}

// Going to the background pauses as a focus loss does (a phone's app switch brings no focus
// loss): the player comes back to the popup, and the game stood still meanwhile.
TEST(FocusE2eTest, GoingToTheBackgroundPausesEveryMode) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        const e2e::DumpDir f;
        const std::string script = std::string("wait 0.5\ntap ") + c.start + "\nwait 2.5\n" +
                                   "background\n" + f.dump("away") +
                                   "wait 2\nforeground\nwait 2\n" + f.dump("back") + "tap " +
                                   c.resume + "\nwait 0.5\n";
        const e2e::E2eRun r = e2e::run(script, {"--mode", c.mode});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        const nlohmann::json away = f.read("away"), back = f.read("back");
        for (const nlohmann::json* d : {&away, &back}) {
            EXPECT_EQ((*d)["paused"], true);
            EXPECT_EQ((*d)["locked"], true);
        }
        EXPECT_EQ(back["mode"], away["mode"]);
        EXPECT_EQ(r.state["paused"], false) << "resume closes the popup";
    }
}

TEST(FocusE2eTest, ALockedGamePausesWhenItsLockLifts) {
    // A Drop turn locks the screen while the line settles: the pause waits for its end.
    const e2e::DumpDir f;
    const e2e::E2eRun r = e2e::run("wait 0.5\ntap 325 775\nwait 1\ntap 55 860\nfocus-lost\n" +
                                       f.dump("settling") + "wait 4\n" + f.dump("settled"),
                                   {"--mode", "drop"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const nlohmann::json settling = f.read("settling"), settled = f.read("settled");
    EXPECT_EQ(settling["locked"], true);
    EXPECT_EQ(settling["paused"], false);
    EXPECT_EQ(settled["paused"], true);
    EXPECT_EQ(settled["locked"], true);
}

// Drag and Hexagon: a piece held by a finger or by keys when the focus goes is put back in its
// slot, the rest of its touch does nothing, and nothing else plays under the popup: a drag, a
// pick and a step by keys, the pause button (Enter and Space would press the popup's Resume).
TEST(FocusE2eTest, APieceHeldAtThePauseGoesBackAndNothingPlaysUnderThePopup) {
    struct Hold {
        const char* name;
        const char* take;  // picks slot 1's piece up and holds it over the board
        const char* letGo; // what the hand does next, under the popup
    };
    const Hold holds[] = {
        {"finger", "down 320 930\nmove 320 600\n", "up 320 600\n"},
        {"keys", "key 2\nkey up\n", "key left\n"},
    };
    for (const char* mode : {"drag", "hexagon"})
        for (const Hold& h : holds) {
            SCOPED_TRACE(std::string(mode) + " " + h.name);
            const e2e::DumpDir f;
            const std::string script =
                "wait 1\nkey return\nwait 2.5\n" + f.dump("before") + h.take + f.dump("held") +
                "focus-lost\nwait 0.5\n" + h.letGo + "wait 2\n" + f.dump("after") +
                "drag 320 930 320 600 0.3\nkey 1\nkey down\ntap 590 95\nwait 2\n" +
                f.dump("played");
            const e2e::E2eRun r = e2e::run(script, {"--mode", mode});
            ASSERT_EQ(r.exitCode, 0) << r.stderrText;
            const nlohmann::json before = f.read("before"), held = f.read("held"),
                                 after = f.read("after"), played = f.read("played");
            ASSERT_EQ(before["paused"], false);
            ASSERT_NE(held["mode"]["dragPiece"], before["mode"]["dragPiece"]) << "taken up";
            for (const nlohmann::json* d : {&after, &played}) {
                EXPECT_EQ((*d)["paused"], true);
                EXPECT_EQ((*d)["locked"], true);
                EXPECT_EQ((*d)["mode"]["board"], before["mode"]["board"]);
                EXPECT_EQ((*d)["mode"]["tray"], before["mode"]["tray"]) << "back in its slot";
                EXPECT_EQ((*d)["mode"]["cursor"], nullptr);
                EXPECT_LT((*d)["mode"]["dragPiece"]["x"], 0) << "none in hand";
                EXPECT_EQ((*d)["globals"]["g_nScore"], 0);
            }
        }
}

TEST(FocusE2eTest, ScreensWithoutAPauseOnlyFallSilent) {
    const e2e::E2eRun r = e2e::run("wait 1\nfocus-lost\nwait 1\nfocus-gained\nwait 0.5\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.state["scene"], "MainScreen");
    EXPECT_FALSE(r.state.contains("paused"));
    EXPECT_EQ(r.detailsOfKind("scene"), Lines{"MainScreen"});
    EXPECT_EQ(detailsAfter(r, "focus-lost", "lifecycle"), (Lines{"focus-lost", "focus-gained"}));
    EXPECT_EQ(detailsAfter(r, "focus-lost", "music"), (Lines{"stop", "rewind"}));
}

} // namespace
