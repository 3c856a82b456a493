#include "dead_states.h"

#include <vector>

namespace {

struct Slot {
  uint32_t stamp;  // the search that wrote the slot; any other stamp means empty
  uint32_t set;
  uint32_t heads;
};

constexpr uint32_t FIRST_SLOTS = 1024;

std::vector<Slot> slots(FIRST_SLOTS, Slot{0, 0, 0});
uint32_t slot_mask = FIRST_SLOTS - 1;
uint32_t shift = 32 - 10;  // 32 - log2 of the slot count
uint32_t used = 0;
uint32_t stamp = 1;
uint32_t slots_max = DEAD_STATE_SLOTS_MAX;

// Multiplicative hashing: the top bits of set * 2^32 / golden ratio spread neighbouring sets.
uint32_t home_of(uint32_t set) { return (set * 0x9E3779B1u) >> shift; }

// The slot holding `set` under the current stamp, or the empty slot where it would go.
uint32_t find(uint32_t set) {
  uint32_t i = home_of(set);
  while (slots[i].stamp == stamp && slots[i].set != set) i = (i + 1) & slot_mask;
  return i;
}

void double_the_table() {
  std::vector<Slot> old(2 * slots.size(), Slot{0, 0, 0});
  old.swap(slots);
  slot_mask = static_cast<uint32_t>(slots.size()) - 1;
  --shift;
  for (const Slot& s : old) {
    if (s.stamp == stamp) slots[find(s.set)] = s;
  }
}

}  // namespace

void FORGET_DEAD_STATES() {
  used = 0;
  if (++stamp == 0) {
    // After 2^32 searches the stamps start again: clear the old ones first.
    for (Slot& s : slots) s.stamp = 0;
    stamp = 1;
  }
}

bool IS_DEAD_STATE(uint32_t set, uint32_t head_bit) {
  const Slot& s = slots[find(set)];
  return s.stamp == stamp && (s.heads & head_bit) != 0;
}

void MARK_DEAD_STATE(uint32_t set, uint32_t head_bit) {
  uint32_t i = find(set);
  if (slots[i].stamp == stamp) {
    slots[i].heads |= head_bit;
    return;
  }
  // At most half the slots in use keeps the probe runs short.
  if (2 * (used + 1) > slots.size()) {
    if (slots.size() < slots_max) {
      double_the_table();
    } else {
      FORGET_DEAD_STATES();
    }
    i = find(set);
  }
  slots[i] = Slot{stamp, set, head_bit};
  ++used;
}

void LIMIT_DEAD_STATE_SLOTS(uint32_t most) {
  slots_max = most;
  if (slots.size() > slots_max) {
    slots.assign(slots_max, Slot{0, 0, 0});
    slot_mask = slots_max - 1;
    shift = 32;
    for (uint32_t s = slots_max; s > 1; s /= 2) --shift;
    used = 0;
  }
}

std::size_t DEAD_STATE_SLOTS() { return slots.size(); }
