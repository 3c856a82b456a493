#include "unbounded_path_search.h"

#include <unordered_set>

#include "search_graph.h"

namespace {

int32_t goal = 0;
uint64_t full = 0;
int32_t path[33];
// States (set, end vertex) from which the goal of the current search is out of reach.
std::unordered_set<uint64_t> dead;
uint64_t expanded = 0;

uint64_t bit_of(int32_t v) { return uint64_t{1} << (v - 1); }

uint64_t state_key(uint64_t visited, int32_t head) { return visited << 6 | uint64_t(head); }

bool reaches_goal(uint64_t visited, int32_t head, int32_t depth) {
  if (visited == full) return head == goal;
  // The goal ends the path: a path through it before the end goes nowhere.
  if ((visited & bit_of(goal)) != 0) return false;
  if (dead.count(state_key(visited, head)) != 0) return false;
  ++expanded;
  auto try_move = [&](int32_t to) {
    path[depth + 1] = to;
    return reaches_goal(visited | bit_of(to), to, depth + 1);
  };
  bool jumped = false;
  for (int32_t k = 1; k <= POCET_VYNIMIEK; ++k) {
    if (V1[k] == head && (visited & bit_of(V2[k])) == 0) {
      jumped = true;
      if (try_move(V2[k])) return true;
    }
    if (V2[k] == head && (visited & bit_of(V1[k])) == 0) {
      jumped = true;
      if (try_move(V1[k])) return true;
    }
  }
  if (!jumped) {
    for (int32_t l = 1; l <= POCET_SUSEDOV[head]; ++l) {
      const int32_t w = SUSEDIA[head][l];
      if ((visited & bit_of(w)) == 0 && try_move(w)) return true;
    }
  }
  dead.insert(state_key(visited, head));
  return false;
}

}  // namespace

bool UNBOUNDED_PATH_SEARCH(int32_t start) {
  const int32_t n = POCET_VRCHOLOV;
  full = (uint64_t{1} << n) - 1;
  path[0] = start;
  for (int32_t k = 1; k <= POCET_SUSEDOV[start] && k <= 3; ++k) {
    goal = SUSEDIA[start][k];
    dead.clear();
    if (reaches_goal(bit_of(start), start, 0)) {
      // The start, then the path from its last vertex back to the vertex after the start.
      DLZKA_DOM = 1;
      DOM_KRUZNICA[1] = start;
      for (int32_t i = n - 1; i >= 1; --i) DOM_KRUZNICA[++DLZKA_DOM] = path[i];
      return true;
    }
  }
  return false;
}

uint64_t unbounded_expanded_states() { return expanded; }
