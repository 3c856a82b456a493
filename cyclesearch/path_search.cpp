#include "path_search.h"

#include <algorithm>
#include <bit>

#include "dead_states.h"

namespace {

constexpr int32_t N_MAX = MAX_SEARCH_VERTICES;
constexpr int32_t MOVES_MAX = 2 * 100;

uint32_t bit_of(int32_t v) { return 1u << (v - 1); }

// The search graph as bit masks and move lists, prepared once per search.
struct Moves {
  int32_t n = 0;
  uint32_t full = 0;
  uint32_t plain_mask[N_MAX + 1];
  uint32_t jump_mask[N_MAX + 1];
  // Plain and jump relations, both directions: what the dead-state tests may use.
  uint32_t adjacent[N_MAX + 1];
  int32_t plain_count[N_MAX + 1];
  int32_t plain_list[N_MAX + 1][3];
  int32_t jump_count[N_MAX + 1];
  int32_t jump_list[N_MAX + 1][MOVES_MAX];
};

Moves g;
// The goals still wanted: the start's plain neighbours of its first three slots, less
// those that a path found so far has made pointless.
uint32_t goals = 0;
// Per goal, the goals of earlier slots: a path to a goal leaves only these wanted.
uint32_t preferred_over[N_MAX + 1];
// A first move the search need not try (see paths_reverse), 0 for none.
uint32_t barred_first_move = 0;
int32_t path[N_MAX + 1];
// The path to the most preferred goal found so far, when one is.
int32_t kept_path[N_MAX + 1];
bool path_kept = false;

PathSearchCounters counters;

void prepare_moves() {
  g.n = POCET_VRCHOLOV;
  g.full = g.n == 32 ? ~0u : (1u << g.n) - 1;
  for (int32_t v = 1; v <= g.n; ++v) {
    g.plain_mask[v] = 0;
    g.jump_mask[v] = 0;
    g.adjacent[v] = 0;
    g.jump_count[v] = 0;
    g.plain_count[v] = POCET_SUSEDOV[v];
  }
  for (int32_t v = 1; v <= g.n; ++v) {
    for (int32_t l = 1; l <= POCET_SUSEDOV[v]; ++l) {
      int32_t w = SUSEDIA[v][l];
      g.plain_list[v][l - 1] = w;
      g.plain_mask[v] |= bit_of(w);
      g.adjacent[v] |= bit_of(w);
      g.adjacent[w] |= bit_of(v);
    }
  }
  // A head tries its pairs in list order, each pair first as V1 then as V2.
  for (int32_t k = 1; k <= POCET_VYNIMIEK; ++k) {
    int32_t a = V1[k];
    int32_t b = V2[k];
    g.jump_list[a][g.jump_count[a]++] = b;
    g.jump_list[b][g.jump_count[b]++] = a;
    g.jump_mask[a] |= bit_of(b);
    g.jump_mask[b] |= bit_of(a);
    g.adjacent[a] |= bit_of(b);
    g.adjacent[b] |= bit_of(a);
  }
}

// The vertices a move from head h may go to next, with `unvisited` still open: the
// targets of the open jumps, or the plain neighbours when the head has no open jump.
uint32_t next_vertices(uint32_t unvisited, int32_t h) {
  uint32_t jumps = g.jump_mask[h] & unvisited;
  return jumps != 0 ? jumps : g.plain_mask[h] & unvisited;
}

// True when the unvisited vertices are connected through plain edges and pairs.
bool connected(uint32_t unvisited) {
  uint32_t reached = unvisited & (~unvisited + 1);
  uint32_t frontier = reached;
  while (frontier != 0) {
    int32_t x = std::countr_zero(frontier) + 1;
    frontier &= frontier - 1;
    uint32_t fresh = g.adjacent[x] & unvisited & ~reached;
    reached |= fresh;
    frontier |= fresh;
  }
  return reached == unvisited;
}

// True when the unvisited vertices are still connected after a step to t, those of the
// state before the step being connected (t among them): they can only have come apart if
// t joined two or more of them.
bool connected_after_step_to(int32_t t, uint32_t unvisited) {
  const uint32_t touched = g.adjacent[t] & unvisited;
  return (touched & (touched - 1)) == 0 || connected(unvisited);
}

// The number of vertices in a set, counted up to 3: all the propagation compares.
int32_t count_up_to_3(uint32_t set) {
  if (set == 0) return 0;
  set &= set - 1;
  if (set == 0) return 1;
  set &= set - 1;
  return set == 0 ? 2 : 3;
}

// What the propagation knows of one state; the search keeps one per depth.
struct Frame {
  int32_t head;
  uint32_t option[N_MAX + 1];
  uint32_t forced[N_MAX + 1];
  int32_t chain_end[N_MAX + 1];  // of a vertex at an end of a chain: the other end
};

// Forced steps. The rest of a path from state (visited, h) joins the head h and the
// unvisited vertices into one path from h to a wanted goal: h takes one path neighbour,
// the goal at the end one, every other vertex two. Each vertex keeps the set of vertices
// it may still be joined to (its options); an option every such path must use is forced.
// A vertex with as many options as it needs path neighbours has them all forced; a vertex
// with all its path neighbours forced loses its other options; two ends of one chain of
// forced joins may not be joined (that closes a cycle); and the two ends of an unvisited
// pair are joined, as the first of them reached must jump to the other. Should a vertex
// get too few options or too many forced joins, or no wanted goal keep room to end the
// path, the state is dead. The options are those of the relaxation the other tests use:
// plain and pair relations in both directions, and from h only its next vertices.
class Propagation {
 public:
  // The frame of the search's first state (visited, h), some vertex unvisited; false when
  // it is dead.
  bool first_frame(Frame& f, uint32_t visited, int32_t h) {
    f_ = &f;
    const uint32_t unvisited = g.full & ~visited;
    f.head = h;
    const uint32_t next = next_vertices(unvisited, h);
    wanted_ = goals & unvisited;
    top_ = 0;
    f.option[h] = next;
    f.forced[h] = 0;
    f.chain_end[h] = h;
    push(h);
    for (uint32_t rest = unvisited; rest != 0; rest &= rest - 1) {
      const int32_t u = std::countr_zero(rest) + 1;
      const uint32_t from_head = (next & bit_of(u)) != 0 ? bit_of(h) : 0;
      f.option[u] = (g.adjacent[u] & unvisited & ~bit_of(u)) | from_head;
      f.forced[u] = 0;
      f.chain_end[u] = u;
      push(u);
    }
    for (uint32_t rest = unvisited; rest != 0; rest &= rest - 1) {
      const int32_t u = std::countr_zero(rest) + 1;
      const uint32_t partner = g.jump_mask[u];
      if (partner == 0 || (partner & (partner - 1)) != 0 || (partner & unvisited) == 0) continue;
      const int32_t p = std::countr_zero(partner) + 1;
      if (p > u && g.jump_mask[p] == bit_of(u) && !force(u, p)) return false;
    }
    return settled();
  }

  // The frame `child` of the step from the state of `parent` (head h, unvisited vertices
  // and h its members) to t, one of h's options, with `unvisited` (not empty) left after it:
  // h leaves, t becomes the head and keeps only its next vertices as options. False when
  // the child state is dead. The parent is settled, so its forced joins are among its
  // options and a vertex with all its joins forced has no other option: the step to t
  // agrees with the joins of h and leaves t at most one forced join besides h.
  bool child_frame(const Frame& parent, Frame& child, uint32_t unvisited, int32_t t) {
    const int32_t h = parent.head;
    f_ = &child;
    copy_vertices(parent, child);
    wanted_ = goals & unvisited;
    top_ = 0;
    child.head = t;
    for (uint32_t rest = parent.option[h]; rest != 0; rest &= rest - 1) {
      const int32_t z = std::countr_zero(rest) + 1;
      child.option[z] &= ~bit_of(h);
      child.forced[z] &= ~bit_of(h);
      push(z);
    }
    if (parent.forced[h] != 0) {
      // The chain h, t, ... loses h: t is its end now.
      const int32_t e = parent.chain_end[h];
      child.chain_end[t] = e;
      child.chain_end[e] = t;
    }
    const uint32_t next = next_vertices(unvisited, t);
    if ((child.forced[t] & ~next) != 0) return false;
    for (uint32_t rest = child.option[t] & ~next; rest != 0; rest &= rest - 1) {
      drop(t, std::countr_zero(rest) + 1);
    }
    push(t);
    return settled();
  }

 private:
  // The parent's knowledge of the graph's vertices, not the whole table.
  static void copy_vertices(const Frame& parent, Frame& child) {
    const std::size_t count = static_cast<std::size_t>(g.n) + 1;
    std::copy_n(parent.option, count, child.option);
    std::copy_n(parent.forced, count, child.forced);
    std::copy_n(parent.chain_end, count, child.chain_end);
  }

  // Path neighbours vertex x takes at least and at most.
  int32_t least(int32_t x) const {
    return x == f_->head || (wanted_ & bit_of(x)) != 0 ? 1 : 2;
  }
  int32_t most(int32_t x) const { return x == f_->head ? 1 : 2; }

  void push(int32_t x) { stack_[top_++] = x; }

  // Settles every pushed vertex; then some wanted goal must keep room to end the path.
  bool settled() {
    while (top_ > 0) {
      if (!settle(stack_[--top_])) return false;
    }
    for (uint32_t rest = wanted_; rest != 0; rest &= rest - 1) {
      const uint32_t joined = f_->forced[std::countr_zero(rest) + 1];
      if ((joined & (joined - 1)) == 0) return true;
    }
    return false;
  }

  // Draws what x's options and forced joins imply; false on a contradiction.
  bool settle(int32_t x) {
    const int32_t options = count_up_to_3(f_->option[x]);
    if (options < least(x)) return false;
    const uint32_t free = f_->option[x] & ~f_->forced[x];
    if (free == 0) return true;
    if (count_up_to_3(f_->forced[x]) == most(x)) {
      for (uint32_t rest = free; rest != 0; rest &= rest - 1) drop(x, std::countr_zero(rest) + 1);
    } else if (options == least(x)) {
      for (uint32_t rest = free; rest != 0; rest &= rest - 1) {
        if (!force(x, std::countr_zero(rest) + 1)) return false;
      }
    }
    return true;
  }

  void drop(int32_t x, int32_t z) {
    f_->option[x] &= ~bit_of(z);
    f_->option[z] &= ~bit_of(x);
    push(x);
    push(z);
  }

  // Joins x and z for good: false when that gives a vertex too many joins or closes a cycle.
  bool force(int32_t x, int32_t z) {
    Frame& f = *f_;
    if ((f.forced[x] & bit_of(z)) != 0) return true;
    if (count_up_to_3(f.forced[x]) == most(x) || count_up_to_3(f.forced[z]) == most(z)) {
      return false;
    }
    if (f.chain_end[x] == z) return false;
    f.forced[x] |= bit_of(z);
    f.forced[z] |= bit_of(x);
    const int32_t a = f.chain_end[x];
    const int32_t b = f.chain_end[z];
    f.chain_end[a] = b;
    f.chain_end[b] = a;
    // Joining the new chain's ends would close a cycle (unless the chain is the one join).
    if ((f.option[a] & ~f.forced[a] & bit_of(b)) != 0) drop(a, b);
    push(x);
    push(z);
    return true;
  }

  Frame* f_ = nullptr;
  uint32_t wanted_ = 0;
  // Every change pushes its vertices; each join or drop at most twice, each vertex once
  // at the start.
  int32_t stack_[N_MAX + 1 + 4 * N_MAX * N_MAX] = {};
  int32_t top_ = 0;
};

Propagation propagation;
Frame frames[N_MAX + 1];

// A path through every vertex ending at head h, a wanted goal: keep it, and want from now
// on only the goals preferred over h. True when none is left, the answer settled.
bool keep_path(int32_t h) {
  std::copy(path, path + g.n, kept_path);
  path_kept = true;
  goals &= preferred_over[h];
  return goals == 0;
}

// Depth-first over the moves in the order the state tries them; (visited, h) has passed
// the tests and frames[depth] holds its propagation. Every path found goes to keep_path;
// true once the answer is settled.
// A state is marked dead only under the goals wanted when its moves are exhausted: the
// goals only ever shrink, so a state dead for them stays dead for the rest of the search.
bool extend(uint32_t visited, int32_t h, int32_t depth) {
  ++counters.expanded_states;
  const Frame& frame = frames[depth];
  uint32_t unvisited = g.full & ~visited;
  bool jumping = (g.jump_mask[h] & unvisited) != 0;
  const int32_t* moves = jumping ? g.jump_list[h] : g.plain_list[h];
  int32_t count = jumping ? g.jump_count[h] : g.plain_count[h];
  // The targets still to try: the head's options (unvisited next vertices the propagation
  // left), each once, as a repeated target reaches the same state.
  uint32_t untried = frame.option[h] & ~(depth == 0 ? barred_first_move : 0);
  for (int32_t i = 0; i < count; ++i) {
    int32_t t = moves[i];
    uint32_t b = bit_of(t);
    if ((untried & b) == 0) continue;
    untried &= ~b;
    if ((unvisited & ~b) == 0) {
      if ((goals & b) != 0) {
        path[depth + 1] = t;
        if (keep_path(t)) return true;
      }
      continue;
    }
    if (IS_DEAD_STATE(visited | b, b) ||
        !propagation.child_frame(frame, frames[depth + 1], unvisited & ~b, t) ||
        !connected_after_step_to(t, unvisited & ~b)) {
      continue;
    }
    path[depth + 1] = t;
    if (extend(visited | b, t, depth + 1)) return true;
  }
  MARK_DEAD_STATE(visited, bit_of(h));
  return false;
}

// The sequence as the extraction of the level search leaves it: the start, then the path
// from its last vertex backwards to the vertex after the start.
void store_sequence(int32_t start) {
  DLZKA_DOM = 1;
  DOM_KRUZNICA[1] = start;
  for (int32_t i = g.n - 1; i >= 1; --i) DOM_KRUZNICA[++DLZKA_DOM] = kept_path[i];
}

// A cycle through three or more vertices needs every vertex to have two neighbours and the
// graph to be connected, whichever goal closes it: when that fails, no goal is searched.
bool may_hold_a_cycle() {
  for (int32_t v = 1; v <= g.n; ++v) {
    uint32_t around = g.adjacent[v] & ~bit_of(v);
    if ((around & (around - 1)) == 0) return false;
  }
  return connected(g.full);
}

// The goals of one search in their order of preference: closing the cycle through slot
// 1, 2, then 3 of the start. The level-by-level search returns the lexicographically first
// move sequence to the most preferred goal it can reach; one depth-first search for all
// of them finds the same: a path found to a goal is the first to that goal, as every goal
// not yet found is still wanted, and from then on only the goals before it are.
void want_the_goals_of(int32_t start) {
  goals = 0;
  for (int32_t k = 1; k <= POCET_SUSEDOV[start] && k <= 3; ++k) {
    int32_t w = SUSEDIA[start][k];
    if ((goals & bit_of(w)) != 0) continue;  // a repeated slot adds no goal
    preferred_over[w] = goals;
    goals |= bit_of(w);
  }
}

// True when every move sequence read backwards is one as well, closing the cycle through
// the same edge: plain neighbours are mutual, every vertex has at most one pair partner
// and the start none. Then the two ends of a pair follow each other on every path (the
// first one reached must jump to the other), so a step between two vertices is a jump in
// one direction exactly when it is in the other. A path to a goal that begins with the
// step to the first goal g1 read backwards is a path to g1: the search need not try that
// step, as either a path to g1 exists, which never begins with it, or no such path does.
bool paths_reverse(int32_t start) {
  if (g.jump_mask[start] != 0) return false;
  for (int32_t v = 1; v <= g.n; ++v) {
    uint32_t partner = g.jump_mask[v];
    if ((partner & (partner - 1)) != 0 || (partner & bit_of(v)) != 0) return false;
    for (int32_t i = 0; i < g.plain_count[v]; ++i) {
      if ((g.plain_mask[g.plain_list[v][i]] & bit_of(v)) == 0) return false;
    }
  }
  return true;
}

}  // namespace

bool FIND_DOMINATING_PATH(int32_t start) {
  ++counters.searches;
  prepare_moves();
  if (g.n >= 3 && !may_hold_a_cycle()) return false;
  want_the_goals_of(start);
  barred_first_move = 0;
  if (g.n >= 3 && goals != 0 && paths_reverse(start)) {
    barred_first_move = bit_of(SUSEDIA[start][1]);
    ++counters.reversible_searches;
  }
  path[0] = start;
  path_kept = false;
  FORGET_DEAD_STATES();
  if (g.n == 1) {
    if ((goals & bit_of(start)) != 0) keep_path(start);
  } else if (connected(g.full & ~bit_of(start)) &&
             propagation.first_frame(frames[0], bit_of(start), start)) {
    extend(bit_of(start), start, 0);
  }
  if (path_kept) store_sequence(start);
  return path_kept;
}

const PathSearchCounters& path_search_counters() { return counters; }
