// The leading number of a text, as the command line's refresh rate reads it.
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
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

// The program runs in the desktop's locale (the window toolkit sets it), where the decimal
// separator may be a comma; the game's numbers are written with a point whatever the locale.
class NumericLocale {
 public:
  explicit NumericLocale(const char* name) : m_saved(std::setlocale(LC_NUMERIC, nullptr)) {
    m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  ~NumericLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
  bool active() const { return m_active; }

 private:
  std::string m_saved;
  bool m_active = false;
};

TEST(LeadingNumber, AFractionReadsTheSameInALocaleWithADecimalComma) {
  for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    NumericLocale locale(name);
    if (!locale.active()) continue;
    ASSERT_EQ(*std::localeconv()->decimal_point, ',') << name;
    EXPECT_DOUBLE_EQ(LeadingNumber("73.5"), 73.5) << name;
    EXPECT_DOUBLE_EQ(LeadingNumber("25e-1x"), 2.5) << name;
    EXPECT_DOUBLE_EQ(LeadingNumber("73,5"), 73) << name;
    return;
  }
  GTEST_SKIP() << "no locale with a decimal comma is installed";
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
