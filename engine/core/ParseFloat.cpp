#include "engine/core/ParseFloat.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace qe {

std::optional<ParsedFloat> parseFloat(std::string_view text) {
#if __cpp_lib_to_chars >= 201611L
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{}) return std::nullopt;
    return ParsedFloat{value, static_cast<std::size_t>(end - text.data())};
#else
    return detail::parseFloatWithStrtof(text);
#endif
}

namespace detail {

std::optional<ParsedFloat> parseFloatWithStrtof(std::string_view text) {
    // strtof also skips leading space and takes a '+' and hexadecimal, which from_chars does
    // not: refuse the first two, and stop before an 'x' so that "0x1" reads as 0 as it does.
    if (text.empty() || text[0] == '+' || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))
        return std::nullopt;
    const std::string copy(text.substr(0, text.find_first_of("xX")));
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str()) return std::nullopt;
    return ParsedFloat{value, static_cast<std::size_t>(end - copy.c_str())};
}

} // namespace detail

} // namespace qe
