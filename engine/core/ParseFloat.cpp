#include "engine/core/ParseFloat.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace qe {

namespace {

template <class T> std::optional<ParsedNumber<T>> withStrtod(std::string_view text) {
    // strtod also skips leading space and takes a '+' and hexadecimal, which from_chars does
    // not: refuse the first two, and stop before an 'x' so that "0x1" reads as 0 as it does.
    if (text.empty() || text[0] == '+' || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))
        return std::nullopt;
    const std::string copy(text.substr(0, text.find_first_of("xX")));
    char* end = nullptr;
    T value;
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(copy.c_str(), &end);
    else
        value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return std::nullopt;
    return ParsedNumber<T>{value, static_cast<std::size_t>(end - copy.c_str())};
}

template <class T> std::optional<ParsedNumber<T>> parse(std::string_view text) {
#if __cpp_lib_to_chars >= 201611L
    T value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{}) return std::nullopt;
    return ParsedNumber<T>{value, static_cast<std::size_t>(end - text.data())};
#else
    return withStrtod<T>(text);
#endif
}

} // namespace

std::optional<ParsedFloat> parseFloat(std::string_view text) {
    return parse<float>(text);
}

std::optional<ParsedDouble> parseDouble(std::string_view text) {
    return parse<double>(text);
}

namespace detail {

std::optional<ParsedFloat> parseFloatWithStrtod(std::string_view text) {
    return withStrtod<float>(text);
}

std::optional<ParsedDouble> parseDoubleWithStrtod(std::string_view text) {
    return withStrtod<double>(text);
}

} // namespace detail

} // namespace qe
