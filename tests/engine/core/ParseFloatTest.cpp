#include "engine/core/ParseFloat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace qe {
namespace {

struct Case {
    const char* text;
    std::optional<double> value; // nullopt: no number; every value here is exact in a float
    std::size_t length;
};

const Case kCases[] = {
    {"1.5", 1.5, 3},         {"-0.25", -0.25, 5},      {"3e2", 300.0, 3},       {".5", 0.5, 2},
    {"7", 7.0, 1},           {"2.5px", 2.5, 3}, // trailing text stops the number
    {"1.5 2", 1.5, 3},                          // as does a space
    {"0x10", 0.0, 1},                           // no hexadecimal
    {"1e", 1.0, 1},                             // an exponent without digits is not taken
    {"", std::nullopt, 0},   {"abc", std::nullopt, 0}, {" 1", std::nullopt, 0}, // no leading space
    {"+1", std::nullopt, 0},                                                    // no plus sign
    {"-", std::nullopt, 0},
};

template <class Read> void expectCases(Read read) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const auto parsed = read(c.text);
        ASSERT_EQ(parsed.has_value(), c.value.has_value());
        if (!parsed) continue;
        EXPECT_EQ(static_cast<double>(parsed->value), *c.value);
        EXPECT_EQ(parsed->length, c.length);
    }
    EXPECT_TRUE(std::isinf(read("inf")->value));
    EXPECT_TRUE(std::isnan(read("nan")->value));
}

// Every way of reading gives from_chars' answers: the prefix that is a number and its length.
TEST(ParseFloat, EveryWayReadsTheLeadingNumberAsFromCharsDoes) {
    expectCases(parseFloat);
    expectCases(parseDouble);
    expectCases(detail::parseFloatWithStrtod);
    expectCases(detail::parseDoubleWithStrtod);
}

TEST(ParseFloat, EachTypeRoundsToItsOwnPrecision) {
    EXPECT_EQ(parseFloat("0.1")->value, 0.1f);
    EXPECT_EQ(parseDouble("0.1")->value, 0.1);
    EXPECT_EQ(detail::parseFloatWithStrtod("0.1")->value, 0.1f);
    EXPECT_EQ(detail::parseDoubleWithStrtod("0.1")->value, 0.1);
}

} // namespace
} // namespace qe
