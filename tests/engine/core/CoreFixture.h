#pragma once
// A fixture for scene-graph tests: a null backend with fake pictures, the trace captured, and
// the director reset around every case so no scene, timer or touch leaks into the next one.

#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/core/Trace.h"
#include "engine/null/NullBackend.h"
#include "tests/engine/core/EngineReset.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qe::testing {

inline constexpr float kFrame = 1.0f / 60;

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setBackend(&backend);
        setLogSink([](LogPriority, std::string_view, std::string_view) {});
        setTraceSink([this](std::string_view kind, std::string_view detail) {
            traces.push_back(std::string(kind) + " " + std::string(detail));
        });
        Director::instance().reset();
    }

    void TearDown() override { test::resetEngine(); }

    // Runs a fresh scene holding one layer and returns the layer.
    Layer* runLayer() {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
        return layer;
    }

    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            Director::instance().tick(dt);
    }

    NullBackend backend;
    std::vector<std::string> traces;
};

// A node already running in a scene, for tests of actions and timers.
class RunningNodeFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        node = Node::create();
        runLayer()->addChild(node);
    }
    Node* node = nullptr;
    std::vector<std::string> log; // outlives the scene, which is torn down after the case
};

} // namespace qe::testing
