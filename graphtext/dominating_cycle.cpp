#include "dominating_cycle.h"

#include "graph_record.h"

namespace {

// True when w is among the neighbours listed for v.
bool LISTS(int32_t v, int32_t w) {
  for (int32_t k = 1; k <= V_POCET_SUSEDOV[v]; ++k) {
    if (V_SUSEDIA[v][k] == w) return true;
  }
  return false;
}

// The steps as the rows of the later vertex show them: each vertex lists the one before
// it, and the last lists the first.
bool CYCLE_STEPS_LISTED_BACKWARDS(const int32_t* cycle, int32_t length) {
  for (int32_t i = 1; i < length; ++i) {
    if (!LISTS(cycle[i + 1], cycle[i])) return false;
  }
  return LISTS(cycle[length], cycle[1]);
}

}  // namespace

bool CYCLE_VERTICES_DISTINCT(const int32_t* cycle, int32_t length) {
  bool seen[101] = {};
  for (int32_t i = 1; i <= length; ++i) {
    if (seen[cycle[i]]) return false;
    seen[cycle[i]] = true;
  }
  return true;
}

bool CYCLE_STEPS_LISTED(const int32_t* cycle, int32_t length) {
  for (int32_t i = 1; i < length; ++i) {
    if (!LISTS(cycle[i], cycle[i + 1])) return false;
  }
  return LISTS(cycle[1], cycle[length]);
}

bool CYCLE_DOMINATES(const int32_t* cycle, int32_t length) {
  bool V_KRUZNICI[101] = {};
  for (int32_t i = 1; i <= length; ++i) V_KRUZNICI[cycle[i]] = true;
  for (int32_t v = 1; v <= V_POCET_VRCHOLOV; ++v) {
    if (V_KRUZNICI[v]) continue;
    for (int32_t k = 1; k <= V_POCET_SUSEDOV[v]; ++k) {
      if (!V_KRUZNICI[V_SUSEDIA[v][k]]) return false;
    }
  }
  return true;
}

bool IS_DOMINATING_CYCLE(const int32_t* cycle, int32_t length) {
  return length >= 3 && CYCLE_VERTICES_DISTINCT(cycle, length) &&
         CYCLE_STEPS_LISTED(cycle, length) && CYCLE_STEPS_LISTED_BACKWARDS(cycle, length) &&
         CYCLE_DOMINATES(cycle, length);
}
