// Helpers of the 2DBP tests: records from text, and matchings as readable text.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "pair_records.h"
#include "search.h"

namespace pairtest {

struct Record {
  int32_t number;
  CycleGraph graph;
};

// Every record of a dominating-cycle text, read with read_cycle_record.
std::vector<Record> read_records(const std::string& bytes);

// "a-b c-d ..." in the matching's own order and orientation.
std::string edges(const Matching& M);
// "none" or "M1: ... / M2: ...".
std::string outcome(const PairResult& v);

// A graph given as adjacency lists (vertex v's list is lists[v-1]) with a cycle.
CycleGraph graph(const std::vector<std::vector<int16_t>>& lists, const std::vector<int16_t>& cycle);

// find_pair with tables shared by every search of the test program.
PairResult search(const CycleGraph& G);

// A random simple cubic graph built around a dominating cycle: a cycle of
// 2 * chords + 3 * forks vertices whose positions are dealt at random into chords (never
// between neighbours on the cycle) and triples joined to a vertex off the cycle; then
// relabelled at random with shuffled slots. It leaves chords + forks items.
CycleGraph random_cycle_graph(std::mt19937& rng, int chords, int forks);

// Checks a reported pair on its own, with the literal operations: both matchings hold
// only edges of G, no vertex twice, no common edge, and G minus either, suppressed, is
// bipartite.
void expect_valid_pair(const CycleGraph& G, const PairResult& pair, const std::string& what);

}  // namespace pairtest
