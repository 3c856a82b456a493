// The Graphviz drawing of a graph with its dominating cycle: the cycle as a circle, the
// chords inside it, the vertices off the cycle outside, and the two bipartizing matchings
// of a 2DBP result in two colours.
//
// Every vertex and every edge gets its place here, so that no edge passes through a
// vertex that is not its end:
// - the cycle is a circle, its edges arcs of it;
// - a chord leaves both ends towards the centre and bends inwards, so that it stays
//   inside the circle, away from the cycle vertices between its ends;
// - a vertex off the cycle (a fork centre) stands on a ring outside the circle, above the
//   middle one of its cycle neighbours: the edge to that neighbour drops straight to it,
//   the other two run along the ring and bend smoothly down to theirs, reaching them
//   square to the circle. Fork centres whose stretches of ring would overlap get rings of
//   their own.
// A graph without a cycle is drawn plainly: its vertices on a circle in the order of a
// depth-first walk, the steps of the walk as arcs of the circle, the other edges as
// chords.
// Sizes are chosen for print: the labels keep at least 7 pt in a picture scaled to 8 cm,
// the caption is broken into lines no wider than the drawing, and every control point of
// every curve lies close to the curve, so that the bounding box Graphviz takes from them
// is tight.
// The DOT text carries the positions in points and the edges as Bezier splines; it is
// rendered with `neato -n2`, which keeps both.
#pragma once

#include <cstdint>
#include <string>

#include "graph6.h"
#include "pair_blocks.h"

namespace draw {

struct Picture {
  int32_t number = 0;  // the graph number, for the caption
  int64_t record = 0;  // > 0: the record's position, named in the caption
  const graph6::Graph* graph = nullptr;
  int32_t cycle_length = 0;  // cycle[1..cycle_length], in cyclic order; 0: none
  const int32_t* cycle = nullptr;
  const tools::PairBlock* pairs = nullptr;  // nullptr: no 2DBP result given
  double size_inches = 0;                   // > 0: the picture is scaled to fit a square this wide
  bool title = true;                        // the caption above the drawing
};

// The DOT text of the picture, lines ended by LF.
std::string dot_text(const Picture& picture);

}  // namespace draw
