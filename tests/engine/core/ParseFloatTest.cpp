#include "engine/core/ParseFloat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace qe {
namespace {

struct Case {
    const char* text;
    std::optional<float> value; // nullopt: no number
    std::size_t length;
};

// Both ways of reading give from_chars' answers: the prefix that is a number and its length.
TEST(ParseFloat, BothWaysReadTheLeadingNumberAsFromCharsDoes) {
    const Case cases[] =
        {
            {"1.5", 1.5f, 3},        {"-0.25", -0.25f, 5},
            {"3e2", 300.0f, 3},      {".5", 0.5f, 2},
            {"7", 7.0f, 1},          {"2.5px", 2.5f, 3}, // trailing text stops the number
            {"1.5 2", 1.5f, 3},                          // as does a space
            {"0x10", 0.0f, 1},                           // no hexadecimal
            {"1e", 1.0f, 1},                             // an exponent without digits is not taken
            {"", std::nullopt, 0},   {"abc", std::nullopt, 0},
            {" 1", std::nullopt, 0}, // no leading space
            {"+1", std::nullopt, 0}, // no plus sign
            {"-", std::nullopt, 0},
        };
    for (const auto& read : {parseFloat, detail::parseFloatWithStrtof}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.text + "\"");
            const std::optional<ParsedFloat> parsed = read(c.text);
            ASSERT_EQ(parsed.has_value(), c.value.has_value());
            if (!parsed) continue;
            EXPECT_EQ(parsed->value, *c.value);
            EXPECT_EQ(parsed->length, c.length);
        }
    }
}

TEST(ParseFloat, InfinityAndNanAreNumbers) {
    for (const auto& read : {parseFloat, detail::parseFloatWithStrtof}) {
        EXPECT_TRUE(std::isinf(read("inf")->value));
        EXPECT_TRUE(std::isnan(read("nan")->value));
    }
}

} // namespace
} // namespace qe
