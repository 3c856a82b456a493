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
    return std::hash<Visited>()(s.visited) ^
           (static_cast<std::size_t>(s.head) * 0x9E3779B97F4A7C15ull);
  }
};

int32_t goal = 0;
Visited full;
int32_t path[MAX_SEARCH_VERTICES + 1];
// States (set, end vertex) from which the goal of the current search is out of reach.
std::unordered_set<State, StateHash> dead;
uint64_t expanded = 0;

bool reaches_goal(const SearchGraph& graph, Visited& visited, int32_t head, int32_t depth) {
  if (visited == full) return head == goal;
  // The goal ends the path: a path through it before the end goes nowhere.
  if (visited[static_cast<std::size_t>(goal)]) return false;
  if (dead.count(State{visited, head}) != 0) return false;
  ++expanded;
  auto try_move = [&](int32_t to) {
    path[depth + 1] = to;
    visited.set(static_cast<std::size_t>(to));
    const bool reached = reaches_goal(graph, visited, to, depth + 1);
    visited.reset(static_cast<std::size_t>(to));
    return reached;
  };
  bool jumped = false;
  for (int32_t k = 1; k <= graph.pair_count; ++k) {
    const int32_t a = graph.pair_first[k];
    const int32_t b = graph.pair_second[k];
    if (a == head && !visited[static_cast<std::size_t>(b)]) {
      jumped = true;
      if (try_move(b)) return true;
    }
    if (b == head && !visited[static_cast<std::size_t>(a)]) {
      jumped = true;
      if (try_move(a)) return true;
    }
  }
  if (!jumped) {
    for (int32_t l = 1; l <= graph.degree[head]; ++l) {
      const int32_t w = graph.neighbours[head][l];
      if (!visited[static_cast<std::size_t>(w)] && try_move(w)) return true;
    }
  }
  dead.insert(State{visited, head});
  return false;
}

}  // namespace

bool unbounded_path_search(const SearchGraph& graph, int32_t start, CycleSequence& found) {
  const int32_t n = graph.vertex_count;
  full.reset();
  for (int32_t v = 1; v <= n; ++v) full.set(static_cast<std::size_t>(v));
  path[0] = start;
  for (int32_t k = 1; k <= graph.degree[start] && k <= 3; ++k) {
    goal = graph.neighbours[start][k];
    dead.clear();
    Visited visited;
    visited.set(static_cast<std::size_t>(start));
    if (reaches_goal(graph, visited, start, 0)) {
      // The start, then the path from its last vertex back to the vertex after the start.
      found.length = 1;
      found.vertex[1] = start;
      for (int32_t i = n - 1; i >= 1; --i) found.vertex[++found.length] = path[i];
      return true;
    }
  }
  return false;
}

uint64_t unbounded_expanded_states() { return expanded; }
