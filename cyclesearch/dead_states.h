// The states a goal search has found to be dead (no way on from them to a wanted goal),
// remembered so that each state is expanded at most once per search.
//
// A state is a visited set (a bit mask of up to 32 vertices) and a head; the table keeps,
// per visited set, the mask of the heads found dead with it. It is an open-addressing hash
// table whose slots carry the stamp of the search that wrote them, so a new search takes a
// new stamp instead of clearing the table. Its memory follows the largest search seen: it
// starts small and doubles when half full, up to DEAD_STATE_SLOTS_MAX slots (48 MB). A
// search that fills even that forgets every dead state it holds and goes on; forgetting a
// dead state costs time, never exactness, as it only lets the state be searched again.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t DEAD_STATE_SLOTS_MAX = uint32_t{1} << 22;

// Forgets every dead state: the start of a new search.
void FORGET_DEAD_STATES();

// True when (set, h) was marked dead since the last FORGET_DEAD_STATES; head_bit is bit h - 1.
bool IS_DEAD_STATE(uint32_t set, uint32_t head_bit);

void MARK_DEAD_STATE(uint32_t set, uint32_t head_bit);

// For the tests: the most slots the table may take (a power of two, at least 4), so that the
// forgetting of a full table can be seen on small searches; and the slots it holds now.
void LIMIT_DEAD_STATE_SLOTS(uint32_t slots);
std::size_t DEAD_STATE_SLOTS();
