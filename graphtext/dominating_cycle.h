// Checks of a listed cycle cycle[1..length] against the input graph (V_POCET_VRCHOLOV,
// V_SUSEDIA, V_POCET_SUSEDOV). Every listed vertex must be a vertex of the graph
// (1..V_POCET_VRCHOLOV, at most 100): the callers make sure of that before they ask.
//
// The verifier cyclecheck applies the three checks as its record format defines them;
// the search programs ask for IS_DOMINATING_CYCLE, which is stricter, before they write
// a cycle, so that every cycle they write passes the verifier.
#pragma once

#include <cstdint>

// No vertex is listed twice.
bool CYCLE_VERTICES_DISTINCT(const int32_t* cycle, int32_t length);

// Each vertex lists the one after it among its neighbours, and the first vertex lists the
// last: the steps of the cycle as the rows of the earlier vertex show them.
bool CYCLE_STEPS_LISTED(const int32_t* cycle, int32_t length);

// Every edge the rows list (v and its listed neighbour w) has an end on the cycle.
bool CYCLE_DOMINATES(const int32_t* cycle, int32_t length);

// A dominating cycle as the searches require it: at least 3 vertices, none listed twice,
// each two consecutive vertices and the last and the first listed as neighbours in both
// their rows, and every edge with an end on it.
bool IS_DOMINATING_CYCLE(const int32_t* cycle, int32_t length);
