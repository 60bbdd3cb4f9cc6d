#pragma once
// A small stand-in game for the driver's tests: one screen whose layer writes down the touches
// it gets and describes itself through StateSource, an application whose lifecycle handlers
// stop and start the director as the real game's do, and the GameEntry that runs it.

#include "desktop/Program.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/core/View.h"
#include "game/app/StateSource.h"

#include <memory>
#include <string>
#include <vector>

namespace desktop::testing {

class ProbeLayer : public qe::Layer, public StateSource {
public:
    static ProbeLayer* create() {
        auto* layer = new ProbeLayer;
        layer->autorelease();
        return layer;
    }
    nlohmann::json modeState() const override { return {{"touches", m_touches}}; }
    std::optional<bool> inputLocked() const override { return false; }

private:
    ProbeLayer() {
        qe::TouchListener* listener = qe::TouchListener::create();
        listener->onBegan = [this](const qe::Touch& t) { return note("began", t), true; };
        listener->onMoved = [this](const qe::Touch& t) { note("moved", t); };
        listener->onEnded = [this](const qe::Touch& t) { note("ended", t); };
        qe::TouchDispatcher::instance().addListener(listener, this);
        // A picture that does not exist, so that the run reports one file missing.
        addChild(qe::Sprite::create("probe-missing.png"));
    }
    void note(const char* phase, const qe::Touch& t) {
        m_touches.push_back({phase, t.location.x, t.location.y});
    }
    nlohmann::json m_touches = nlohmann::json::array();
};

class ProbeApp : public qe::Application {
public:
    bool applicationDidFinishLaunching() override {
        qe::Director& director = qe::Director::instance();
        director.setView(qe::View::create("Probe"));
        qe::Scene* scene = qe::Scene::create();
        scene->addChild(ProbeLayer::create());
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { qe::Director::instance().stopAnimation(); }
    void applicationWillEnterForeground() override { qe::Director::instance().startAnimation(); }
};

// How often the entry point ran, and what it was given.
struct ProbeLaunches {
    int count = 0;
    int startMode = -2;
    unsigned seed = 0;
    std::string language;
};

inline GameEntry probeGame(ProbeLaunches& launches) {
    static std::unique_ptr<ProbeApp> app;
    return {[&launches](int startMode, unsigned seed, const std::string& language) {
                ++launches.count;
                launches.startMode = startMode;
                launches.seed = seed;
                launches.language = language;
                app = std::make_unique<ProbeApp>();
            },
            [] { app.reset(); },
            [] {
                return nlohmann::json{{"probe", 1}};
            }};
}

} // namespace desktop::testing
