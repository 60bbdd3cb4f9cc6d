#pragma once
// The event trace: one line per observable event (scene changes, audio, store writes, URLs,
// platform hooks, missing files, lifecycle), which the desktop driver writes with the game time.

#include <functional>
#include <string_view>

namespace qe {

using TraceSink = std::function<void(std::string_view kind, std::string_view detail)>;
// An empty sink (the default) drops events.
void setTraceSink(TraceSink sink);
void trace(std::string_view kind, std::string_view detail);

} // namespace qe
