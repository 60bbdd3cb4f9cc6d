/*
 * Turns a generator into a JSON object and back, so that a restored game goes on with the very
 * next draw. Reading checks the words and taps as it copies them, then their spacing, and stops at
 * the first problem.
 */
#include "app/RngJson.h"

#include <climits>
#include <cstdint>
#include <utility>

nlohmann::json rngJson(const Rng& rng) {
    return {{"table", rng.table}, {"front", rng.front}, {"rear", rng.rear}};
}

std::optional<Rng> rngFromJson(const nlohmann::json& value, std::string& problem) {
    auto fail = [&problem](const char* what) {
        problem = what;
        return std::nullopt;
    };
    if (!value.is_object()) return fail("the generator is not an object");
    const auto table = value.find("table");
    if (table == value.end() || !table->is_array() || table->size() != Rng::kWords)
        return fail("the generator's table is not 31 words");
    Rng rng;
    for (std::size_t i = 0; i < rng.table.size(); ++i) {
        const nlohmann::json& word = (*table)[i];
        // Unsigned is tested first because is_number_integer() also holds for unsigned values, and
        // one above the signed 64-bit range could read as negative. A float such as 3.0 is
        // refused.
        const bool inRange = word.is_number_unsigned()  ? word.get<std::uint64_t>() <= UINT32_MAX
                             : word.is_number_integer() ? word.get<std::int64_t>() >= 0 &&
                                                              word.get<std::int64_t>() <= UINT32_MAX
                                                        : false;
        if (!inRange) return fail("a generator word is out of range");
        rng.table[i] = static_cast<std::uint32_t>(word.get<std::uint64_t>());
    }
    for (auto [key, tap] : {std::pair{"front", &rng.front}, std::pair{"rear", &rng.rear}}) {
        const auto found = value.find(key);
        if (found == value.end() || !found->is_number_integer() || *found < 0 ||
            *found >= Rng::kWords)
            return fail("a generator tap is out of range");
        *tap = found->get<int>();
    }
    // Front 2 with rear 30 passes, since 33 modulo 31 is 2; front 5 with rear 5 fails.
    if (!rng.isValid()) return fail("the generator's taps are not three apart");
    return rng;
}
