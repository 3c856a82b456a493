// Sets of the vertices 1..n of a search graph as bit masks, vertex v being bit v - 1: one
// 32-bit or 64-bit word while the graph fits, two 64-bit words up to 128 vertices. The
// path search is written once over the operations below and instantiated per width, the
// width chosen per search graph, so a graph of 32 vertices or fewer runs the 32-bit code.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

// Two 64-bit words: vertices 1..64 in the low word, 65..128 in the high one.
struct VertexSet128 {
  uint64_t low = 0;
  uint64_t high = 0;

  friend constexpr bool operator==(VertexSet128 a, VertexSet128 b) = default;
  friend constexpr VertexSet128 operator&(VertexSet128 a, VertexSet128 b) {
    return {a.low & b.low, a.high & b.high};
  }
  friend constexpr VertexSet128 operator|(VertexSet128 a, VertexSet128 b) {
    return {a.low | b.low, a.high | b.high};
  }
  friend constexpr VertexSet128 operator~(VertexSet128 a) { return {~a.low, ~a.high}; }
  constexpr VertexSet128& operator&=(VertexSet128 b) { return *this = *this & b; }
  constexpr VertexSet128& operator|=(VertexSet128 b) { return *this = *this | b; }
};

// The operations the search uses, alike for every width.
template <typename Set>
struct VertexSets;

template <typename Word>
struct WordVertexSets {
  static constexpr int32_t CAPACITY = std::numeric_limits<Word>::digits;
  static constexpr Word bit(int32_t v) { return Word{1} << (v - 1); }
  // The vertices 1..n.
  static constexpr Word first(int32_t n) { return n == CAPACITY ? ~Word{0} : bit(n + 1) - 1; }
  static constexpr bool empty(Word s) { return s == 0; }
  static constexpr bool at_most_one(Word s) { return (s & (s - 1)) == 0; }
  static constexpr Word without_lowest(Word s) { return s & (s - 1); }
  static constexpr Word lowest(Word s) { return s & (~s + 1); }
  // The lowest vertex of a set that is not empty.
  static constexpr int32_t lowest_vertex(Word s) { return std::countr_zero(s) + 1; }
  static constexpr uint64_t hash(Word s) { return static_cast<uint64_t>(s); }
};

template <>
struct VertexSets<uint32_t> : WordVertexSets<uint32_t> {};
template <>
struct VertexSets<uint64_t> : WordVertexSets<uint64_t> {};

template <>
struct VertexSets<VertexSet128> {
  static constexpr int32_t CAPACITY = 128;
  static constexpr VertexSet128 bit(int32_t v) {
    return v <= 64 ? VertexSet128{uint64_t{1} << (v - 1), 0}
                   : VertexSet128{0, uint64_t{1} << (v - 65)};
  }
  static constexpr VertexSet128 first(int32_t n) {
    if (n <= 64) return {WordVertexSets<uint64_t>::first(n), 0};
    return {~uint64_t{0}, WordVertexSets<uint64_t>::first(n - 64)};
  }
  static constexpr bool empty(VertexSet128 s) { return (s.low | s.high) == 0; }
  static constexpr bool at_most_one(VertexSet128 s) {
    return s.low == 0 ? (s.high & (s.high - 1)) == 0 : s.high == 0 && (s.low & (s.low - 1)) == 0;
  }
  static constexpr VertexSet128 without_lowest(VertexSet128 s) {
    return s.low != 0 ? VertexSet128{s.low & (s.low - 1), s.high}
                      : VertexSet128{0, s.high & (s.high - 1)};
  }
  static constexpr VertexSet128 lowest(VertexSet128 s) {
    return s.low != 0 ? VertexSet128{s.low & (~s.low + 1), 0}
                      : VertexSet128{0, s.high & (~s.high + 1)};
  }
  static constexpr int32_t lowest_vertex(VertexSet128 s) {
    return s.low != 0 ? std::countr_zero(s.low) + 1 : std::countr_zero(s.high) + 65;
  }
  static constexpr uint64_t hash(VertexSet128 s) {
    return s.low ^ (s.high * 0x9E3779B97F4A7C15ull);
  }
};
