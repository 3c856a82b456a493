#include "pair_records.h"

#include "graph_record.h"

using graphtext::fail;
using graphtext::INVALID_NUMERIC_FORMAT;
using graphtext::Operation;
using graphtext::TextReader;

void READ_CYCLE_RECORD(TextReader& file, int32_t& ZNACKA, TGRAF& G) {
  graphtext::InputGraph read;
  READ_CYCLE_RECORD(file, ZNACKA, G, read);
}

void READ_CYCLE_RECORD(TextReader& file, int32_t& ZNACKA, TGRAF& G, graphtext::InputGraph& graph) {
  // Read as every reader of the record reads it (the verifier, the selector, the tools):
  // the same record, the same refusals, and a cycle line that lists exactly its length.
  int32_t cycle[graphtext::MAX_CYCLE_LENGTH + 1];
  const int32_t L = graphtext::read_dominating_cycle_record(file, graph, cycle);
  ZNACKA = graph.number;
  if (L > MAX_DLZKA_DOM) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", record %d (graph %d): cycle length %d is outside 0..%d", file.name(),
         file.record_number(), ZNACKA, L, MAX_DLZKA_DOM);
  }
  const auto n = static_cast<int16_t>(graph.vertex_count);
  G.POCET_VRCHOLOV = n;
  for (int16_t v = 1; v <= n; ++v) {
    G.POCET_SUSEDOV[v] = 3;
    for (int16_t k = 1; k <= 3; ++k) G.SUSEDIA[v][k] = static_cast<int16_t>(graph.neighbours[v][k]);
  }
  // A cycle vertex indexes the tables, so it must name a vertex 1..n.
  G.DLZKA_DOM = static_cast<int16_t>(L);
  for (int16_t i = 1; i <= G.DLZKA_DOM; ++i) {
    if (cycle[i] < 1 || cycle[i] > n) {
      fail(INVALID_NUMERIC_FORMAT, Operation::Record,
           "\"%s\", record %d (graph %d): cycle vertex %d is %d, outside 1..%d", file.name(),
           file.record_number(), ZNACKA, i, cycle[i], n);
    }
    G.DOMINUJUCA[i] = static_cast<int16_t>(cycle[i]);
  }
}

void REQUIRE_DOMINATING_CYCLE(const TextReader& file, int32_t ZNACKA, const TGRAF& G) {
  auto refuse = [&](const char* why, int32_t v) {
    fail(INVALID_NUMERIC_FORMAT, Operation::Record,
         "\"%s\", record %d (graph %d): the cycle is not a dominating cycle of the graph: %s %d",
         file.name(), file.record_number(), ZNACKA, why, v);
  };
  const int16_t L = G.DLZKA_DOM;
  if (L < 3) refuse("a cycle needs at least 3 vertices, this one has", L);
  bool on_cycle[MAX_VRCHOLOV + 1] = {};
  for (int16_t i = 1; i <= L; ++i) {
    if (on_cycle[G.DOMINUJUCA[i]]) refuse("it passes twice through vertex", G.DOMINUJUCA[i]);
    on_cycle[G.DOMINUJUCA[i]] = true;
  }
  for (int16_t i = 1; i <= L; ++i) {
    const int16_t v = G.DOMINUJUCA[i];
    const int16_t before = G.DOMINUJUCA[i == 1 ? L : i - 1];
    const int16_t after = G.DOMINUJUCA[i == L ? 1 : i + 1];
    int before_slots = 0;
    int after_slots = 0;
    for (int16_t k = 1; k <= G.POCET_SUSEDOV[v]; ++k) {
      before_slots += G.SUSEDIA[v][k] == before;
      after_slots += G.SUSEDIA[v][k] == after;
    }
    if (before_slots != 1 || after_slots != 1 || G.POCET_SUSEDOV[v] != 3) {
      refuse("the cycle neighbours are not two distinct neighbours of vertex", v);
    }
  }
  for (int16_t v = 1; v <= G.POCET_VRCHOLOV; ++v) {
    if (on_cycle[v]) continue;
    for (int16_t k = 1; k <= G.POCET_SUSEDOV[v]; ++k) {
      if (!on_cycle[G.SUSEDIA[v][k]]) refuse("an edge has no end on it at vertex", v);
    }
  }
}
