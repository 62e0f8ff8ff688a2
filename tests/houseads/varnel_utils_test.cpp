// The seeded shuffle and the made-up store rating.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "houseads/varnel_utils.h"

namespace hunt {
namespace {

// The number of a rating text "(45.6K)", or a negative value when the text is not of that form.
double RatingNumber(const std::string& text) {
  // The frame takes three characters, so a size of 6 or 7 leaves three or four for the number,
  // from "1.0" to "99.9".
  const bool framed = text.size() >= 6 && text.size() <= 7 && text.front() == '(' && text.ends_with("K)");
  if (!framed) return -1;
  // Drops the bracket in front and the "K)" behind: "(45.6K)" has 7 characters, so 4 are taken
  // from index 1, giving "45.6".
  const std::string number = text.substr(1, text.size() - 3);
  const size_t point = number.find('.');
  const bool digits = std::all_of(number.begin(), number.end(),
                                  [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
  // The point must be second from the end, which allows exactly one decimal. With at least three
  // characters left, size() - 2 can't wrap around.
  if (!digits || std::count(number.begin(), number.end(), '.') != 1 || point == 0 || point != number.size() - 2) {
    return -1;
  }
  return std::stod(number);
}

// Starts from 0, 1, 2 and so on, so sorting a shuffled list must give that same run back.
std::vector<int32_t> Shuffled(size_t count, int32_t seed) {
  std::vector<int32_t> list(count);
  std::iota(list.begin(), list.end(), 0);
  VarnelUtils::Shuffle(list, seed);
  return list;
}

TEST(VarnelUtilsTest, ShuffleIsAPermutationFixedByItsSeed) {
  std::set<std::vector<int32_t>> orders;
  for (int32_t seed = 0; seed <= 6; ++seed) {
    const auto first = Shuffled(20, seed);
    EXPECT_EQ(first, Shuffled(20, seed)) << "seed " << seed;
    // Sorting a copy shows that no element was lost or doubled, while first keeps its order for
    // the set below.
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> all(20);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    orders.insert(first);
  }
  // A set drops duplicates, so two seeds with the same order would leave fewer than seven entries.
  EXPECT_EQ(orders.size(), 7u) << "each seed gives its own order";
  // The game's global generator is not drawn on.
  engine::Random::InitState(3);
  const float before = engine::Random::value();
  // Restoring the same state makes the next value equal to before, unless the shuffle draws from
  // this generator in between.
  engine::Random::InitState(3);
  Shuffled(20, 5);
  EXPECT_EQ(engine::Random::value(), before);
}

TEST(VarnelUtilsTest, ShortListsStayAsTheyAre) {
  EXPECT_TRUE(Shuffled(0, 4).empty());
  EXPECT_EQ(Shuffled(1, 4), std::vector<int32_t>{0});
  std::vector<std::string> names{"a", "b"};
  VarnelUtils::Swap(names, 0, 1);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));
}

TEST(VarnelUtilsTest, RatingTextsAndFillsStayInTheirBounds) {
  double lowest = 100, highest = 0;
  for (uint64_t seed = 0; seed < 4000; ++seed) {
    engine::Random::InitState(seed);
    const std::string text = VarnelUtils::GetAppRatingValue();
    const double value = RatingNumber(text);
    // RatingNumber gives -1 for a malformed text, so this checks the form as well as the sign.
    ASSERT_GE(value, 0) << text;
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    const float fill = VarnelUtils::GetAppRatingFill();
    ASSERT_GE(fill, 0.85f);
    ASSERT_LE(fill, 0.95f);
  }
  EXPECT_GE(lowest, 1.0);
  EXPECT_LE(highest, 99.9);
  // Both ends are reached in practice, so the bounds are not merely never tested.
  EXPECT_LT(lowest, 2.0);
  EXPECT_GT(highest, 98.0);
}

}  // namespace
}  // namespace hunt
