// The states a goal search has found to be dead (no way on from them to a wanted goal),
// remembered so that each state is expanded at most once per search.
//
// A state is a visited set and a head; the table keeps, per visited set, the set of the
// heads found dead with it. It is an open-addressing hash table whose slots carry the
// stamp of the search that wrote them, so a new search takes a new stamp instead of
// clearing the table. Its memory follows the largest search seen: it starts small and
// doubles when half full, up to a most number of slots. A search that fills even that
// forgets every dead state it holds and goes on; forgetting a dead state costs time, never
// exactness, as it only lets the state be searched again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "vertex_set.h"

// The most slots of a table: 48 MB of 32-bit sets, 96 MB of 64-bit, 160 MB of 128-bit.
inline constexpr std::size_t DEAD_STATE_SLOTS_MAX = std::size_t{1} << 22;

template <typename Set>
class DeadStates {
 public:
  DeadStates() : slots_(FIRST_SLOTS, Slot{}), shift_(64 - 10) {}

  // Forgets every dead state: the start of a new search.
  void forget() {
    used_ = 0;
    if (++stamp_ == 0) {
      // After 2^32 searches the stamps start again: clear the old ones first.
      for (Slot& s : slots_) s.stamp = 0;
      stamp_ = 1;
    }
  }

  // True when (set, head) was marked dead since the last forget().
  bool is_dead(Set set, Set head_bit) const {
    const Slot& s = slots_[find(set)];
    return s.stamp == stamp_ && !VertexSets<Set>::empty(s.heads & head_bit);
  }

  void mark_dead(Set set, Set head_bit) {
    std::size_t i = find(set);
    if (slots_[i].stamp == stamp_) {
      slots_[i].heads |= head_bit;
      return;
    }
    // At most half the slots in use keeps the probe runs short.
    if (2 * (used_ + 1) > slots_.size()) {
      if (slots_.size() < slots_max_) {
        double_the_table();
      } else {
        forget();
      }
      i = find(set);
    }
    slots_[i] = Slot{stamp_, set, head_bit};
    ++used_;
  }

  // For the tests: the most slots the table may take (a power of two, at least 4), so that
  // the forgetting of a full table can be seen on small searches; and the slots it holds.
  void limit_slots(std::size_t most) {
    slots_max_ = most;
    if (slots_.size() > slots_max_) {
      slots_.assign(slots_max_, Slot{});
      shift_ = 64;
      for (std::size_t s = slots_max_; s > 1; s /= 2) --shift_;
      used_ = 0;
    }
  }
  std::size_t slots() const { return slots_.size(); }

 private:
  struct Slot {
    uint32_t stamp = 0;  // the search that wrote the slot; any other stamp means empty
    Set set{};
    Set heads{};
  };

  static constexpr std::size_t FIRST_SLOTS = 1024;

  // Multiplicative hashing: the top bits of the product with 2^64 / golden ratio spread
  // neighbouring sets.
  std::size_t home_of(Set set) const {
    return static_cast<std::size_t>((VertexSets<Set>::hash(set) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  // The slot holding `set` under the current stamp, or the empty slot where it would go.
  std::size_t find(Set set) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home_of(set);
    while (slots_[i].stamp == stamp_ && !(slots_[i].set == set)) i = (i + 1) & mask;
    return i;
  }

  void double_the_table() {
    std::vector<Slot> old(2 * slots_.size(), Slot{});
    old.swap(slots_);
    --shift_;
    for (const Slot& s : old) {
      if (s.stamp == stamp_) slots_[find(s.set)] = s;
    }
  }

  std::vector<Slot> slots_;
  uint32_t shift_;  // 64 - log2 of the slot count
  std::size_t used_ = 0;
  uint32_t stamp_ = 1;
  std::size_t slots_max_ = DEAD_STATE_SLOTS_MAX;
};
