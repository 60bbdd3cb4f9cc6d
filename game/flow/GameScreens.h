#pragma once
// The screen change of every menu. Which screens a mode opens is its row in GameModes.h.

namespace qe {
class Scene;
}

inline constexpr float kFadeSeconds = 0.3f;

// Replaces the running scene through the menus' fade; false (and nothing happens) for null.
bool replaceSceneFading(qe::Scene* scene);
