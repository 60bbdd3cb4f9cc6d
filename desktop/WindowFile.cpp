/*
 * Keeps the window's position, size and fullscreen flag as one JSON object, and reads it back only
 * if each of these fields is present with the right type.
 */
#include "desktop/WindowFile.h"

#include "engine/core/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace desktop {

namespace {

constexpr const char* kFile = "window.json";

} // namespace

std::optional<qe::sdl::WindowPlacement> readWindowFile(const std::filesystem::path& dataFolder) {
    std::ifstream in(dataFolder / kFile, std::ios::binary);
    if (!in) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so fails the check below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const auto isInt = [&j](const char* key) {
        // contains() goes first, because operator[] on a const object needs the key to exist. A
        // number such as 10.5 is refused.
        return j.contains(key) && j[key].is_number_integer();
    };
    if (!j.is_object() || !isInt("x") || !isInt("y") || !isInt("width") || !isInt("height") ||
        !j.contains("fullscreen") || !j["fullscreen"].is_boolean())
        return std::nullopt;
    return qe::sdl::WindowPlacement{j["x"].get<int>(), j["y"].get<int>(), j["width"].get<int>(),
                                    j["height"].get<int>(), j["fullscreen"].get<bool>()};
}

bool writeWindowFile(const std::filesystem::path& dataFolder, const qe::sdl::WindowPlacement& p) {
    const nlohmann::json j{{"x", p.x},
                           {"y", p.y},
                           {"width", p.width},
                           {"height", p.height},
                           {"fullscreen", p.fullscreen}};
    std::ofstream out(dataFolder / kFile, std::ios::binary | std::ios::trunc);
    out << j.dump() << '\n';
    // Closing flushes the buffer, so the test below also catches a late write error.
    out.close();
    if (out) return true;
    qe::log(qe::LogPriority::Warn, "desktop", "cannot remember the window's place in %s",
            (dataFolder / kFile).c_str());
    return false;
}

} // namespace desktop
