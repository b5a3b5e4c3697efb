// The draws behind RandomInRange, which both backends share.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "runtime/random_source.h"

namespace {

struct RangeCase {
  int low;
  int high;
};

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Every value of a small range comes up, none outside it, and each about equally often.
TEST_P(RandomRangeTest, EveryValueOfTheRangeComesUpAboutEquallyOften) {
  const RangeCase range = GetParam();
  rt::RandomSource source(20261221);
  // Both bounds count, so 11 to 99 has 89 values and the loop below makes 89 * 2000 = 178000
  // draws.
  const int span = range.high - range.low + 1;
  const int perValue = 2000;
  std::map<int, int> seen;
  for (int i = 0; i < span * perValue; ++i) ++seen[source.InRange(range.low, range.high)];
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(span));
  EXPECT_EQ(seen.begin()->first, range.low);
  EXPECT_EQ(seen.rbegin()->first, range.high);
  // A fair draw keeps each count within about five standard deviations (about 220 here).
  for (const auto& [value, count] : seen) {
    // For 89 values the standard deviation is the root of 2000 * 88/89, about 44.5, so 250 lies
    // beyond five of them. The range 7 to 7 must give exactly 2000.
    EXPECT_NEAR(count, perValue, 250) << "value " << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(RangeCase{11, 99}, RangeCase{0, 1}, RangeCase{-3, 3},
                                           RangeCase{7, 7}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                           // A minus sign is not allowed in a GoogleTest name, so -3 to 3 becomes
                           // "FromMinus3To3".
                           auto name = [](int n) { return (n < 0 ? "Minus" : "") + std::to_string(n < 0 ? -n : n); };
                           return "From" + name(info.param.low) + "To" + name(info.param.high);
                         });

TEST(RandomSourceTest, BoundsInEitherOrderAndTheWholeIntRange) {
  rt::RandomSource source(7);
  for (int i = 0; i < 1000; ++i) {
    const int reversed = source.InRange(99, 11);
    EXPECT_GE(reversed, 11);
    EXPECT_LE(reversed, 99);
  }
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    // This range has 2^32 values, a count that does not fit a 32-bit int, so a span worked out in
    // int would overflow.
    const int any = source.InRange(INT_MIN, INT_MAX);
    negative = negative || any < 0;
    positive = positive || any > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomSourceTest, TheSameSeedGivesTheSameDraws) {
  rt::RandomSource first(5);
  rt::RandomSource second(1);
  // Starts from another seed on purpose: Seed must replace the whole state left by the
  // constructor.
  second.Seed(5);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(first.InRange(111111, 999999), second.InRange(111111, 999999));
}

}  // namespace
