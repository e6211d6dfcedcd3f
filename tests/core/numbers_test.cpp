// The leading number of a text, as the command line's refresh rate reads it.
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

struct NumberCase {
  std::string text;
  double expected;
};

TEST(LeadingNumber, ReadsAsFarAsTheTextParses) {
  const NumberCase cases[] = {
      {"", 0},        {"75", 75},     {"   75", 75}, {"\t8", 8}, {"72.5", 72.5}, {"60Hz", 60},
      {"-3", -3},     {"+4", 4},      {".5", 0.5},   {"5.", 5},  {"1.2.3", 1.2}, {"1e2", 100},
      {"1E+2x", 100}, {"25e-1", 2.5}, {"2e", 2},     {"2e-", 2}, {"x5", 0},      {"-", 0},
      {".", 0},       {"-.", 0},      {"inf", 0},    {"nan", 0}, {"0x10", 0},    {"007", 7},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Rounding, HalvesGoToEvenOnlyWhereAsked) {
  EXPECT_EQ(RoundHalfEven(72.5), 72);
  EXPECT_EQ(RoundHalfEven(73.5), 74);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfUp(72.5), 73);
  EXPECT_EQ(RoundHalfUp(-0.5), 0);
  EXPECT_EQ(IntFloor(-0.1), -1);
}

}  // namespace
}  // namespace tv
