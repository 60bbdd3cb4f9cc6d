#include "desktop/ScriptRunner.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace desktop {
namespace {

// Writes down what the script did, with the frame it happened before.
class Recorder : public ScriptTarget {
public:
    int frame = 0;
    std::vector<std::string> events;
    void touchDown(qe::Vec2 p) override { note("down", p); }
    void touchMove(qe::Vec2 p) override { note("move", p); }
    void touchUp(qe::Vec2 p) override { note("up", p); }
    void keyPress(const std::string& name) override { note("press " + name); }
    void keyRelease(const std::string& name) override { note("release " + name); }
    void background() override { note("background"); }
    void foreground() override { note("foreground"); }
    void focusLost() override { note("focus-lost"); }
    void focusGained() override { note("focus-gained"); }
    void screenshot(const std::string& file) override { note("screenshot " + file); }
    void dump(const std::string& file) override { note("dump " + file); }

private:
    void note(const std::string& what, qe::Vec2 p) {
        std::ostringstream s;
        s << what << " " << p.x << " " << p.y;
        note(s.str());
    }
    void note(const std::string& what) { events.push_back(std::to_string(frame) + ": " + what); }
};

// The commands of a good script, handed out one by one.
CommandSource commands(const char* script) {
    auto parsed = parseScript(script);
    EXPECT_TRUE(std::holds_alternative<std::vector<Command>>(parsed));
    auto list = std::make_shared<std::vector<Command>>(std::get<std::vector<Command>>(parsed));
    return [list, next = std::size_t{0}]() mutable -> std::optional<Command> {
        if (next == list->size()) return std::nullopt;
        return (*list)[next++];
    };
}

// Runs the script to its end; returns the frames it let pass.
int play(ScriptRunner& runner, Recorder& recorder, ScriptRunner::Step& last) {
    while ((last = runner.beforeFrame(recorder)) == ScriptRunner::Step::Frame)
        ++recorder.frame;
    return recorder.frame;
}

TEST(ScriptRunnerTest, CommandsTakeTheirFrames) {
    const struct {
        const char* script;
        int frames;
        std::vector<std::string> events;
    } cases[] = {
        {"wait 1", 60, {}},
        {"wait 0\nwait 0.004", 0, {}},
        {"down 1 2\nmove 3 4\nup 5 6", 3, {"0: down 1 2", "1: move 3 4", "2: up 5 6"}},
        {"tap 10 20\nwait 0.05\ntap 30 40",
         7,
         {"0: down 10 20", "1: up 10 20", "5: down 30 40", "6: up 30 40"}},
        // Down, one move per frame for 0.05 s (3 frames) ending on the far point, then up.
        {"drag 0 0 30 60 0.05",
         5,
         {"0: down 0 0", "1: move 10 20", "2: move 20 40", "3: move 30 60", "4: up 30 60"}},
        {"drag 5 5 9 9 0", 2, {"0: down 5 5", "1: up 9 9"}},
        // A key is both phases and a frame; keydown and keyup one phase and a frame each. A
        // controller button is the key it stands for, or only its frame.
        {"key shift+tab\nkeydown down\nkeyup down\npad leftshoulder\npaddown a\npadup a\npad y",
         7,
         {"0: press shift+tab", "0: release tab", "1: press down", "2: release down",
          "3: press shift+tab", "3: release tab", "4: press return", "5: release return"}},
        // Commands without time happen between the frames of the ones around them.
        {"wait 0.05\nbackground\nforeground\nfocus-lost\nfocus-gained\ndump "
         "a.json\nscreenshot b.png",
         3,
         {"3: background", "3: foreground", "3: focus-lost", "3: focus-gained", "3: dump a.json",
          "3: screenshot b.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner(commands(c.script));
        Recorder recorder;
        ScriptRunner::Step last{};
        EXPECT_EQ(play(runner, recorder, last), c.frames);
        EXPECT_EQ(last, ScriptRunner::Step::Finished);
        EXPECT_TRUE(runner.isFinished());
        EXPECT_EQ(recorder.events, c.events);
    }
}

TEST(ScriptRunnerTest, QuitEndsTheScriptForGood) {
    ScriptRunner runner(commands("tap 1 1\nquit\ntap 2 2"));
    Recorder recorder;
    ScriptRunner::Step last{};
    EXPECT_EQ(play(runner, recorder, last), 2);
    EXPECT_EQ(last, ScriptRunner::Step::Quit);
    EXPECT_EQ(runner.beforeFrame(recorder), ScriptRunner::Step::Quit);
    EXPECT_TRUE(runner.isFinished());
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST(ScriptRunnerTest, NotFinishedWhileATouchIsStillToBeReleased) {
    ScriptRunner runner(commands("tap 1 1"));
    Recorder recorder;
    EXPECT_EQ(runner.beforeFrame(recorder), ScriptRunner::Step::Frame);
    EXPECT_FALSE(runner.isFinished());
    EXPECT_EQ(runner.beforeFrame(recorder), ScriptRunner::Step::Frame);
    EXPECT_TRUE(runner.isFinished());
}

} // namespace
} // namespace desktop
