#include "path_search.h"

#include <algorithm>
#include <vector>

#include "dead_states.h"
#include "vertex_set.h"

namespace {

PathSearchCounters counters;
void (*heartbeat)() = nullptr;
std::size_t dead_state_slots_max = DEAD_STATE_SLOTS_MAX;
std::size_t last_dead_state_slots = 0;

constexpr int32_t MOVES_MAX = 2 * 100;

// The number of vertices in a set, counted up to 3: all the propagation compares.
template <typename Set>
int32_t count_up_to_3(Set set) {
  using S = VertexSets<Set>;
  if (S::empty(set)) return 0;
  set = S::without_lowest(set);
  if (S::empty(set)) return 1;
  set = S::without_lowest(set);
  return S::empty(set) ? 2 : 3;
}

// The search over one width of vertex sets: everything it keeps from state to state.
template <typename Set>
class DepthFirstSearch {
  using S = VertexSets<Set>;
  static constexpr int32_t N_MAX = S::CAPACITY;

 public:
  bool run(const SearchGraph& graph, int32_t start, CycleSequence& found);
  DeadStates<Set>& dead_states() { return dead_; }

 private:
  // The search graph as bit masks and move lists, prepared once per search.
  struct Moves {
    int32_t n = 0;
    Set full{};
    Set plain_mask[N_MAX + 1];
    Set jump_mask[N_MAX + 1];
    // Plain and jump relations, both directions: what the dead-state tests may use.
    Set adjacent[N_MAX + 1];
    int32_t plain_count[N_MAX + 1];
    int32_t plain_list[N_MAX + 1][3];
    int32_t jump_count[N_MAX + 1];
    int32_t jump_list[N_MAX + 1][MOVES_MAX];
  };

  // What the propagation knows of one state; the search keeps one per depth.
  struct Frame {
    int32_t head;
    Set option[N_MAX + 1];
    Set forced[N_MAX + 1];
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
    explicit Propagation(const DepthFirstSearch& search) : s_(search) {}

    // The frame of the search's first state (visited, h), some vertex unvisited; false
    // when it is dead.
    bool first_frame(Frame& f, Set visited, int32_t h) {
      const Moves& g = s_.g_;
      f_ = &f;
      const Set unvisited = g.full & ~visited;
      f.head = h;
      const Set next = s_.next_vertices(unvisited, h);
      wanted_ = s_.goals_ & unvisited;
      top_ = 0;
      f.option[h] = next;
      f.forced[h] = Set{};
      f.chain_end[h] = h;
      push(h);
      for (Set rest = unvisited; !S::empty(rest); rest = S::without_lowest(rest)) {
        const int32_t u = S::lowest_vertex(rest);
        const Set from_head = S::empty(next & S::bit(u)) ? Set{} : S::bit(h);
        f.option[u] = (g.adjacent[u] & unvisited & ~S::bit(u)) | from_head;
        f.forced[u] = Set{};
        f.chain_end[u] = u;
        push(u);
      }
      for (Set rest = unvisited; !S::empty(rest); rest = S::without_lowest(rest)) {
        const int32_t u = S::lowest_vertex(rest);
        const Set partner = g.jump_mask[u];
        if (S::empty(partner) || !S::at_most_one(partner) || S::empty(partner & unvisited))
          continue;
        const int32_t p = S::lowest_vertex(partner);
        if (p > u && g.jump_mask[p] == S::bit(u) && !force(u, p)) return false;
      }
      return settled();
    }

    // The frame `child` of the step from the state of `parent` (head h, unvisited vertices
    // and h its members) to t, one of h's options, with `unvisited` (not empty) left after
    // it: h leaves, t becomes the head and keeps only its next vertices as options. False
    // when the child state is dead. The parent is settled, so its forced joins are among
    // its options and a vertex with all its joins forced has no other option: the step to
    // t agrees with the joins of h and leaves t at most one forced join besides h.
    bool child_frame(const Frame& parent, Frame& child, Set unvisited, int32_t t) {
      const int32_t h = parent.head;
      f_ = &child;
      copy_vertices(parent, child);
      wanted_ = s_.goals_ & unvisited;
      top_ = 0;
      child.head = t;
      for (Set rest = parent.option[h]; !S::empty(rest); rest = S::without_lowest(rest)) {
        const int32_t z = S::lowest_vertex(rest);
        child.option[z] &= ~S::bit(h);
        child.forced[z] &= ~S::bit(h);
        push(z);
      }
      if (!S::empty(parent.forced[h])) {
        // The chain h, t, ... loses h: t is its end now.
        const int32_t e = parent.chain_end[h];
        child.chain_end[t] = e;
        child.chain_end[e] = t;
      }
      const Set next = s_.next_vertices(unvisited, t);
      if (!S::empty(child.forced[t] & ~next)) return false;
      for (Set rest = child.option[t] & ~next; !S::empty(rest); rest = S::without_lowest(rest)) {
        drop(t, S::lowest_vertex(rest));
      }
      push(t);
      return settled();
    }

   private:
    // The parent's knowledge of the graph's vertices, not the whole table.
    void copy_vertices(const Frame& parent, Frame& child) const {
      const std::size_t count = static_cast<std::size_t>(s_.g_.n) + 1;
      std::copy_n(parent.option, count, child.option);
      std::copy_n(parent.forced, count, child.forced);
      std::copy_n(parent.chain_end, count, child.chain_end);
    }

    // Path neighbours vertex x takes at least and at most.
    int32_t least(int32_t x) const {
      return x == f_->head || !S::empty(wanted_ & S::bit(x)) ? 1 : 2;
    }
    int32_t most(int32_t x) const { return x == f_->head ? 1 : 2; }

    void push(int32_t x) { stack_[top_++] = x; }

    // Settles every pushed vertex; then some wanted goal must keep room to end the path.
    bool settled() {
      while (top_ > 0) {
        if (!settle(stack_[--top_])) return false;
      }
      for (Set rest = wanted_; !S::empty(rest); rest = S::without_lowest(rest)) {
        if (S::at_most_one(f_->forced[S::lowest_vertex(rest)])) return true;
      }
      return false;
    }

    // Draws what x's options and forced joins imply; false on a contradiction.
    bool settle(int32_t x) {
      const int32_t options = count_up_to_3(f_->option[x]);
      if (options < least(x)) return false;
      const Set free = f_->option[x] & ~f_->forced[x];
      if (S::empty(free)) return true;
      if (count_up_to_3(f_->forced[x]) == most(x)) {
        for (Set rest = free; !S::empty(rest); rest = S::without_lowest(rest)) {
          drop(x, S::lowest_vertex(rest));
        }
      } else if (options == least(x)) {
        for (Set rest = free; !S::empty(rest); rest = S::without_lowest(rest)) {
          if (!force(x, S::lowest_vertex(rest))) return false;
        }
      }
      return true;
    }

    void drop(int32_t x, int32_t z) {
      f_->option[x] &= ~S::bit(z);
      f_->option[z] &= ~S::bit(x);
      push(x);
      push(z);
    }

    // Joins x and z for good: false when that gives a vertex too many joins or closes a
    // cycle.
    bool force(int32_t x, int32_t z) {
      Frame& f = *f_;
      if (!S::empty(f.forced[x] & S::bit(z))) return true;
      if (count_up_to_3(f.forced[x]) == most(x) || count_up_to_3(f.forced[z]) == most(z)) {
        return false;
      }
      if (f.chain_end[x] == z) return false;
      f.forced[x] |= S::bit(z);
      f.forced[z] |= S::bit(x);
      const int32_t a = f.chain_end[x];
      const int32_t b = f.chain_end[z];
      f.chain_end[a] = b;
      f.chain_end[b] = a;
      // Joining the new chain's ends would close a cycle (unless the chain is the one join).
      if (!S::empty(f.option[a] & ~f.forced[a] & S::bit(b))) drop(a, b);
      push(x);
      push(z);
      return true;
    }

    const DepthFirstSearch& s_;
    Frame* f_ = nullptr;
    Set wanted_{};
    // Every change pushes its vertices; each join or drop at most twice, each vertex once
    // at the start.
    int32_t stack_[N_MAX + 1 + 4 * N_MAX * N_MAX] = {};
    int32_t top_ = 0;
  };

  void prepare_moves(const SearchGraph& graph);
  Set next_vertices(Set unvisited, int32_t h) const;
  bool connected(Set unvisited) const;
  bool connected_after_step_to(int32_t t, Set unvisited) const;
  bool keep_path(int32_t h);
  bool extend(Set visited, int32_t h, int32_t depth);
  void store_sequence(int32_t start, CycleSequence& found) const;
  bool may_hold_a_cycle() const;
  void want_the_goals_of(const SearchGraph& graph, int32_t start);
  bool paths_reverse(int32_t start) const;

  Moves g_;
  // The goals still wanted: the start's plain neighbours of its first three slots, less
  // those that a path found so far has made pointless.
  Set goals_{};
  // Per goal, the goals of earlier slots: a path to a goal leaves only these wanted.
  Set preferred_over_[N_MAX + 1];
  // A first move the search need not try (see paths_reverse), none when empty.
  Set barred_first_move_{};
  int32_t path_[N_MAX + 1];
  // The path to the most preferred goal found so far, when one is.
  int32_t kept_path_[N_MAX + 1];
  bool path_kept_ = false;
  Propagation propagation_{*this};
  Frame frames_[N_MAX + 1];
  DeadStates<Set> dead_;
};

template <typename Set>
void DepthFirstSearch<Set>::prepare_moves(const SearchGraph& graph) {
  Moves& g = g_;
  g.n = graph.vertex_count;
  g.full = S::first(g.n);
  for (int32_t v = 1; v <= g.n; ++v) {
    g.plain_mask[v] = Set{};
    g.jump_mask[v] = Set{};
    g.adjacent[v] = Set{};
    g.jump_count[v] = 0;
    g.plain_count[v] = graph.degree[v];
  }
  for (int32_t v = 1; v <= g.n; ++v) {
    for (int32_t l = 1; l <= graph.degree[v]; ++l) {
      int32_t w = graph.neighbours[v][l];
      g.plain_list[v][l - 1] = w;
      g.plain_mask[v] |= S::bit(w);
      g.adjacent[v] |= S::bit(w);
      g.adjacent[w] |= S::bit(v);
    }
  }
  // A head tries its pairs in list order, each pair from its first end, then from its
  // second.
  for (int32_t k = 1; k <= graph.pair_count; ++k) {
    int32_t a = graph.pair_first[k];
    int32_t b = graph.pair_second[k];
    g.jump_list[a][g.jump_count[a]++] = b;
    g.jump_list[b][g.jump_count[b]++] = a;
    g.jump_mask[a] |= S::bit(b);
    g.jump_mask[b] |= S::bit(a);
    g.adjacent[a] |= S::bit(b);
    g.adjacent[b] |= S::bit(a);
  }
}

// The vertices a move from head h may go to next, with `unvisited` still open: the
// targets of the open jumps, or the plain neighbours when the head has no open jump.
template <typename Set>
Set DepthFirstSearch<Set>::next_vertices(Set unvisited, int32_t h) const {
  const Set jumps = g_.jump_mask[h] & unvisited;
  return !S::empty(jumps) ? jumps : g_.plain_mask[h] & unvisited;
}

// True when the unvisited vertices are connected through plain edges and pairs.
template <typename Set>
bool DepthFirstSearch<Set>::connected(Set unvisited) const {
  Set reached = S::lowest(unvisited);
  Set frontier = reached;
  while (!S::empty(frontier)) {
    const int32_t x = S::lowest_vertex(frontier);
    frontier = S::without_lowest(frontier);
    const Set fresh = g_.adjacent[x] & unvisited & ~reached;
    reached |= fresh;
    frontier |= fresh;
  }
  return reached == unvisited;
}

// True when the unvisited vertices are still connected after a step to t, those of the
// state before the step being connected (t among them): they can only have come apart if
// t joined two or more of them.
template <typename Set>
bool DepthFirstSearch<Set>::connected_after_step_to(int32_t t, Set unvisited) const {
  const Set touched = g_.adjacent[t] & unvisited;
  if (S::at_most_one(touched)) return true;
  // Mostly the vertices t touched are joined by a short way round it: the others within two
  // steps of the first, or next to those. Only otherwise a whole search is needed.
  const int32_t a = S::lowest_vertex(touched);
  Set near = g_.adjacent[a] & unvisited;
  for (Set rest = near; !S::empty(rest); rest = S::without_lowest(rest)) {
    near |= g_.adjacent[S::lowest_vertex(rest)] & unvisited;
  }
  bool joined = true;
  for (Set rest = S::without_lowest(touched); !S::empty(rest) && joined;
       rest = S::without_lowest(rest)) {
    const int32_t b = S::lowest_vertex(rest);
    joined = !S::empty((near | S::bit(a)) & (g_.adjacent[b] | S::bit(b)));
  }
  return joined || connected(unvisited);
}

// A path through every vertex ending at head h, a wanted goal: keep it, and want from now
// on only the goals preferred over h. True when none is left, the answer settled.
template <typename Set>
bool DepthFirstSearch<Set>::keep_path(int32_t h) {
  std::copy(path_, path_ + g_.n, kept_path_);
  path_kept_ = true;
  goals_ &= preferred_over_[h];
  return S::empty(goals_);
}

// Depth-first over the moves in the order the state tries them; (visited, h) has passed
// the tests and the propagation's frame holds what they found. Every path found goes to
// keep_path; true once the answer is settled.
// A state is marked dead only under the goals wanted when its moves are exhausted: the
// goals only ever shrink, so a state dead for them stays dead for the rest of the search.
template <typename Set>
bool DepthFirstSearch<Set>::extend(Set visited, int32_t h, int32_t depth) {
  if ((++counters.expanded_states & 0xFFFF) == 0 && heartbeat != nullptr) heartbeat();
  const Frame& frame = frames_[depth];
  const Set unvisited = g_.full & ~visited;
  const bool jumping = !S::empty(g_.jump_mask[h] & unvisited);
  const int32_t* moves = jumping ? g_.jump_list[h] : g_.plain_list[h];
  const int32_t count = jumping ? g_.jump_count[h] : g_.plain_count[h];
  // The targets still to try: the head's options (unvisited next vertices the propagation
  // left), each once, as a repeated target reaches the same state.
  Set untried = frame.option[h] & ~(depth == 0 ? barred_first_move_ : Set{});
  for (int32_t i = 0; i < count; ++i) {
    const int32_t t = moves[i];
    const Set b = S::bit(t);
    if (S::empty(untried & b)) continue;
    untried &= ~b;
    if (S::empty(unvisited & ~b)) {
      if (!S::empty(goals_ & b)) {
        path_[depth + 1] = t;
        if (keep_path(t)) return true;
      }
      continue;
    }
    if (dead_.is_dead(visited | b, b) ||
        !propagation_.child_frame(frame, frames_[depth + 1], unvisited & ~b, t) ||
        !connected_after_step_to(t, unvisited & ~b)) {
      continue;
    }
    path_[depth + 1] = t;
    if (extend(visited | b, t, depth + 1)) return true;
  }
  dead_.mark_dead(visited, S::bit(h));
  return false;
}

// The sequence as the extraction of the level search leaves it: the start, then the path
// from its last vertex backwards to the vertex after the start.
template <typename Set>
void DepthFirstSearch<Set>::store_sequence(int32_t start, CycleSequence& found) const {
  found.length = 1;
  found.vertex[1] = start;
  for (int32_t i = g_.n - 1; i >= 1; --i) found.vertex[++found.length] = kept_path_[i];
}

// A cycle through three or more vertices needs every vertex to have two neighbours and the
// graph to be connected, whichever goal closes it: when that fails, no goal is searched.
template <typename Set>
bool DepthFirstSearch<Set>::may_hold_a_cycle() const {
  for (int32_t v = 1; v <= g_.n; ++v) {
    if (S::at_most_one(g_.adjacent[v] & ~S::bit(v))) return false;
  }
  return connected(g_.full);
}

// The goals of one search in their order of preference: closing the cycle through slot
// 1, 2, then 3 of the start. The level-by-level search returns the lexicographically first
// move sequence to the most preferred goal it can reach; one depth-first search for all
// of them finds the same: a path found to a goal is the first to that goal, as every goal
// not yet found is still wanted, and from then on only the goals before it are.
template <typename Set>
void DepthFirstSearch<Set>::want_the_goals_of(const SearchGraph& graph, int32_t start) {
  goals_ = Set{};
  for (int32_t k = 1; k <= graph.degree[start] && k <= 3; ++k) {
    const int32_t w = graph.neighbours[start][k];
    if (!S::empty(goals_ & S::bit(w))) continue;  // a repeated slot adds no goal
    preferred_over_[w] = goals_;
    goals_ |= S::bit(w);
  }
}

// True when every move sequence read backwards is one as well, closing the cycle through
// the same edge: plain neighbours are mutual, every vertex has at most one pair partner
// and the start none. Then the two ends of a pair follow each other on every path (the
// first one reached must jump to the other), so a step between two vertices is a jump in
// one direction exactly when it is in the other. A path to a goal that begins with the
// step to the first goal g1 read backwards is a path to g1: the search need not try that
// step, as either a path to g1 exists, which never begins with it, or no such path does.
template <typename Set>
bool DepthFirstSearch<Set>::paths_reverse(int32_t start) const {
  if (!S::empty(g_.jump_mask[start])) return false;
  for (int32_t v = 1; v <= g_.n; ++v) {
    const Set partner = g_.jump_mask[v];
    if (!S::at_most_one(partner) || !S::empty(partner & S::bit(v))) return false;
    for (int32_t i = 0; i < g_.plain_count[v]; ++i) {
      if (S::empty(g_.plain_mask[g_.plain_list[v][i]] & S::bit(v))) return false;
    }
  }
  return true;
}

template <typename Set>
bool DepthFirstSearch<Set>::run(const SearchGraph& graph, int32_t start, CycleSequence& found) {
  ++counters.searches;
  prepare_moves(graph);
  if (g_.n >= 3 && !may_hold_a_cycle()) return false;
  want_the_goals_of(graph, start);
  barred_first_move_ = Set{};
  if (g_.n >= 3 && !S::empty(goals_) && paths_reverse(start)) {
    barred_first_move_ = S::bit(graph.neighbours[start][1]);
    ++counters.reversible_searches;
  }
  path_[0] = start;
  path_kept_ = false;
  dead_.limit_slots(dead_state_slots_max);
  dead_.forget();
  if (g_.n == 1) {
    if (!S::empty(goals_ & S::bit(start))) keep_path(start);
  } else if (connected(g_.full & ~S::bit(start)) &&
             propagation_.first_frame(frames_[0], S::bit(start), start)) {
    extend(S::bit(start), start, 0);
  }
  last_dead_state_slots = dead_.slots();
  if (path_kept_) store_sequence(start, found);
  return path_kept_;
}

// One search object per width, made when a graph first needs it: a program on small
// graphs never touches the tables of the wide ones.
template <typename Set>
DepthFirstSearch<Set>& search_of_width() {
  static DepthFirstSearch<Set> search;
  return search;
}

}  // namespace

bool find_dominating_path(const SearchGraph& graph, int32_t start, CycleSequence& found) {
  const int32_t n = graph.vertex_count;
  if (n <= 32) return search_of_width<uint32_t>().run(graph, start, found);
  if (n <= 64) return search_of_width<uint64_t>().run(graph, start, found);
  return search_of_width<VertexSet128>().run(graph, start, found);
}

bool find_dominating_path_with_sets_of(int32_t bits, const SearchGraph& graph, int32_t start,
                                       CycleSequence& found) {
  const int32_t n = graph.vertex_count;
  if (bits == 32 && n <= 32) return search_of_width<uint32_t>().run(graph, start, found);
  if (bits == 64 && n <= 64) return search_of_width<uint64_t>().run(graph, start, found);
  return search_of_width<VertexSet128>().run(graph, start, found);
}

const PathSearchCounters& path_search_counters() { return counters; }

void set_path_search_heartbeat(void (*beat)()) { heartbeat = beat; }

void limit_dead_state_slots(std::size_t slots) { dead_state_slots_max = slots; }

std::size_t last_dead_state_slot_count() { return last_dead_state_slots; }
