/*
 * Checks the numbering that turns a marked vertex set with a head vertex into one integer and
 * back, on a graph of n vertices. NA_CISLO builds the number, NA_POLE rebuilds the marks for
 * vertices 1..n and the head. Both read the MOCNINA power table, so every test fills it first. The
 * expected numbers all fit mask·n + head − 1, where bit v−1 of the mask is set when vertex v is
 * marked.
 */
#include <gtest/gtest.h>

#include "state_numbering.h"

namespace {

class StateNumbering : public ::testing::Test {
 protected:
  // Fills the table before each test, because every test reads it directly or through the two
  // conversions.
  void SetUp() override { FILL_MOCNINA(); }
};

TEST_F(StateNumbering, PowerTable) {
  EXPECT_EQ(MOCNINA[0], 1);
  EXPECT_EQ(MOCNINA[22], 1 << 22);
  EXPECT_EQ(MOCNINA[28], 268435456);
  // Only entries 0..28 are powers of two; 29 and 30 stay zero after the fill.
  EXPECT_EQ(MOCNINA[29], 0);
  EXPECT_EQ(MOCNINA[30], 0);
}

TEST_F(StateNumbering, SmallExampleBothWays) {
  POLE_BOOL a{};
  a[1] = a[3] = true;
  // Marks {1, 3} give the mask 5, so with head 2 the number is 5·3 + 1 = 16.
  EXPECT_EQ(NA_CISLO(a, 2, 3), 16);
  POLE_BOOL back{};
  back[0] = true;
  back[4] = true;
  int32_t head = 0;
  // The array is prefilled at 0 and 4 to show that decoding writes only entries 1..n.
  NA_POLE(16, back, head, 3);
  EXPECT_TRUE(back[1]);
  EXPECT_FALSE(back[2]);
  EXPECT_TRUE(back[3]);
  EXPECT_EQ(head, 2);
  EXPECT_TRUE(back[0] && back[4]) << "entries outside 1..n are left as they were";
}

TEST_F(StateNumbering, StartFullAndLargestStates) {
  for (int32_t n : {1, 5, 22}) {
    POLE_BOOL a{};
    a[1] = true;
    EXPECT_EQ(NA_CISLO(a, 1, n), n) << "the start state from vertex 1";
    for (int32_t v = 1; v <= n; ++v) a[v] = true;
    // All n vertices marked with head n is the top of the range: (2^n − 1)·n + n − 1 = 2^n·n − 1.
    EXPECT_EQ(NA_CISLO(a, n, n), MOCNINA[n] * n - 1) << "the largest state";
  }
}

TEST_F(StateNumbering, RoundTripOverAllStatesOfASmallGraph) {
  // Every number from 0 to 2^6·6 − 1 = 383 decodes and encodes back to itself.
  for (int32_t s = 0; s < MOCNINA[6] * 6; ++s) {
    POLE_BOOL a{};
    int32_t head = 0;
    NA_POLE(s, a, head, 6);
    ASSERT_EQ(NA_CISLO(a, head, 6), s);
  }
}

}  // namespace
