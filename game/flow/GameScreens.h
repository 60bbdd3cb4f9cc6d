#pragma once
// The screens that the menus open but that live elsewhere: each mode's game screen, its
// tutorial and the Classic options. The one place where the menus meet the modes.

namespace qe {
class Scene;
}

// The screen change of every menu.
inline constexpr float kFadeSeconds = 0.3f;

// A new game screen: 1 Drag, 2 Drop, 3 Touch-clear, 4 Hexagon, any other value Classic.
qe::Scene* createGameScene(int enterMode);
// A new tutorial for mode 0..4; null for any other value (without a log line).
qe::Scene* createHelpScene(int enterMode);
// The Classic options screen.
qe::Scene* createClassicOptionScene();

// Replaces the running scene through the menus' fade; false (and nothing happens) for null.
bool replaceSceneFading(qe::Scene* scene);
