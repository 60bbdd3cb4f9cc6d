/*
 * Checks the director: running and replacing scenes, fades, ticking, drawing, the view, opening
 * links and reset. Scenes are built with sceneWith(), handed to the director and moved on by
 * frames(), where a 0.3 s fade takes 18 frames. Results are read from the trace, from destruction
 * counters and from the null renderer's draw calls. The tests share one director, which the base
 * fixture resets around each case.
 */
#include "engine/core/Director.h"

#include "CoreFixture.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Application.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Touch.h"
#include "engine/core/View.h"

namespace qe {
namespace {

using testing::kFrame;

// A class of its own gives the trace a name other than Layer, so the scenes can be told apart. The
// counter is optional and must outlive the layer when given.
class TitleLayer : public Layer {
public:
    static TitleLayer* create(int* destroyed = nullptr) {
        auto* l = new TitleLayer(destroyed);
        l->autorelease();
        return l;
    }
    ~TitleLayer() override {
        if (m_destroyed) ++*m_destroyed;
    }

private:
    explicit TitleLayer(int* destroyed) : m_destroyed(destroyed) {}
    int* m_destroyed;
};

Scene* sceneWith(Node* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

class DirectorTest : public testing::CoreFixture {
protected:
    Director& director = Director::instance();
    // Keeps just the scene lines, since other events write to the same trace.
    std::vector<std::string> sceneTraces() const {
        std::vector<std::string> out;
        for (const std::string& t : traces)
            if (t.starts_with("scene ")) out.push_back(t);
        return out;
    }
    // One drawn frame through the null renderer.
    const std::vector<NullRenderDevice::DrawCall>& draw() {
        // Draws without ticking, so looking at a frame does not move a fade forward.
        backend.nullRender().beginFrame();
        director.drawFrame(backend.nullRender());
        backend.nullRender().endFrame();
        return backend.nullRender().lastFrame();
    }
};

TEST_F(DirectorTest, TracesTheSceneByItsFirstLayerOrItsOwnClass) {
    director.runWithScene(sceneWith(TitleLayer::create()));
    // A scene without a layer is traced by its own class name.
    director.replaceScene(Scene::create());
    EXPECT_EQ(sceneTraces(), (std::vector<std::string>{"scene TitleLayer", "scene Scene"}));
}

TEST_F(DirectorTest, ReplaceWithoutFadeReleasesTheOldSceneAtTheEndOfTheFrame) {
    int destroyed = 0;
    director.runWithScene(sceneWith(TitleLayer::create(&destroyed)));
    frames(1);
    Scene* next = sceneWith(Layer::create());
    director.replaceScene(next);
    // The new scene counts as running at once. The old one is still alive here and goes at the end
    // of the next frame.
    EXPECT_EQ(director.runningScene(), next);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(destroyed, 0);
    frames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DirectorTest, FadeStopsTheOldSceneAndRunsTheNewOneFromItsStart) {
    int destroyed = 0, oldTicks = 0, newTicks = 0;
    Layer* oldLayer = TitleLayer::create(&destroyed);
    director.runWithScene(sceneWith(oldLayer));
    // An interval of 0 means once per frame, so the counter equals the frames in which the layer
    // was running.
    oldLayer->schedule([&](float) { ++oldTicks; }, 0, "t");
    frames(5);

    Layer* newLayer = Layer::create();
    // Scheduled before the layer is in a running scene; the counting starts when the fade does.
    newLayer->schedule([&](float) { ++newTicks; }, 0, "t");
    newLayer->runAction(MoveBy::create(0.3f, {30, 0}));
    director.replaceScene(sceneWith(newLayer), 0.3f);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_FALSE(oldLayer->isRunning());
    EXPECT_TRUE(newLayer->isRunning());
    EXPECT_EQ(director.runningScene(), newLayer->parent());

    // 0.3 s at 60 frames per second is 18 frames: 17 must leave the fade going, and one more must
    // end it.
    frames(17);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(sceneTraces().size(), 1u); // only the first scene so far
    EXPECT_EQ(destroyed, 0);             // still drawn during the fade
    frames(1);
    EXPECT_FALSE(director.isInTransition());
    // The new scene is traced when its fade ends, not when it is set.
    EXPECT_EQ(sceneTraces(), (std::vector<std::string>{"scene TitleLayer", "scene Layer"}));
    EXPECT_EQ(destroyed, 1);
    // The old scene stopped with the replacement, at 5 ticks, while the new one ticked through all
    // 18 frames of the fade.
    EXPECT_EQ(oldTicks, 5);
    EXPECT_EQ(newTicks, 18);
    EXPECT_FLOAT_EQ(newLayer->positionX(), 30);
}

// A 0.3 s fade lasts 18 frames of game time from its start, whether a button starts it between
// frames or a timed step starts it inside a tick (whose frame time the step has used up).
TEST_F(DirectorTest, FadeLastsEighteenFramesHoweverItStarts) {
    struct Case {
        const char* name;
        bool fromTimedStep;
    };
    for (const Case c : {Case{"button", false}, Case{"timed step", true}}) {
        SCOPED_TRACE(c.name);
        director.reset();
        traces.clear();
        Layer* oldLayer = Layer::create();
        director.runWithScene(sceneWith(oldLayer));
        frames(3);
        // A negative time marks a fade that has not started and keeps the loop below ticking until
        // the callback has run.
        double startedAt = -1;
        auto start = [&] {
            // A start inside a tick must see a total that already includes that tick, or the
            // difference checked below would be 19 frames.
            startedAt = director.totalTime();
            director.replaceScene(sceneWith(TitleLayer::create()), 0.3f);
        };
        if (c.fromTimedStep) {
            oldLayer->runAction(Sequence::create(
                {DelayTime::create(2 * kFrame), CallFunc::create([&] { start(); })}));
            while (startedAt < 0)
                frames(1);
        } else {
            start();
        }
        frames(17);
        EXPECT_TRUE(director.isInTransition());
        frames(1);
        EXPECT_FALSE(director.isInTransition());
        EXPECT_NEAR(director.totalTime() - startedAt, 18 * kFrame, 1e-6);
        EXPECT_EQ(sceneTraces().back(), "scene TitleLayer");
    }
}

TEST_F(DirectorTest, FadeDrawsOutgoingThenIncomingUnderABlackOverlay) {
    director.runWithScene(sceneWith(LayerColor::create({255, 0, 0, 255})));
    director.replaceScene(sceneWith(LayerColor::create({0, 0, 255, 255})), 0.3f);
    struct Case {
        int framesBefore; // since the previous case
        Color4B scene;
        std::uint8_t black; // overlay alpha; 0 = no overlay drawn
    };
    // The frames add up to 0, 4, 9, 13 and 18. Black rises to full at the middle and falls again:
    // 255 * 8 / 18 gives 113, and 255 * 10 / 18 rounds to 142. At frame 9 the incoming scene has
    // already taken over beneath the full black.
    const Case cases[] = {
        {0, {255, 0, 0, 255}, 0},   {4, {255, 0, 0, 255}, 113}, // 4/18 of the way: 8/18 black
        {5, {0, 0, 255, 255}, 255}, {4, {0, 0, 255, 255}, 142}, // 13/18: 10/18 black
        {5, {0, 0, 255, 255}, 0},
    };
    for (const Case& c : cases) {
        frames(c.framesBefore);
        const auto& calls = draw();
        // At both ends of the fade no overlay is drawn, so there is a single call and no calls[1]
        // to look at.
        ASSERT_EQ(calls.size(), c.black ? 2u : 1u) << c.framesBefore;
        EXPECT_EQ(calls[0].color, c.scene);
        if (!c.black) continue;
        EXPECT_EQ(calls[1].color, (Color4B{0, 0, 0, c.black}));
        EXPECT_EQ(calls[1].size, director.visibleSize());
    }
}

TEST_F(DirectorTest, NoTouchBeginsDuringAFade) {
    director.runWithScene(sceneWith(Layer::create()));
    Layer* layer = Layer::create();
    int began = 0;
    auto* listener = TouchListener::create();
    listener->onBegan = [&](const Touch&) {
        ++began;
        return true;
    };
    // The listener belongs to the incoming layer, which is running during the fade, so the fade
    // itself is what must hold the touch back.
    TouchDispatcher::instance().addListener(listener, layer);
    director.replaceScene(sceneWith(layer), 0.3f);
    TouchDispatcher::instance().touchBegan({10, 10});
    frames(17);
    TouchDispatcher::instance().touchBegan({10, 10});
    EXPECT_EQ(began, 0);
    // The 18th frame ends the fade, and the same touch now gets through.
    frames(1);
    TouchDispatcher::instance().touchBegan({10, 10});
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, ReplacingDuringAFadeCutsTheFirstFadeShort) {
    int firstGone = 0, secondGone = 0;
    director.runWithScene(sceneWith(TitleLayer::create(&firstGone)));
    director.replaceScene(sceneWith(TitleLayer::create(&secondGone)), 0.3f);
    frames(5);
    // The second scene now becomes the outgoing one, and a full 18 frames start again from here.
    director.replaceScene(Scene::create(), 0.3f);
    frames(1);
    EXPECT_EQ(firstGone, 1); // no longer drawn: the second scene is the one fading out now
    EXPECT_EQ(secondGone, 0);
    // With the frame above this makes 18, after which the second scene is released too.
    frames(17);
    EXPECT_EQ(secondGone, 1);
    // The interrupted scene never finished its fade, so only the last one is traced.
    EXPECT_EQ(sceneTraces(), (std::vector<std::string>{"scene TitleLayer", "scene Scene"}));
}

TEST_F(DirectorTest, SetViewOpensTheBackendViewAndTakesItsSize) {
    // A size unlike the one restored below shows that the director takes its size from the
    // backend's view.
    NullBackend small({320, 480});
    setBackend(&small);
    director.setView(View::create("Quarvos"));
    EXPECT_EQ(small.viewTitle, "Quarvos");
    EXPECT_EQ(director.visibleSize(), Size(320, 480));
    EXPECT_EQ(director.view()->title(), "Quarvos");
    EXPECT_EQ(Layer::create()->contentSize(), Size(320, 480));
    // The view is dropped and the fixture's backend put back before the local backend is
    // destroyed. The size has to be set by hand, as the director would otherwise keep 320 x 480.
    director.setView(nullptr);
    director.setVisibleSize({640, 1136});
    setBackend(&backend);
}

TEST_F(DirectorTest, OpenUrlTracesAndHandsOverToTheBackend) {
    EXPECT_TRUE(director.openURL("https://example.org/q"));
    EXPECT_EQ(backend.openedUrls, (std::vector<std::string>{"https://example.org/q"}));
    setBackend(nullptr);
    // Without a backend nothing can be opened, so the result is false, but the request is still
    // traced.
    EXPECT_FALSE(director.openURL("https://example.org/r"));
    setBackend(&backend);
    EXPECT_EQ(traces,
              (std::vector<std::string>{"url https://example.org/q", "url https://example.org/r"}));
}

TEST_F(DirectorTest, TickCountsTimeAndResetClearsEverything) {
    int destroyed = 0;
    director.runWithScene(sceneWith(TitleLayer::create(&destroyed)));
    // Steps of 0.5 s add up exactly in binary, so the total is 1.5 without rounding.
    frames(3, 0.5f);
    EXPECT_DOUBLE_EQ(director.totalTime(), 1.5);
    EXPECT_EQ(director.frames(), 3u);
    director.reset();
    EXPECT_EQ(director.runningScene(), nullptr);
    // reset() releases the scene itself; no further tick is needed to destroy the layer.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(director.frames(), 0u);
}

} // namespace
} // namespace qe
