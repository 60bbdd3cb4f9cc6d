#pragma once
// Reading a floating-point number from text the way std::from_chars does (C locale format, no
// leading space or '+', no hexadecimal), also where the C++ library has no floating from_chars
// (libc++ before 17, which the web build uses).

#include <cstddef>
#include <optional>
#include <string_view>

namespace qe {

template <class T> struct ParsedNumber {
    T value;
    std::size_t length; // characters of text the number took
};
using ParsedFloat = ParsedNumber<float>;
using ParsedDouble = ParsedNumber<double>;

// The number at the start of text; nullopt if text does not start with one.
std::optional<ParsedFloat> parseFloat(std::string_view text);
std::optional<ParsedDouble> parseDouble(std::string_view text);

namespace detail {
// What the two use without a floating from_chars: the same results through strtof and strtod,
// which parse in the C library's locale (always the C locale on the web). Built everywhere so
// that the tests hold them to from_chars.
std::optional<ParsedFloat> parseFloatWithStrtod(std::string_view text);
std::optional<ParsedDouble> parseDoubleWithStrtod(std::string_view text);
} // namespace detail

} // namespace qe
