#pragma once
// Logging with a priority and a tag, like a phone's system log. On the desktop it goes to
// standard error as "<P>/<tag>: message", from the minimum priority up (Info unless set).

#include <functional>
#include <optional>
#include <string_view>

namespace qe {

enum class LogPriority { Verbose = 2, Debug, Info, Warn, Error };

void log(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Replaces where lines go (tests capture them); an empty function restores standard error.
// A sink receives every line, whatever the minimum priority.
using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view message)>;
void setLogSink(LogSink sink);

// The lowest priority written to standard error (lines below it are dropped).
void setMinimumLogPriority(LogPriority priority);
LogPriority minimumLogPriority();

// A priority by its name ("verbose", "debug", "info", "warn", "error", any case), nullopt for
// other text.
std::optional<LogPriority> logPriorityNamed(std::string_view name);

} // namespace qe
