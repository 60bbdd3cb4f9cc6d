// libFuzzer target: the script parser on any bytes. A script it accepts must hold only
// commands that can be run: durations from 0 to the longest run, every number finite, lines
// numbered in order.

#include "desktop/Script.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = desktop::parseScript(text);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        if (!error->starts_with("script:") || error->find('\n') != std::string::npos) std::abort();
        return 0;
    }
    int lastLine = 0;
    for (const desktop::Command& c : std::get<std::vector<desktop::Command>>(parsed)) {
        if (c.line <= lastLine) std::abort();
        lastLine = c.line;
        for (const float n : c.numbers)
            if (!std::isfinite(n)) std::abort();
        using Kind = desktop::Command::Kind;
        if (c.kind == Kind::Wait || c.kind == Kind::Drag) {
            const float seconds = c.numbers[c.kind == Kind::Wait ? 0 : 4];
            if (seconds < 0 || seconds > desktop::kMaxDuration || desktop::framesFor(seconds) < 0)
                std::abort();
        }
    }
    return 0;
}
