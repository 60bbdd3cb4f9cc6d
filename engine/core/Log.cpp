/*
 * Formats a message and hands it to the sink if one is set, else writes it to standard error as
 * one line. The minimum priority applies only while no sink is set, so setting or clearing the
 * sink also decides whether lines are filtered.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace qe {

namespace {

// A local static is built on first use, so logging during the start-up of other static objects
// finds a valid sink.
LogSink& sink() {
    static LogSink s;
    return s;
}

LogPriority g_minimum = LogPriority::Info;

constexpr struct {
    const char* name;
    LogPriority priority;
} kNames[] = {{"verbose", LogPriority::Verbose},
              {"debug", LogPriority::Debug},
              {"info", LogPriority::Info},
              {"warn", LogPriority::Warn},
              {"error", LogPriority::Error}};

char priorityLetter(LogPriority priority) {
    switch (priority) {
    case LogPriority::Verbose:
        return 'V';
    case LogPriority::Debug:
        return 'D';
    case LogPriority::Info:
        return 'I';
    case LogPriority::Warn:
        return 'W';
    case LogPriority::Error:
        return 'E';
    }
    return '?';
}

} // namespace

void log(LogPriority priority, const char* tag, const char* format, ...) {
    // Tested before any formatting, so a dropped line costs little.
    if (!sink() && priority < g_minimum) return;
    // Most lines fit the stack buffer; longer ones are formatted a second time at full size.
    char small[256];
    std::string large;
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    // A bad format (needed < 0) logs an empty message.
    const std::size_t length = needed < 0 ? 0 : static_cast<std::size_t>(needed);
    const char* text = small;
    // vsnprintf returns the length without the terminator: 255 characters fit in small, 256 do
    // not.
    if (length >= sizeof small) {
        large.resize(length);
        std::vsnprintf(large.data(), length + 1, format, again);
        text = large.data();
    }
    va_end(again);

    const std::string_view message(text, length);
    const char* safeTag = tag ? tag : "";
    if (sink()) {
        sink()(priority, safeTag, message);
        return;
    }
    // One write per line so that lines from several sources do not interleave mid-line.
    std::string line{priorityLetter(priority), '/'};
    line.append(safeTag).append(": ").append(message).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

void setMinimumLogPriority(LogPriority priority) {
    g_minimum = priority;
}

LogPriority minimumLogPriority() {
    return g_minimum;
}

std::optional<LogPriority> logPriorityNamed(std::string_view name) {
    for (const auto& n : kNames) {
        const std::string_view known = n.name;
        // Equal sizes are needed first: std::equal reads as many characters of name as known has.
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                // Only the caller's text is lowered, as the table is lower case already. The cast
                // matters because tolower is undefined for negative char values.
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            return n.priority;
    }
    return std::nullopt;
}

} // namespace qe
