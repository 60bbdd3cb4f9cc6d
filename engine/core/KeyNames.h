#pragma once
// The names of keys and game controller buttons, as the desktop shortcuts and scripts write them.
//
// A key is named in lower case: "escape", "return", "space", "tab", "left", "right", "up",
// "down", "f1" ... "f12", "0" ... "9", "a" ... "z". A name may carry modifiers in front, each at
// most once and in the order "ctrl+", "alt+", "shift+" ("ctrl+q", "alt+return", "shift+tab").

#include <string_view>

namespace qe {

// The key a game controller button stands for: "dpleft", "dpright", "dpup", "dpdown" the
// arrows, "a" "return", "b" "escape", "start" "p", "rightshoulder" "tab", "leftshoulder"
// "shift+tab"; empty for the others. Buttons are named as SDL's game controller API names them.
std::string_view keyForPadButton(std::string_view button);

// The key without its modifiers; they are stripped only in their fixed order, each at most once.
std::string_view bareKey(std::string_view name);

// Names a script may use: keys as above (with modifiers), and the controller buttons "a", "b",
// "x", "y", "start", "back", "dpup", "dpdown", "dpleft", "dpright", "leftshoulder",
// "rightshoulder".
bool isKeyName(std::string_view name);
bool isPadButton(std::string_view name);

} // namespace qe
