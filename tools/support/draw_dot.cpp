#include "draw_dot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace draw {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double POINTS_PER_INCH = 72.0;
// Room per cycle vertex along the circle and the smallest radius, in inches.
constexpr double SPACING = 0.6;
constexpr double MIN_RADIUS = 1.5;
// The rings of the vertices off the cycle: the first this far outside the circle, each
// further one as far again.
constexpr double RING_GAP = 0.6;
// A chord's two inner control points lie at this fraction of the radius, on the rays
// through its ends: it leaves both ends towards the centre, and a chord through the
// centre stays straight.
constexpr double CHORD_PULL = 0.5;
// An edge along a ring turns down to its end this part of a step before it.
constexpr double CORNER = 0.45;
// The longest arc one Bezier segment stands for (radians).
constexpr double MAX_ARC = PI / 2;

constexpr int32_t MAX_SPLINE_POINTS = 64;

enum class EdgeRole { Cycle, Chord, Fork };

struct Point {
  double x = 0;
  double y = 0;
};

// The control points of a piecewise cubic Bezier curve, 3k + 1 of them, in inches.
struct Spline {
  int32_t count = 0;
  Point point[MAX_SPLINE_POINTS];
};

struct Layout {
  double radius = 0;
  int32_t length = 0;
  Point at[graph6::MAX_VERTICES + 1];
  int32_t position[graph6::MAX_VERTICES + 1];  // place on the cycle 1..L, 0 when off it
  // A vertex off the cycle: its ring (1, 2, ...), the place along the circle it stands
  // above, and the stretch of its ring its edges run along (start and length, in steps
  // of the cycle; the start is taken modulo L).
  int32_t ring[graph6::MAX_VERTICES + 1];
  double place[graph6::MAX_VERTICES + 1];
  double span_start[graph6::MAX_VERTICES + 1];
  double span_length[graph6::MAX_VERTICES + 1];
  int32_t off_cycle = 0;
};

std::string format(const char* text, auto... values) {
  char out[512];
  std::snprintf(out, sizeof out, text, values...);
  return out;
}

// The direction of the place t along the cycle: place 1 at the top, clockwise.
double angle_at(const Layout& layout, double t) { return PI / 2 - 2 * PI * (t - 1) / layout.length; }

Point polar(const Layout& layout, double r, double t) {
  const double a = angle_at(layout, t);
  return {r * std::cos(a), r * std::sin(a)};
}

double ring_radius(const Layout& layout, int32_t ring) { return layout.radius + RING_GAP * ring; }

// ------------------------------------------------------------------ vertices off the cycle

// The stretch of the circle covered by v's cycle neighbours: the circle minus the largest
// gap between them. v stands above the middle one.
void place_off_cycle_vertex(const graph6::Graph& graph, Layout& layout, int32_t v) {
  int32_t at[3];
  int32_t count = 0;
  for (int32_t w = 1; w <= graph.n && count < 3; ++w) {
    if (graph.adjacent[v][w] && layout.position[w] != 0) at[count++] = layout.position[w];
  }
  if (count == 0) {  // only when the cycle is not dominating
    layout.place[v] = layout.span_start[v] = 1;
    layout.span_length[v] = 0;
    return;
  }
  for (int32_t i = 1; i < count; ++i) {
    for (int32_t j = i; j > 0 && at[j - 1] > at[j]; --j) std::swap(at[j - 1], at[j]);
  }
  int32_t widest = count - 1;  // the gap after at[widest], wrapping round
  int32_t widest_gap = layout.length - at[count - 1] + at[0];
  for (int32_t i = 0; i + 1 < count; ++i) {
    if (at[i + 1] - at[i] > widest_gap) {
      widest_gap = at[i + 1] - at[i];
      widest = i;
    }
  }
  const int32_t first = at[(widest + 1) % count];
  const int32_t middle = at[(widest + 1 + (count - 1) / 2) % count];
  const int32_t last = at[widest];
  layout.span_start[v] = first;
  layout.span_length[v] = (last - first + layout.length) % layout.length;
  layout.place[v] = first + (middle - first + layout.length) % layout.length;
}

// True when the ring stretches of u and v share a place.
bool spans_meet(const Layout& layout, int32_t u, int32_t v) {
  const double L = layout.length;
  const double from_u = std::fmod(layout.span_start[v] - layout.span_start[u] + L, L);
  const double from_v = std::fmod(layout.span_start[u] - layout.span_start[v] + L, L);
  return from_u <= layout.span_length[u] || from_v <= layout.span_length[v];
}

// The innermost ring on which v's stretch meets no stretch of a vertex placed before it.
int32_t free_ring(const Layout& layout, int32_t v) {
  for (int32_t ring = 1;; ++ring) {
    bool taken = false;
    for (int32_t u = 1; u < v && !taken; ++u) {
      taken = layout.position[u] == 0 && layout.ring[u] == ring && spans_meet(layout, u, v);
    }
    if (!taken) return ring;
  }
}

Layout lay_out(const Picture& picture) {
  Layout layout{};
  const graph6::Graph& graph = *picture.graph;
  layout.length = picture.cycle_length;
  layout.radius = std::fmax(MIN_RADIUS, layout.length * SPACING / (2 * PI));
  for (int32_t i = 1; i <= layout.length; ++i) {
    const int32_t v = picture.cycle[i];
    layout.position[v] = i;
    layout.at[v] = polar(layout, layout.radius, i);
  }
  for (int32_t v = 1; v <= graph.n; ++v) {
    if (layout.position[v] != 0) continue;
    ++layout.off_cycle;
    place_off_cycle_vertex(graph, layout, v);
    layout.ring[v] = free_ring(layout, v);
    layout.at[v] = polar(layout, ring_radius(layout, layout.ring[v]), layout.place[v]);
  }
  return layout;
}

// ------------------------------------------------------------------------------ splines

void add_point(Spline& spline, Point p) {
  if (spline.count < MAX_SPLINE_POINTS) spline.point[spline.count++] = p;
}

// Appends a cubic segment from the spline's last point (or `from`, starting it).
void add_segment(Spline& spline, Point from, Point c1, Point c2, Point to) {
  if (spline.count == 0) add_point(spline, from);
  add_point(spline, c1);
  add_point(spline, c2);
  add_point(spline, to);
}

void add_line(Spline& spline, Point from, Point to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  add_segment(spline, from, {from.x + dx / 3, from.y + dy / 3}, {from.x + 2 * dx / 3, from.y + 2 * dy / 3}, to);
}

// The arc of radius r from place `from` to place `to` along the cycle, in pieces of at
// most MAX_ARC, each a cubic segment with the usual handle length 4/3 tan(angle / 4).
void add_arc(Spline& spline, const Layout& layout, double r, double from, double to) {
  const double a0 = angle_at(layout, from);
  const double a1 = angle_at(layout, to);
  const int32_t pieces = static_cast<int32_t>(std::ceil(std::fabs(a1 - a0) / MAX_ARC - 1e-9));
  if (pieces == 0) return;
  const double step = (a1 - a0) / pieces;
  const double handle = 4.0 / 3.0 * std::tan(step / 4) * r;
  for (int32_t k = 0; k < pieces; ++k) {
    const double a = a0 + k * step;
    const double b = a + step;
    const Point p{r * std::cos(a), r * std::sin(a)};
    const Point q{r * std::cos(b), r * std::sin(b)};
    add_segment(spline, p, {p.x - handle * std::sin(a), p.y + handle * std::cos(a)},
                {q.x + handle * std::sin(b), q.y - handle * std::cos(b)}, q);
  }
}

// A rounded turn from `from` to `to` round the corner point `corner`.
void add_turn(Spline& spline, Point from, Point corner, Point to) {
  constexpr double PULL = 0.55;
  add_segment(spline, from, {from.x + PULL * (corner.x - from.x), from.y + PULL * (corner.y - from.y)},
              {to.x + PULL * (corner.x - to.x), to.y + PULL * (corner.y - to.y)}, to);
}

Spline cycle_edge(const Layout& layout, int32_t i) {
  Spline spline;
  add_arc(spline, layout, layout.radius, i, i + 1);
  return spline;
}

Spline chord(const Layout& layout, int32_t v, int32_t w) {
  const Point p = layout.at[v];
  const Point q = layout.at[w];
  Spline spline;
  add_segment(spline, p, {CHORD_PULL * p.x, CHORD_PULL * p.y}, {CHORD_PULL * q.x, CHORD_PULL * q.y}, q);
  return spline;
}

// From the vertex v off the cycle to its cycle neighbour w: straight down when w is the
// one v stands above, otherwise along v's ring and down to w.
Spline fork_edge(const Layout& layout, int32_t v, int32_t w) {
  Spline spline;
  const double L = layout.length;
  const double target = layout.span_start[v] + std::fmod(layout.position[w] - layout.span_start[v] + L, L);
  const double r = ring_radius(layout, layout.ring[v]);
  if (std::fabs(target - layout.place[v]) < 0.5) {
    add_line(spline, layout.at[v], layout.at[w]);
    return spline;
  }
  const double turn = target + (target > layout.place[v] ? -CORNER : CORNER);
  add_arc(spline, layout, r, layout.place[v], turn);
  add_turn(spline, polar(layout, r, turn), polar(layout, r, target), layout.at[w]);
  return spline;
}

// ------------------------------------------------------------------------------ the text

// The attributes of one edge: the matchings' colours over the role's plain look.
std::string edge_style(const Picture& picture, EdgeRole role, int32_t v, int32_t w) {
  if (picture.pairs != nullptr && tools::ON_MATCHING(picture.pairs->first, v, w)) {
    return "color=\"#d62728\", penwidth=3";
  }
  if (picture.pairs != nullptr && tools::ON_MATCHING(picture.pairs->second, v, w)) {
    return "color=\"#1f77b4\", penwidth=3, style=dashed";
  }
  // Chords and the edges of the vertices off the cycle look alike; the layout tells them apart.
  return role == EdgeRole::Cycle ? "color=black, penwidth=2.5" : "color=\"#7f7f7f\"";
}

std::string caption(const Picture& picture, const Layout& layout) {
  std::string text = format("graph %d: dominating cycle of length %d, %d %s off the cycle",
                            picture.number, picture.cycle_length, layout.off_cycle,
                            layout.off_cycle == 1 ? "vertex" : "vertices");
  if (picture.pairs == nullptr) return text;
  switch (picture.pairs->outcome) {
    case tools::PairOutcome::Found:
      text += format("\\nred: first bipartizing matching (%d edges); blue, dashed: second (%d edges)",
                     picture.pairs->first.edges, picture.pairs->second.edges);
      break;
    case tools::PairOutcome::NoPair: text += "\\nno pair of disjoint bipartizing matchings was found"; break;
    case tools::PairOutcome::NoCycle: text += "\\nthe 2DBP result has no cycle for this graph"; break;
  }
  return text;
}

std::string points_text(Point p) {
  return format("%.2f,%.2f", p.x * POINTS_PER_INCH, p.y * POINTS_PER_INCH);
}

// One edge line; the spline runs from v to w.
void add_edge(std::string& dot, const Picture& picture, EdgeRole role, int32_t v, int32_t w,
              const Spline& spline) {
  std::string pos;
  for (int32_t k = 0; k < spline.count; ++k) {
    if (k > 0) pos += ' ';
    pos += points_text(spline.point[k]);
  }
  dot += format("  %d -- %d [%s, pos=\"%s\"];\n", v, w, edge_style(picture, role, v, w).c_str(), pos.c_str());
}

void add_node(std::string& dot, const Layout& layout, int32_t v) {
  dot += format("  %d [pos=\"%s\"%s];\n", v, points_text(layout.at[v]).c_str(),
                layout.position[v] == 0 ? ", fillcolor=\"#d9d9d9\"" : "");
}

}  // namespace

std::string dot_text(const Picture& picture) {
  const graph6::Graph& graph = *picture.graph;
  const Layout layout = lay_out(picture);
  std::string dot = format("graph \"graph %d\" {\n", picture.number);
  dot += format("  label=\"%s\";\n", caption(picture, layout).c_str());
  dot += "  labelloc=t;\n  fontname=\"Helvetica\";\n  splines=true;\n  outputorder=edgesfirst;\n";
  if (picture.size_inches > 0) {
    dot += format("  size=\"%.3f,%.3f!\";\n", picture.size_inches, picture.size_inches);
  }
  dot += format("  node [shape=circle, width=%.2f, fixedsize=true, fontsize=11, fontname=\"Helvetica\", "
                "style=filled, fillcolor=white];\n",
                2 * NODE_RADIUS);

  for (int32_t i = 1; i <= picture.cycle_length; ++i) add_node(dot, layout, picture.cycle[i]);
  for (int32_t v = 1; v <= graph.n; ++v) {
    if (layout.position[v] == 0) add_node(dot, layout, v);
  }

  // The cycle first, in its order; then the chords and the edges of the vertices off it.
  for (int32_t i = 1; i <= picture.cycle_length; ++i) {
    const int32_t next = i == picture.cycle_length ? 1 : i + 1;
    add_edge(dot, picture, EdgeRole::Cycle, picture.cycle[i], picture.cycle[next], cycle_edge(layout, i));
  }
  for (int32_t v = 1; v <= graph.n; ++v) {
    for (int32_t w = v + 1; w <= graph.n; ++w) {
      if (!graph.adjacent[v][w]) continue;
      const int32_t pv = layout.position[v];
      const int32_t pw = layout.position[w];
      if (pv != 0 && pw != 0) {
        const int32_t gap = std::abs(pv - pw);
        if (gap == 1 || gap == picture.cycle_length - 1) continue;  // a cycle edge
        add_edge(dot, picture, EdgeRole::Chord, v, w, chord(layout, v, w));
      } else if (pv == 0 && pw == 0) {  // only when the cycle is not dominating
        Spline spline;
        add_line(spline, layout.at[v], layout.at[w]);
        add_edge(dot, picture, EdgeRole::Fork, v, w, spline);
      } else if (pv == 0) {
        add_edge(dot, picture, EdgeRole::Fork, v, w, fork_edge(layout, v, w));
      } else {
        add_edge(dot, picture, EdgeRole::Fork, w, v, fork_edge(layout, w, v));
      }
    }
  }
  dot += "}\n";
  return dot;
}

}  // namespace draw
