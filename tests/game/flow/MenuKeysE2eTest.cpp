// The menus and the pause popup by keyboard and game controller, end to end: the same screens,
// sounds and hooks as the same walk by touch, the focus named in the state dumps, and the
// pause opened and closed by keys on every mode's game screen.

#include "tests/e2e/E2e.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// "kind detail" of every trace line but the keys, in order; times left out, since a tap acts on
// its release one frame after its press while a key acts at once.
Lines outcome(const e2e::E2eRun& r) {
    Lines out;
    for (const e2e::TraceLine& l : r.trace)
        if (l.kind != "key") out.push_back(l.kind + ' ' + l.detail);
    return out;
}

TEST(MenuKeysE2eTest, KeysWalkEveryMenuAndBackAsTouchesDo) {
    // By touch: the title's play, each mode's button and the start screen's home, then the
    // mode selection's home (design units at 640 x 1136).
    const char* const modeButtons[] = {"320 440", "320 610", "320 760", "320 900"};
    std::string touches = "wait 2.5\ntap 320 648\nwait 0.5\n";
    for (const char* button : modeButtons)
        touches += std::string("tap ") + button + "\nwait 0.5\ntap 560 975\nwait 0.5\n";
    touches += "tap 50 50\nwait 0.5\n";

    // By keys: the focus starts on play, then on the first mode; down moves to the next ones.
    const e2e::DumpDir f;
    std::string keys = "wait 2.5\n" + f.dump("title-untouched") + "key return\nwait 0.5\n";
    for (int mode = 1; mode <= 4; ++mode) {
        const std::string n = std::to_string(mode);
        keys += f.dump("select" + n);
        for (int i = 1; i < mode; ++i)
            keys += "key down\n";
        keys += "key return\nwait 0.5\n" + f.dump("start" + n) + "key escape\nwait 0.5\n";
    }
    keys += "key escape\nwait 0.5\n" + f.dump("title") + "tap 10 10\n" + f.dump("tapped");

    const e2e::E2eRun byTouch = e2e::run(touches);
    const e2e::E2eRun byKeys = e2e::run(keys);
    ASSERT_EQ(byTouch.exitCode, 0) << byTouch.stderrText;
    ASSERT_EQ(byKeys.exitCode, 0) << byKeys.stderrText;
    e2e::expectNothingMissing(byKeys);
    EXPECT_EQ(outcome(byKeys), outcome(byTouch));
    EXPECT_EQ(byKeys.detailsOfKind("scene").back(), "MainScreen");

    EXPECT_TRUE(f.read("title-untouched")["focus"].is_null()) << "no focus before a key";
    const char* const modeStems[] = {"btnDragMode", "btnDropMode", "btnTouchClearMode",
                                     "btnHexagonMode"};
    for (int mode = 1; mode <= 4; ++mode) {
        const std::string n = std::to_string(mode);
        EXPECT_EQ(f.read("select" + n)["focus"], "btnDragMode") << "the first mode, again";
        const nlohmann::json start = f.read("start" + n);
        EXPECT_EQ(start["scene"], "StartScene");
        EXPECT_EQ(start["globals"]["g_nEnterMode"], mode) << modeStems[mode - 1];
        EXPECT_EQ(start["focus"], "btnStart");
    }
    EXPECT_EQ(f.read("title")["focus"], "Main_Play");
    EXPECT_TRUE(f.read("tapped")["focus"].is_null()) << "a touch hides the focus";
}

TEST(MenuKeysE2eTest, FocusStartsOnTheMainButtonAndMovesInReadingOrder) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* reach; // script lines that open the screen
        const char* main;  // the focus once a key (one nothing acts on) has shown it
        Lines keys;
        Lines focus; // after each key
    } screens[] = {
        {"title",
         {},
         "wait 2.5\n",
         "Main_Play",
         {"tab", "tab", "tab", "shift+tab", "right"},
         {"Main_Rate", "Main_Sound On", "Main_More Apps", "Main_Sound On", "Main_More Apps"}},
        {"mode selection",
         {},
         "wait 0.5\ntap 320 648\nwait 0.5\n",
         "btnDragMode",
         {"up", "up", "down"},
         {"btnMain_Home", "btnHexagonMode", "btnMain_Home"}},
        {"start screen",
         {"--mode", "drop"},
         "wait 0.5\n",
         "btnStart",
         {"down", "right", "right", "right", "right"},
         {"btnMusicOn", "btnSoundOn", "btnHelp", "btnHome", "btnStart"}},
        {"Classic start screen",
         {"--mode", "classic"},
         "wait 0.5\n",
         "btnStart",
         {"down", "tab", "tab", "tab", "tab"},
         {"btnMusicOn", "btnSoundOn", "btnSettings", "btnHelp", "btnHome"}},
        // The choices in force are disabled, so they are skipped.
        {"Classic options",
         {"--mode", "classic"},
         "wait 0.5\ntap 320 975\nwait 0.5\n",
         "classic_option_btnBack",
         {"tab", "tab", "tab", "tab"},
         {"btnTouch", "classic_option_btnLeft", "classic_option_btnBack", "btnTouch"}},
        {"tutorial",
         {"--mode", "touchclear"},
         "wait 0.5\ntap 400 975\nwait 0.5\n",
         "help_btnBack",
         {"tab", "tab", "tab"},
         {"help_touch_clear_mode_circle", "help_touch_clear_mode_circle", "help_btnBack"}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        const e2e::DumpDir f;
        std::string script = std::string(s.reach) + "key z\n" + f.dump("main");
        for (std::size_t i = 0; i < s.keys.size(); ++i)
            script += "key " + s.keys[i] + "\n" + f.dump(std::to_string(i));
        const e2e::E2eRun r = e2e::run(script, s.args);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);
        EXPECT_EQ(f.read("main")["focus"], s.main);
        Lines focus;
        for (std::size_t i = 0; i < s.keys.size(); ++i) {
            const nlohmann::json v = f.read(std::to_string(i))["focus"];
            focus.push_back(v.is_string() ? v.get<std::string>() : "null");
        }
        EXPECT_EQ(focus, s.focus);
        EXPECT_EQ(r.detailsOfKind("key"), s.keys) << "every move acted on, z not";
        const double firstKey = r.firstTime("key", s.keys.front());
        for (const e2e::TraceLine& l : r.linesOfKind("effect"))
            EXPECT_FALSE(l.time >= firstKey && l.detail == "button.mp3") << "moving pressed";
    }
}

TEST(MenuKeysE2eTest, EscGoesBackFromTutorialsAndOptionsAndNotFromTheTitle) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* reach;
        Lines scenes; // from launch, Esc pressed on the last but one
    } cases[] = {
        {"tutorial",
         {"--mode", "touchclear"},
         "tap 400 975\nwait 0.5\n",
         {"StartScene", "TouchClearModeHelpScene", "StartScene"}},
        {"paged tutorial",
         {"--mode", "classic"},
         "tap 440 975\nwait 0.5\n",
         {"StartScene", "ClassicModeHelpScene", "StartScene"}},
        {"one-page tutorial",
         {"--mode", "drag"},
         "tap 400 975\nwait 0.5\n",
         {"StartScene", "DragModeHelpScene", "StartScene"}},
        {"options",
         {"--mode", "classic"},
         "tap 320 975\nwait 0.5\n",
         {"StartScene", "ClassicModeOptionScene", "StartScene"}},
        {"title", {}, "", {"MainScreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::E2eRun r =
            e2e::run(std::string("wait 0.5\n") + c.reach + "key escape\nwait 0.5\n", c.args);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(r.detailsOfKind("scene"), c.scenes);
        EXPECT_EQ(r.detailsOfKind("key"), c.scenes.size() > 1 ? Lines{"escape"} : Lines{});
    }
}

// The trace lines of the given kinds, in order.
Lines ofKinds(const e2e::E2eRun& r, const Lines& kinds) {
    Lines out;
    for (const e2e::TraceLine& l : r.trace)
        if (std::find(kinds.begin(), kinds.end(), l.kind) != kinds.end())
            out.push_back(l.kind + ' ' + l.detail);
    return out;
}

TEST(MenuKeysE2eTest, MSwitchesMusicAndSoundTogetherAndTheSwitchesFollow) {
    // M, then the focus moved onto the switches, which name the picture they show; M again.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* reach;
        const char* toSwitch; // keys from the main button to a switch
        const char* off;      // its name with both off
        const char* on;
    } screens[] = {
        {"start screen",
         {"--mode", "drop"},
         "",
         "key down\nkey right\n",
         "btnSoundOff",
         "btnSoundOn"},
        {"pause popup",
         {"--mode", "drag"},
         "key return\nwait 2.5\nkey p\nwait 0.5\n",
         "key up\n",
         "btnSoundOff",
         "btnSoundOn"},
        {"title", {}, "", "key tab\nkey tab\n", "Main_Sound off", "Main_Sound On"},
    };
    for (const auto& c : screens) {
        SCOPED_TRACE(c.name);
        const e2e::DumpDir f;
        const e2e::E2eRun r =
            e2e::run(std::string("wait 0.5\n") + c.reach + "key m\n" + f.dump("off") + c.toSwitch +
                         f.dump("switch-off") + "key m\n" + f.dump("on"),
                     c.args);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        const nlohmann::json off = f.read("off"), on = f.read("on");
        EXPECT_EQ(off["globals"]["g_bMusic"], false);
        EXPECT_EQ(off["globals"]["g_bSound"], false);
        EXPECT_EQ(f.read("switch-off")["focus"], c.off);
        EXPECT_EQ(on["focus"], c.on);
        EXPECT_EQ(on["globals"]["g_bMusic"], true);
        EXPECT_EQ(on["globals"]["g_bSound"], true);
        EXPECT_EQ(r.countDetail("key", "m"), 2u);
    }

    // Volumes and stored choices as pressing the two switches (twice) sets them.
    const Lines kinds{"volume", "store"};
    const e2e::E2eRun byTouch =
        e2e::run("wait 0.5\ntap 80 975\ntap 240 975\nwait 0.2\ntap 80 975\ntap 240 975\nwait 0.2\n",
                 {"--mode", "drop"});
    const e2e::E2eRun byKey =
        e2e::run("wait 0.5\nkey m\nwait 0.2\nkey m\nwait 0.2\n", {"--mode", "drop"});
    EXPECT_EQ(ofKinds(byKey, kinds), ofKinds(byTouch, kinds));
    EXPECT_EQ(byKey.countDetail("effect", "button.mp3"), 0u) << "M is no button press";

    // With one of them already off, M silences the other.
    const e2e::E2eRun oneOff =
        e2e::run("wait 0.5\ntap 80 975\nkey m\nwait 0.2\n", {"--mode", "drop"});
    EXPECT_EQ(oneOff.state["globals"]["g_bMusic"], false);
    EXPECT_EQ(oneOff.state["globals"]["g_bSound"], false);
}

// Until the last button click: after it a run by keys is one frame ahead of the run by touch.
Lines outcomeToLastClick(const e2e::E2eRun& r) {
    Lines out = outcome(r);
    const auto last = std::find(out.rbegin(), out.rend(), "effect button.mp3");
    out.erase(last.base(), out.end());
    return out;
}

TEST(MenuKeysE2eTest, EscPAndControllerButtonsPauseAndResumeEveryModeAsItsButtonsDo) {
    const struct {
        const char* mode;
        const char* start;  // the start screen's start button (design units)
        const char* resume; // the popup's resume button
    } modes[] = {
        {"classic", "325 795", "320 275"}, {"drag", "325 775", "320 350"},
        {"drop", "325 775", "320 350"},    {"touchclear", "325 775", "320 350"},
        {"hexagon", "325 775", "320 350"},
    };
    const struct {
        const char* pause;
        const char* resume;
    } ways[] = {{"key escape", "key escape"},
                {"key p", "key p"},
                {"pad start", "pad b"},
                {"key p", "key return"}}; // the focus starts on resume
    for (const auto& m : modes) {
        const std::vector<std::string> args = e2e::modeArgs(m.mode, 7, 640, 1136);
        const e2e::DumpDir tf;
        const e2e::E2eRun byTouch = e2e::run(
            std::string("wait 0.5\ntap ") + m.start + "\nwait 2.5\ntap 590 95\nwait 0.5\n" +
                tf.dump("paused") + "tap " + m.resume + "\nwait 0.5\n",
            args);
        ASSERT_EQ(byTouch.exitCode, 0) << byTouch.stderrText;
        const nlohmann::json touchPaused = tf.read("paused");
        ASSERT_EQ(touchPaused["paused"], true) << m.mode;
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(m.mode) + ": " + w.pause + ", " + w.resume);
            const e2e::DumpDir f;
            const e2e::E2eRun r = e2e::run(std::string("wait 0.5\nkey return\nwait 2.5\n") +
                                               f.dump("playing") + w.pause + "\nwait 0.5\n" +
                                               f.dump("paused") + w.resume + "\nwait 0.5\n",
                                           args);
            ASSERT_EQ(r.exitCode, 0) << r.stderrText;
            e2e::expectNothingMissing(r);
            EXPECT_EQ(outcomeToLastClick(r), outcomeToLastClick(byTouch));
            const nlohmann::json playing = f.read("playing"), paused = f.read("paused");
            EXPECT_EQ(playing["paused"], false);
            EXPECT_TRUE(playing["focus"].is_null()) << "a game screen has no button focus";
            EXPECT_EQ(paused["paused"], true);
            EXPECT_EQ(paused["focus"], "btnGoOn");
            EXPECT_EQ(paused["mode"], touchPaused["mode"]) << "paused at the same moment";
            EXPECT_EQ(r.state["paused"], false);
            EXPECT_EQ(r.detailsOfKind("key").size(), 3u);
        }
    }
}

} // namespace
