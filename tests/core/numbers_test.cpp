// The leading number of a text, as the command line's refresh rate reads it.
#include "core/Numbers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace tv {
namespace {

// Table rows pair an input with its expected result, and the failing input is streamed into the
// message so that a broken row can be told from its neighbours. Parsing is checked first in the
// locale the test starts in and then under a decimal comma, which two guard objects set up and
// undo again through their destructors. The later tests cover rounding, whole-part text and
// Russian plural forms, where the risky inputs are halves, negative values, NaN and magnitudes
// beyond the integer range.
struct NumberCase {
  std::string text;
  double expected;
};

TEST(LeadingNumber, ReadsAsFarAsTheTextParses) {
  // Reading stops where the text can no longer continue a decimal number, and no digits at all
  // means 0. An exponent counts only with digits of its own, so "2e-" stays 2 while "25e-1" is
  // 2.5. "0x10" gives 0 because the x ends the number, and the words "inf" and "nan" are not
  // numbers here.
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
  // A null name only asks for the current setting. The answer is copied into a string because a
  // later setlocale call may overwrite the buffer it points to.
  explicit NumericLocale(const char* name) : m_saved(std::setlocale(LC_NUMERIC, nullptr)) {
    // setlocale returns null for a locale it cannot set and leaves the current one in force, so an
    // inactive object has changed nothing.
    m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  ~NumericLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
  bool active() const { return m_active; }

 private:
  std::string m_saved;
  bool m_active = false;
};

// Compiles the Russian locale into a private folder when the system has none installed, so the
// comma case is always tried (the locale sources come with Debian's package "locales").
class CompiledRussianLocale {
 public:
  // The process id in the folder name keeps test programs running at the same time out of each
  // other's folder. The quotes in the command keep a temporary path with blanks in one piece.
  CompiledRussianLocale()
      : m_folder(std::filesystem::temp_directory_path() /
                 ("taliveria-locale-ru-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(m_folder);
    const std::string command =
        "localedef -i ru_RU -f UTF-8 '" + (m_folder / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    m_built = std::system(command.c_str()) == 0;
    // The C library looks up locales in LOCPATH when setlocale is called, so this object must
    // exist before a NumericLocale asks for the compiled locale.
    if (m_built) setenv("LOCPATH", m_folder.c_str(), 1);
  }
  ~CompiledRussianLocale() {
    unsetenv("LOCPATH");
    // The error code overload reports a failed removal instead of throwing a filesystem error,
    // which would end the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  bool built() const { return m_built; }

 private:
  std::filesystem::path m_folder;
  bool m_built = false;
};

// Checks the separator first, since under a decimal point the remaining lines would pass without
// proving anything. A failed ASSERT leaves only this helper, not the test calling it. In "73,5"
// the comma ends the number, giving 73, although the locale itself would read on.
void expectPointNumbers(const char* name) {
  ASSERT_EQ(*std::localeconv()->decimal_point, ',') << name;
  EXPECT_DOUBLE_EQ(LeadingNumber("73.5"), 73.5) << name;
  EXPECT_DOUBLE_EQ(LeadingNumber("25e-1x"), 2.5) << name;
  EXPECT_DOUBLE_EQ(LeadingNumber("73,5"), 73) << name;
}

TEST(LeadingNumber, AFractionReadsTheSameInALocaleWithADecimalComma) {
  // One installed comma locale is enough, so the test returns after the first that loads. Both
  // spellings of the Russian name are tried.
  for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    NumericLocale locale(name);
    if (!locale.active()) continue;
    expectPointNumbers(name);
    return;
  }
  CompiledRussianLocale compiled;
  ASSERT_TRUE(compiled.built()) << "no locale with a decimal comma, and localedef failed";
  // Declared after the compiled folder and therefore destroyed before it: the old numeric locale
  // is back before LOCPATH and the files go away.
  NumericLocale locale("ru_RU.UTF-8");
  ASSERT_TRUE(locale.active()) << "the compiled locale does not load";
  expectPointNumbers("ru_RU.UTF-8");
}

TEST(Rounding, HalvesGoToEvenOnlyWhereAsked) {
  // 72.5 lies midway between 72 and 73: half-even picks the even 72, half-up picks 73. At -0.5
  // both give zero, and a negative zero would also pass because == does not tell the two apart.
  // IntFloor goes down rather than towards zero, so -0.1 becomes -1.
  EXPECT_EQ(RoundHalfEven(72.5), 72);
  EXPECT_EQ(RoundHalfEven(73.5), 74);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfUp(72.5), 73);
  EXPECT_EQ(RoundHalfUp(-0.5), 0);
  EXPECT_EQ(IntFloor(-0.1), -1);
}

// The rounding is worked out by hand for speed; it must give std::nearbyint's bits everywhere.
TEST(Rounding, HalfToEvenGivesTheBitsOfTheLibrarysRounding) {
  // Bytes are compared because == would call 0.0 and -0.0 equal and a NaN different from itself.
  // std::nearbyint follows the current rounding mode, which is half to even by default.
  const auto same = [](double x) {
    const double ours = RoundHalfEven(x);
    const double library = std::nearbyint(x);
    return std::memcmp(&ours, &library, sizeof ours) == 0;
  };
  // 0.49999999999999994 is the double just below 0.5; adding 0.5 to it rounds to 1.0, so a simple
  // floor(x + 0.5) would get it wrong. 4503599627370495.5 is 2^52 - 0.5, the largest double with a
  // fraction; from 2^52 on, values are whole already.
  const double cases[] = {0.0,
                          -0.0,
                          0.3,
                          -0.3,
                          0.5,
                          -0.5,
                          1.5,
                          2.5,
                          -2.5,
                          0.49999999999999994,
                          std::nextafter(0.5, 1.0),
                          4503599627370495.5,
                          -4503599627370495.5,
                          4503599627370496.0,
                          9007199254740993.0,
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::signaling_NaN(),
                          -std::numeric_limits<double>::quiet_NaN()};
  for (const double x : cases) EXPECT_TRUE(same(x)) << x;
  // Any bit pattern, and numbers around the halves where the rules' values lie.
  std::mt19937_64 bits(20);
  // The generator's fixed seed repeats the same inputs on each run, so a failure can be
  // reproduced.
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t word = bits();
    double x = 0;
    std::memcpy(&x, &word, sizeof x);
    ASSERT_TRUE(same(x)) << x;
    // The upper 53 bits scaled by 2^-53 give a value in [0, 1), stretched here to [-1000, 1000). A
    // shifted word of 2^52 gives 0.5 and so 0.
    const double spread = static_cast<double>(word >> 11) * 0x1p-53 * 2000.0 - 1000.0;
    ASSERT_TRUE(same(spread)) << spread;
    // Gives exact multiples of a half from -500 to 500: a remainder of 1145 becomes 145 and then
    // 72.5. The cast to signed comes before the subtraction, which would otherwise wrap around for
    // remainders below 1000.
    const double half = static_cast<double>(static_cast<std::int64_t>(word % 2001) - 1000) / 2;
    ASSERT_TRUE(same(half)) << half;
  }
}

TEST(IntText, WritesTheWholePartRoundedDown) {
  // Rounding goes down, not towards zero, so -0.01 is "-1". NaN gives "0", and huge values stop at
  // 2^62 or its negative instead of overflowing the conversion to an integer.
  const std::pair<double, const char*> cases[] = {{22.0, "22"},
                                                  {21.99, "21"},
                                                  {0.5, "0"},
                                                  {-0.01, "-1"},
                                                  {-7.0, "-7"},
                                                  {100.0 * 0.285, "28"},
                                                  {std::nan(""), "0"},
                                                  {1e300, "4611686018427387904"},
                                                  {-1e300, "-4611686018427387904"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(IntText(value), text) << value;
}

TEST(CountWithNoun, TakesTheFormRussianAsksForAfterTheNumber) {
  // The last digit chooses the form, except that 11 to 14 take the form of 5: compare 21 with 11,
  // and 122 with 112. Hundreds do not matter, so 111 behaves like 11. A negative count goes by its
  // magnitude, as -1 shows.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 лет"},      {1, "1 год"},     {2, "2 года"},    {4, "4 года"},    {5, "5 лет"},
      {11, "11 лет"},    {12, "12 лет"},   {14, "14 лет"},   {18, "18 лет"},   {21, "21 год"},
      {24, "24 года"},   {25, "25 лет"},   {101, "101 год"}, {111, "111 лет"}, {112, "112 лет"},
      {122, "122 года"}, {255, "255 лет"}, {-1, "-1 год"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(YearsText(n), text) << n;
  // The forms are passed in the order for 1, for 2 to 4, and for 5 and more.
  EXPECT_EQ(CountWithNoun(3, "бой", "боя", "боёв"), "3 боя");
}

}  // namespace
}  // namespace tv
