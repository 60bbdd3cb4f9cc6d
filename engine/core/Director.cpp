/*
 * Swaps scenes and moves game time forward. Scene changes go through enter, which hands the old
 * scene either to the autorelease pool or to m_outgoing. A tick then ends a finished fade, drains
 * the pool and trims textures, in that order. drawFrame only reads this state, so a fade advances
 * with tick, not with the number of draws.
 */
#include "engine/core/Director.h"

#include "engine/core/Application.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Backend.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/core/Touch.h"
#include "engine/core/Trace.h"
#include "engine/core/View.h"
#include "engine/core/detail/ActionManager.h"
#include "engine/core/detail/Scheduler.h"
#include "engine/core/detail/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qe {

namespace {

void traceScene(const Scene& scene) {
    const auto& children = scene.children();
    trace("scene", className(children.empty() ? static_cast<const Node&>(scene) : *children[0]));
}

} // namespace

Director& Director::instance() {
    // Never destroyed: scenes still alive at exit must not outlive the director's state.
    static auto* director = new Director;
    return *director;
}

void Director::setView(View* view) {
    // Retain comes before release so that setting the same view again cannot free it in between.
    if (view) view->retain();
    if (m_view) m_view->release();
    m_view = view;
    if (!view || !backend()) return;
    const Application* app = Application::instance();
    m_visibleSize =
        backend()->createView(view->title(), app ? app->surfaceAttributes() : SurfaceAttributes{});
}

void Director::runWithScene(Scene* scene) {
    enter(scene, 0);
}

void Director::replaceScene(Scene* scene) {
    enter(scene, 0);
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    enter(scene, fadeSeconds);
}

void Director::enter(Scene* scene, float fadeSeconds) {
    // Asking for the scene already running changes nothing, so a fade bringing it in carries on.
    if (!scene || scene == m_running) return;
    scene->retain();
    // A new replace cuts a fade in progress short.
    releaseOutgoing();
    m_fadeSeconds = 0;
    // The old scene's exit callbacks already see the new scene as the running one.
    Scene* old = std::exchange(m_running, scene);
    if (old) {
        old->onExit();
        old->cleanup();
        m_sceneGone = true;
    }
    if (old && fadeSeconds > 0) {
        m_outgoing = old;
        m_fadeSeconds = fadeSeconds;
        m_fadeStart = m_time;
    } else if (old) {
        // The caller may be a callback of the old scene's nodes: free the tree after the frame.
        old->autorelease();
    }
    scene->onEnter();
    // onEnter may itself have replaced the scene.
    if (m_running == scene && m_fadeSeconds == 0) traceScene(*scene);
}

void Director::releaseOutgoing() {
    // The pointer is cleared before the release, so a second call finds null and releases nothing
    // twice.
    if (m_outgoing) std::exchange(m_outgoing, nullptr)->autorelease();
}

void Director::endTransition() {
    releaseOutgoing();
    m_fadeSeconds = 0;
    if (m_running) traceScene(*m_running);
}

Scene* Director::runningScene() const {
    return m_running;
}

bool Director::isInTransition() const {
    return m_fadeSeconds > 0;
}

bool Director::openURL(const std::string& url) {
    // Traced before the backend is consulted, so the line appears even when the result is false.
    trace("url", url);
    return backend() && backend()->openUrl(url);
}

void Director::tick(float dt) {
    m_time += dt;
    ++m_frames;
    detail::ActionManager::instance().step(dt);
    detail::Scheduler::instance().stepUpdates(dt);
    detail::Scheduler::instance().stepTimers(dt);
    // Summed frame times can land just under the fade's length; the tolerance keeps such a fade
    // from lasting one tick more.
    if (isInTransition() && fadeElapsed() + detail::kTimeEpsilon >= m_fadeSeconds) endTransition();
    // Must follow the steps, whose callbacks may still use a scene they replaced, and precede the
    // trim, which needs that scene freed.
    AutoreleasePool::instance().drain();
    // Once the screen that went is freed, the pictures only it showed are let go.
    if (m_sceneGone && !m_outgoing) {
        m_sceneGone = false;
        TextureCache::instance().trim();
    }
}

void Director::drawFrame(Renderer& renderer) {
    const Affine screen = Affine::identity();
    if (!isInTransition()) {
        if (m_running) m_running->visit(renderer, screen, 255, Color3B::white());
        return;
    }
    // Out to black over the first half, in from black over the second.
    const float progress =
        std::clamp(static_cast<float>(fadeElapsed()) / m_fadeSeconds, 0.0f, 1.0f);
    // With a 1 s fade, 0.25 s in gives progress 0.25: the outgoing scene under black 0.5, alpha
    // 128. At 0.75 s the incoming scene lies under the same alpha.
    const bool firstHalf = progress < 0.5f;
    Scene* shown = firstHalf && m_outgoing ? m_outgoing : m_running;
    shown->visit(renderer, screen, 255, Color3B::white());
    const float black = firstHalf ? progress * 2 : (1 - progress) * 2;
    const auto alpha = static_cast<std::uint8_t>(std::lround(black * 255));
    if (alpha > 0) renderer.fillRect(screen, m_visibleSize, {0, 0, 0, alpha});
}

// Keeps the view and the visible size.
void Director::reset() {
    TouchDispatcher::instance().touchCancelled();
    KeyDispatcher::instance().reset();
    releaseOutgoing();
    m_fadeSeconds = 0;
    if (Scene* scene = std::exchange(m_running, nullptr)) {
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    // Frees a fade's outgoing scene too, which releaseOutgoing has only autoreleased.
    AutoreleasePool::instance().drain();
    m_sceneGone = false;
    m_interval = 1.0f / 60;
    m_displayStats = false;
    m_animating = true;
    m_time = 0;
    m_frames = 0;
}

} // namespace qe
