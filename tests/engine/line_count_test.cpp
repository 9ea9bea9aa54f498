// Line feeds counted at every vector level, with line feeds on the edges of the 32-byte blocks.
#include "engine/line_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tagfeger {
namespace {

// A text of `size` bytes, 'x' but for a line feed at each of `at`.
std::string WithLineFeeds(std::size_t size, const std::vector<std::size_t>& at) {
  std::string text(size, 'x');
  for (const std::size_t offset : at) text[offset] = '\n';
  return text;
}

TEST(LineCountTest, EveryLevelCountsAsStdCountAndFindsTheLastAsRfind) {
  std::vector<std::string> texts = {
      "",
      "kein Zeilenende",
      "\n",
      "a\r\nb\r\n",
      WithLineFeeds(32, {0, 31}),           // the first and the last byte of one block
      WithLineFeeds(64, {32}),              // the first byte of the second block
      WithLineFeeds(65, {63, 64}),          // the last byte of a block, then the tail
      WithLineFeeds(100, {5, 40, 41, 99}),  // several, one in the tail
      std::string(96, '\n'),
  };
  std::mt19937 random(7);
  std::string noise(10'000, ' ');
  for (char& c : noise) c = static_cast<char>(random() % 4 == 0 ? '\n' : 'a' + random() % 26);
  texts.push_back(noise);
  for (const SimdLevel level : kSimdLevels) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::string(SimdLevelName(level)) + ", " + std::to_string(text.size()) +
                   " bytes");
      const LineFeeds feeds = CountLineFeeds(text, level);
      EXPECT_EQ(feeds.count, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
      EXPECT_EQ(feeds.last, text.rfind('\n'));
    }
  }
}

}  // namespace
}  // namespace tagfeger
