#include "unbounded_path_search.h"

#include <bitset>
#include <cstddef>
#include <functional>
#include <unordered_set>

#include "search_graph.h"

namespace {

using Visited = std::bitset<MAX_SEARCH_VERTICES + 1>;  // bit v for vertex v

struct State {
  Visited visited;
  int32_t head;
  bool operator==(const State&) const = default;
};

struct StateHash {
  std::size_t operator()(const State& s) const {
    return std::hash<Visited>()(s.visited) ^ (static_cast<std::size_t>(s.head) * 0x9E3779B97F4A7C15ull);
  }
};

int32_t goal = 0;
Visited full;
int32_t path[MAX_SEARCH_VERTICES + 1];
// States (set, end vertex) from which the goal of the current search is out of reach.
std::unordered_set<State, StateHash> dead;
uint64_t expanded = 0;

bool reaches_goal(Visited& visited, int32_t head, int32_t depth) {
  if (visited == full) return head == goal;
  // The goal ends the path: a path through it before the end goes nowhere.
  if (visited[static_cast<std::size_t>(goal)]) return false;
  if (dead.count(State{visited, head}) != 0) return false;
  ++expanded;
  auto try_move = [&](int32_t to) {
    path[depth + 1] = to;
    visited.set(static_cast<std::size_t>(to));
    const bool reached = reaches_goal(visited, to, depth + 1);
    visited.reset(static_cast<std::size_t>(to));
    return reached;
  };
  bool jumped = false;
  for (int32_t k = 1; k <= POCET_VYNIMIEK; ++k) {
    if (V1[k] == head && !visited[static_cast<std::size_t>(V2[k])]) {
      jumped = true;
      if (try_move(V2[k])) return true;
    }
    if (V2[k] == head && !visited[static_cast<std::size_t>(V1[k])]) {
      jumped = true;
      if (try_move(V1[k])) return true;
    }
  }
  if (!jumped) {
    for (int32_t l = 1; l <= POCET_SUSEDOV[head]; ++l) {
      const int32_t w = SUSEDIA[head][l];
      if (!visited[static_cast<std::size_t>(w)] && try_move(w)) return true;
    }
  }
  dead.insert(State{visited, head});
  return false;
}

}  // namespace

bool UNBOUNDED_PATH_SEARCH(int32_t start) {
  const int32_t n = POCET_VRCHOLOV;
  full.reset();
  for (int32_t v = 1; v <= n; ++v) full.set(static_cast<std::size_t>(v));
  path[0] = start;
  for (int32_t k = 1; k <= POCET_SUSEDOV[start] && k <= 3; ++k) {
    goal = SUSEDIA[start][k];
    dead.clear();
    Visited visited;
    visited.set(static_cast<std::size_t>(start));
    if (reaches_goal(visited, start, 0)) {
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
