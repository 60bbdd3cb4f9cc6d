/*
 * Pins which key strings are accepted and which of them controller buttons translate to. Names are
 * case-sensitive, and modifiers are prefixes whose order matters: ctrl+alt+x is a name, alt+ctrl+x
 * is not.
 */
#include "engine/core/KeyNames.h"

#include <gtest/gtest.h>

namespace qe {
namespace {

TEST(KeyNamesTest, NamesModifiersAndControllerButtons) {
    const struct {
        const char* name;
        bool known;
    } names[] = {{"escape", true},
                 {"return", true},
                 {"f11", true},
                 {"f13", false},
                 {"f0", false},
                 {"1", true},
                 {"x", true},
                 {"alt+return", true},
                 {"ctrl+q", true},
                 {"shift+tab", true},
                 {"ctrl+alt+x", true},
                 {"alt+ctrl+x", false},
                 {"ctrl+ctrl+q", false},
                 {"ctrl+", false},
                 {"Escape", false},
                 {"left shift", false},
                 {"", false}};
    for (const auto& n : names)
        EXPECT_EQ(isKeyName(n.name), n.known) << n.name;
    EXPECT_EQ(bareKey("ctrl+shift+tab"), "tab");
    // Prefixes come off in a fixed order, ctrl before shift, so a ctrl that follows shift stays in
    // the result.
    EXPECT_EQ(bareKey("shift+ctrl+tab"), "ctrl+tab");

    const struct {
        const char* button;
        const char* key;
    } pads[] = {{"a", "return"},          {"b", "escape"},    {"start", "p"},
                {"dpleft", "left"},       {"dpdown", "down"}, {"leftshoulder", "shift+tab"},
                {"rightshoulder", "tab"}, {"y", ""},          {"back", ""}};
    // An empty key marks a button that is known but has no key: y and back still pass isPadButton.
    for (const auto& p : pads) {
        EXPECT_TRUE(isPadButton(p.button)) << p.button;
        EXPECT_EQ(keyForPadButton(p.button), p.key) << p.button;
    }
    EXPECT_FALSE(isPadButton("return"));
}

} // namespace
} // namespace qe
