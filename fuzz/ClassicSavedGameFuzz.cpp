// libFuzzer target: the Classic saved game's reader on whatever text is in the file. Text that
// is not JSON is the envelope's to refuse; any JSON must be refused with a problem named or give
// a state that writes back as the same text and reads back equal.

#include "modes/classic/ClassicSavedGame.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json json =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;
    std::string problem;
    const std::optional<classic::State> state = classic::fromJson(json, problem);
    if (!state) {
        if (problem.empty()) std::abort(); // refused without a reason
        return 0;
    }
    const nlohmann::json text = classic::toJson(*state);
    const std::optional<classic::State> back = classic::fromJson(text, problem);
    if (!back || !(*back == *state) || classic::toJson(*back) != text) std::abort();
    return 0;
}
