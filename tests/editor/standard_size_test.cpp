// Average heights and weights by age class, sex and age.
#include <gtest/gtest.h>

#include "editor/StandardSize.h"

namespace tv {
namespace {

struct SizeCase {
  Long age, sex;
  int years;
  int height, weight;
};

TEST(StandardSize, HeightsAndWeights) {
  const SizeCase cases[] = {
      {0, 0, 10, 138, 32},  {0, 1, 10, 138, 32},                      // boy, girl of 10
      {0, 0, 3, 108, 17},   {0, 1, 3, 108, 17},  {0, 0, 0, 108, 17},  // below 5 counts as 5
      {0, 0, 5, 108, 17},   {0, 0, 11, 144, 35}, {0, 1, 11, 144, 35}, {0, 0, 12, 150, 40},
      {0, 1, 12, 150, 41},  {0, 0, 13, 156, 49}, {0, 1, 13, 156, 48}, {0, 0, 14, 162, 50},
      {0, 1, 14, 162, 53},  {0, 1, 15, 162, 55},  // a girl's height stops at 14, her weight at 16
      {0, 0, 15, 168, 55},  {0, 1, 16, 162, 56}, {0, 0, 16, 174, 62}, {0, 0, 18, 174, 62},
      {0, 1, 255, 162, 56}, {1, 0, 30, 176, 66}, {1, 0, 5, 176, 66},  {1, 0, 255, 176, 66},
      {1, 1, 30, 164, 56},  {1, 1, 0, 164, 56},
  };
  for (const auto& c : cases) {
    const auto years = static_cast<Byte>(c.years);
    EXPECT_EQ(StandardHeight(c.age, c.sex, years), c.height)
        << "age " << c.age << " sex " << c.sex << " years " << c.years;
    EXPECT_EQ(StandardWeight(c.age, c.sex, years), c.weight)
        << "age " << c.age << " sex " << c.sex << " years " << c.years;
  }
}

}  // namespace
}  // namespace tv
