#pragma once
// Reading a float from text the way std::from_chars does (C locale format, no leading space or
// '+', no hexadecimal), also where the C++ library has no floating from_chars (libc++ before
// 17, which the web build uses).

#include <cstddef>
#include <optional>
#include <string_view>

namespace qe {

struct ParsedFloat {
    float value;
    std::size_t length; // characters of text the number took
};

// The number at the start of text; nullopt if text does not start with one.
std::optional<ParsedFloat> parseFloat(std::string_view text);

namespace detail {
// What parseFloat uses without a floating from_chars: the same result through strtof, which
// parses in the C library's locale (always the C locale on the web). Built everywhere so that
// the tests hold it to from_chars.
std::optional<ParsedFloat> parseFloatWithStrtof(std::string_view text);
} // namespace detail

} // namespace qe
