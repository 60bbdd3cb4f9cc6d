#pragma once
// The game's generator in a saved game, as every mode writes it: {"table": 31 words, "front",
// "rear"} (app/Random.h).

#include "app/Random.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

nlohmann::json rngJson(const Rng& rng);
// The generator such an object holds, or nullopt with the first problem (not an object, a table
// that is not 31 words from 0 to 2^32 - 1, taps out of range or not three apart).
std::optional<Rng> rngFromJson(const nlohmann::json& value, std::string& problem);
