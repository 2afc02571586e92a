// Large blocks kept for the next allocation: a picture's worth freed on one
// tick of the fall is the next tick's, the small and the huge go back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

TEST(LargeBlocks, APictureFreedIsTheNextPicture) {
  const std::size_t picture = 640 * 480 * 4;
  const std::uint8_t* first = nullptr;
  {
    std::vector<std::uint8_t> one(picture, 1);
    first = one.data();
  }
  std::vector<std::uint8_t> two(picture, 2);
  EXPECT_EQ(two.data(), first);
  EXPECT_EQ(two[picture - 1], 2);
}

TEST(LargeBlocks, ABlockFarLargerThanTheRequestIsNotTaken) {
  const void* big = nullptr;
  {
    auto block = std::make_unique<std::uint8_t[]>(4 * 1024 * 1024);
    big = block.get();
  }
  auto small = std::make_unique<std::uint8_t[]>(300 * 1024);
  EXPECT_NE(static_cast<const void*>(small.get()), big);
}

TEST(LargeBlocks, ManyBlocksAtOnceAllWork) {
  std::vector<std::vector<std::uint8_t>> blocks;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 20; ++i) {
      blocks.emplace_back(1024 * 1024, static_cast<std::uint8_t>(i));
    }
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(blocks[static_cast<std::size_t>(i)].back(), static_cast<std::uint8_t>(i));
    }
    blocks.clear();
  }
}

}  // namespace
