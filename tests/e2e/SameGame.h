#pragma once
// One game played several times by different inputs (taps, keys, a controller), reached from
// the same or from different screens: the first run is the reference, and every later one must
// match it dump for dump and, on the game's screen, sound for sound.
//
//   e2e::SameGame same("DropModeScene");
//   for (const Controls& controls : {buttons, keys}) {
//       const e2e::E2eRun r = e2e::run(scriptFor(controls));
//       same.expect(r, {dumps.read("turn0"), dumps.read("turn1")});
//   }

#include "tests/e2e/E2e.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

class SameGame {
public:
    // scene: the class the trace names the game's screen by.
    explicit SameGame(std::string scene) : gameScene(std::move(scene)) {}

    // The run and the parts of its dumps that must match. The first call keeps them as the
    // reference; a later one fails the current test where the dumps or the sounds differ from
    // it. The sounds are the trace's effect lines, in order, from the first time the game's
    // screen is shown to the next screen (the menus on the way there and back may differ).
    void expect(const E2eRun& run, const std::vector<nlohmann::json>& dumps) {
        std::vector<std::string> effects = gameEffects(run);
        if (!reference) {
            reference = Reference{dumps, std::move(effects)};
            return;
        }
        EXPECT_EQ(dumps, reference->dumps) << "the same game as the first run";
        EXPECT_EQ(effects, reference->effects) << "the same sounds as the first run";
    }

private:
    std::vector<std::string> gameEffects(const E2eRun& run) const {
        std::vector<std::string> effects;
        bool onGame = false;
        for (const TraceLine& line : run.trace) {
            if (line.kind == "scene") {
                if (onGame) break;
                onGame = line.detail == gameScene;
            } else if (onGame && line.kind == "effect") {
                effects.push_back(line.detail);
            }
        }
        return effects;
    }

    std::string gameScene;
    struct Reference {
        std::vector<nlohmann::json> dumps;
        std::vector<std::string> effects;
    };
    std::optional<Reference> reference;
};

} // namespace e2e
