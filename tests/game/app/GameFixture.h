#pragma once
// A null-backend fixture for the game's foundation and menu screens: the built assets as the
// asset folder (pictures that matter to a test get fake sizes on top), any sound accepted, the
// store in a fresh folder, every game global back at its launch value, and the trace captured.

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "app/SavedGame.h"
#include "engine/core/Assets.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/Touch.h"
#include "engine/core/Trace.h"
#include "engine/null/NullBackend.h"
#include "flow/GameModes.h"
#include "flow/GameScreens.h"
#include "tests/engine/core/EngineReset.h"
#include "tests/engine/core/ServiceTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gametest {

inline constexpr float kFrame = 1.0f / 60;

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qe::setBackend(&backend);
        qe::Assets::setRoot(QUARVOS_ASSET_DIR);
        backend.nullRender().setFakeFont("fonts/font.ttf");
        backend.nullAudio().setAcceptAll(true);
        qe::KeyValueStore::instance().setFolder(folder.path());
        qe::Director::instance().reset();
        qe::Director::instance().setVisibleSize({640, 1136});
        g_game = {};
        qe::setTraceSink([this](std::string_view kind, std::string_view detail) {
            traces.push_back(std::string(kind) + " " + std::string(detail));
        });
        qe::setLogSink([this](qe::LogPriority, std::string_view tag, std::string_view message) {
            logs.push_back(std::string(tag) + ": " + std::string(message));
        });
    }

    void TearDown() override {
        qe::test::resetEngine();
        // The screens save their games as they go: no write is left for the folder's removal.
        finishSavedGameWrites();
    }

    // Runs the scene at once (no transition) and returns its layer.
    template <class T> T* run(qe::Scene* scene) {
        qe::Director::instance().runWithScene(scene);
        frames(1);
        return dynamic_cast<T*>(scene->children().at(0));
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            qe::Director::instance().tick(kFrame);
    }
    static void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // The class of the running scene's layer.
    static std::string runningLayer() {
        qe::Scene* scene = qe::Director::instance().runningScene();
        return scene && !scene->children().empty() ? qe::className(*scene->children()[0]) : "";
    }

    // The first menu among the node's children.
    static qe::Menu* menuOf(qe::Node* node) {
        for (qe::Node* child : node->children())
            if (auto* menu = dynamic_cast<qe::Menu*>(child)) return menu;
        return nullptr;
    }
    template <class T = qe::MenuItem> static T* item(qe::Node* node, std::size_t index) {
        return dynamic_cast<T*>(menuOf(node)->children().at(index));
    }

    // A touch that begins and ends at a world point, one frame apart.
    static void tap(qe::Vec2 world) {
        qe::TouchDispatcher::instance().touchBegan(world);
        frames(1);
        qe::TouchDispatcher::instance().touchEnded(world);
        frames(1);
    }
    // Where a node's anchor lies on the screen.
    static qe::Vec2 onScreen(const qe::Node* node) {
        return node->parent()->convertToWorldSpace(node->position());
    }
    static void tap(const qe::Node* node) { tap(onScreen(node)); }

    // Every sprite under the node (depth first) showing the picture.
    static std::vector<qe::Sprite*> spritesShowing(qe::Node* node, const std::string& file) {
        std::vector<qe::Sprite*> found;
        for (qe::Node* child : node->children()) {
            auto* sprite = dynamic_cast<qe::Sprite*>(child);
            if (sprite && sprite->texture() && sprite->texture()->name() == file)
                found.push_back(sprite);
            for (qe::Sprite* s : spritesShowing(child, file))
                found.push_back(s);
        }
        return found;
    }
    // The texts of the labels that are direct children of the node, in order.
    static std::vector<std::string> labelsOf(const qe::Node* node) {
        std::vector<std::string> texts;
        for (const qe::Node* child : node->children())
            if (auto* label = dynamic_cast<const qe::Label*>(child))
                texts.push_back(label->string());
        return texts;
    }

    // Trace lines of a kind ("bridge", "store", ...), details only.
    std::vector<std::string> traced(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& line : traces)
            if (line.rfind(kind + " ", 0) == 0) out.push_back(line.substr(kind.size() + 1));
        return out;
    }

    qe::test::TempFolder folder;
    qe::NullBackend backend;
    std::vector<std::string> traces;
    std::vector<std::string> logs; // "tag: message"
};

} // namespace gametest
