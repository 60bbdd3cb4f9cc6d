#pragma once
// Logging with a priority and a tag, like a phone's system log. On the desktop it goes to
// standard error as "<P>/<tag>: message".

#include <functional>
#include <string_view>

namespace qe {

enum class LogPriority { Verbose = 2, Debug, Info, Warn, Error };

void log(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Replaces where lines go (tests capture them); an empty function restores standard error.
using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view message)>;
void setLogSink(LogSink sink);

} // namespace qe
