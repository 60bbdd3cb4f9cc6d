/*
 * Checks key and button names against fixed tables and translates controller buttons to keys. A
 * key name is first stripped of modifiers by bareKey, and isBareKey judges what is left. The views
 * returned point into the caller's text or the static tables, so nothing is allocated.
 */
#include "engine/core/KeyNames.h"

#include <algorithm>
#include <array>

namespace qe {

namespace {

// The order here is the order in which a name must carry its modifiers.
constexpr std::array<std::string_view, 3> kModifiers = {"ctrl+", "alt+", "shift+"};

constexpr std::array<std::string_view, 8> kNamedKeys = {"escape", "return", "space", "tab",
                                                        "left",   "right",  "up",    "down"};

struct PadKey {
    std::string_view button, key;
};
constexpr std::array<PadKey, 12> kPadButtons = {{
    {"a", "return"},
    {"b", "escape"},
    {"x", ""},
    {"y", ""},
    {"start", "p"},
    {"back", ""},
    {"dpup", "up"},
    {"dpdown", "down"},
    {"dpleft", "left"},
    {"dpright", "right"},
    {"leftshoulder", "shift+tab"},
    {"rightshoulder", "tab"},
}};

bool isBareKey(std::string_view key) {
    if (key.size() == 1)
        return (key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9');
    if (std::find(kNamedKeys.begin(), kNamedKeys.end(), key) != kNamedKeys.end()) return true;
    // f1 ... f12
    if (key.size() < 2 || key.size() > 3 || key[0] != 'f') return false;
    int n = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    // The first digit is checked apart because "f01" would otherwise count as 1; "f13" fails the
    // range.
    return key[1] != '0' && n >= 1 && n <= 12;
}

} // namespace

std::string_view bareKey(std::string_view name) {
    // One pass, one try per modifier: "shift+ctrl+a" loses only "shift+", and the remaining
    // "ctrl+a" is no bare key. A lone "ctrl+" is kept whole, so the result is empty only for an
    // empty name.
    for (std::string_view modifier : kModifiers)
        if (name.size() > modifier.size() && name.substr(0, modifier.size()) == modifier)
            name.remove_prefix(modifier.size());
    return name;
}

std::string_view keyForPadButton(std::string_view button) {
    for (const PadKey& p : kPadButtons)
        if (p.button == button) return p.key;
    // An unknown button gives the same empty result as "x"; isPadButton tells them apart.
    return {};
}

bool isKeyName(std::string_view name) {
    // bareKey strips modifiers only in their fixed order, so any other order stays unknown.
    return isBareKey(bareKey(name));
}

bool isPadButton(std::string_view name) {
    return std::any_of(kPadButtons.begin(), kPadButtons.end(),
                       [name](const PadKey& p) { return p.button == name; });
}

} // namespace qe
