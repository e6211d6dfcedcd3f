/*
 * Runs SwearString on a Game whose random source is first a script of known draws, then a seeded
 * generator. The scripts pin the length and the symbol behind each draw; the seeded run checks the
 * limits over 2000 strings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/SwearString.h"
#include "support/ScriptedRandom.h"

namespace tv {
namespace {

TEST(SwearString, RedrawsACharacterEqualToThePreviousOne) {
  auto g = std::make_unique<Game>();
  // Length 3; '@', '@' again (drawn anew), '#', '#' again, '@'.
  auto random =
      std::make_unique<test::ScriptedRandom>(std::vector<double>{0.0, 0.0, 0.1, 0.2, 0.39, 0.0});
  // The Game takes over the script, so a plain pointer stays behind to ask whether the redraws
  // used up all six numbers.
  auto* script = random.get();
  g->setRandom(std::move(random));
  EXPECT_EQ(SwearString(*g), "@#@");
  EXPECT_EQ(script->remaining(), 0u);
}

TEST(SwearString, LengthComesFromTheFirstDraw) {
  struct Case {
    double first;
    std::size_t length;
  };
  for (const Case c :
       {Case{0.0, 3}, Case{0.1999, 3}, Case{0.2, 4}, Case{0.5, 5}, Case{0.9999, 7}}) {
    auto g = std::make_unique<Game>();
    std::vector<double> draws{c.first};
    // Alternate two symbols so that no draw is repeated.
    for (std::size_t i = 0; i < c.length; ++i) draws.push_back(i % 2 == 0 ? 0.9 : 0.5);
    g->setRandom(std::make_unique<test::ScriptedRandom>(draws));
    const std::string s = SwearString(*g);
    EXPECT_EQ(s.size(), c.length);
    EXPECT_EQ(s.substr(0, 2), "^$");
  }
}

TEST(SwearString, IsThreeToSevenSymbolsWithoutRepeats) {
  auto g = std::make_unique<Game>();
  g->setRandom(std::make_unique<SeededRandom>(77));
  std::size_t shortest = 100, longest = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string s = SwearString(*g);
    shortest = std::min(shortest, s.size());
    longest = std::max(longest, s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
      ASSERT_NE(std::string("@#$%^").find(s[k]), std::string::npos) << s;
      if (k > 0) {
        ASSERT_NE(s[k], s[k - 1]) << s;
      }
    }
  }
  EXPECT_EQ(shortest, 3u);
  EXPECT_EQ(longest, 7u);
}

}  // namespace
}  // namespace tv
