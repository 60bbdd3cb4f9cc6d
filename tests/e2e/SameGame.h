#pragma once
// One game played several times by different inputs (taps, keys, a controller): the first run
// is the reference, and every later one must match it dump for dump and sound for sound.
//
//   e2e::SameGame same;
//   for (const Controls& controls : {buttons, keys}) {
//       const e2e::E2eRun r = e2e::run(scriptFor(controls));
//       same.expect(r, {dumps.read("turn0"), dumps.read("turn1")});
//   }

#include "tests/e2e/E2e.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class SameGame {
public:
    // The run and the parts of its dumps that must match. The first call keeps them as the
    // reference; a later one fails the current test where the dumps or the sounds (the trace's
    // effect lines, in order) differ from it.
    void expect(const E2eRun& run, const std::vector<nlohmann::json>& dumps) {
        std::vector<std::string> effects = run.detailsOfKind("effect");
        if (!reference) {
            reference = Reference{dumps, std::move(effects)};
            return;
        }
        EXPECT_EQ(dumps, reference->dumps) << "the same game as the first run";
        EXPECT_EQ(effects, reference->effects) << "the same sounds as the first run";
    }

private:
    struct Reference {
        std::vector<nlohmann::json> dumps;
        std::vector<std::string> effects;
    };
    std::optional<Reference> reference;
};

} // namespace e2e
