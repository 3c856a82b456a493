// The vertex-set operations of every width against std::bitset on random sets that reach
// both words of the 128-bit sets, and the sets of the first n vertices at each width's
// edges.
#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "vertex_set.h"

namespace {

template <typename Set>
std::bitset<128> as_bits(Set s) {
  std::bitset<128> bits;
  for (int32_t v = 1; v <= VertexSets<Set>::CAPACITY; ++v) {
    bits[static_cast<std::size_t>(v - 1)] = !VertexSets<Set>::empty(s & VertexSets<Set>::bit(v));
  }
  return bits;
}

// A random set of the width's vertices, sparse or dense, so that one or two members and
// whole words both occur.
template <typename Set>
Set random_set(std::mt19937_64& random) {
  using S = VertexSets<Set>;
  Set s{};
  const uint64_t kind = random() % 4;
  for (int32_t v = 1; v <= S::CAPACITY; ++v) {
    const bool member = kind == 0 ? random() % 64 == 0 : kind == 1 ? random() % 2 == 0 : kind == 2;
    if (member) s |= S::bit(v);
  }
  if (kind == 3 && random() % 2 == 0) s |= S::bit(static_cast<int32_t>(random() % S::CAPACITY) + 1);
  return s;
}

template <typename Set>
void check_operations() {
  using S = VertexSets<Set>;
  std::mt19937_64 random(20261213);
  for (int round = 0; round < 5000; ++round) {
    const Set a = random_set<Set>(random);
    const Set b = random_set<Set>(random);
    const std::bitset<128> x = as_bits(a);
    const std::bitset<128> y = as_bits(b);
    ASSERT_EQ(as_bits(a & b), x & y);
    ASSERT_EQ(as_bits(a | b), x | y);
    ASSERT_EQ(as_bits(a & ~b), x & ~y);
    ASSERT_EQ(S::empty(a), x.none());
    ASSERT_EQ(S::at_most_one(a), x.count() <= 1);
    ASSERT_EQ(a == b, x == y);
    if (x.none()) continue;
    int32_t lowest = 0;
    while (!x[static_cast<std::size_t>(lowest)]) ++lowest;
    ASSERT_EQ(S::lowest_vertex(a), lowest + 1);
    std::bitset<128> only_lowest;
    only_lowest[static_cast<std::size_t>(lowest)] = true;
    ASSERT_EQ(as_bits(S::lowest(a)), only_lowest);
    ASSERT_EQ(as_bits(S::without_lowest(a)), x & ~only_lowest);
  }
}

TEST(VertexSets, OperationsAgreeWithBitsets) {
  check_operations<uint32_t>();
  check_operations<uint64_t>();
  check_operations<VertexSet128>();
}

template <typename Set>
void check_first() {
  using S = VertexSets<Set>;
  for (int32_t n = 0; n <= S::CAPACITY; ++n) {
    std::bitset<128> expected;
    for (int32_t v = 1; v <= n; ++v) expected[static_cast<std::size_t>(v - 1)] = true;
    ASSERT_EQ(as_bits(S::first(n)), expected) << "n " << n;
  }
}

TEST(VertexSets, FirstVerticesUpToTheWholeWidth) {
  check_first<uint32_t>();
  check_first<uint64_t>();
  check_first<VertexSet128>();
}

}  // namespace
