#include "draw_dot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace draw {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double POINTS_PER_INCH = 72.0;
// A vertex's circle (inches) and the font of its number and of the caption (points): a
// snark of up to 36 vertices scaled to 8 cm keeps its labels at 7 pt or more.
constexpr double NODE_RADIUS = 0.19;
constexpr double LABEL_FONT = 18;
constexpr double CAPTION_FONT = 18;
// The width of an average character of the caption, in ems, for breaking its lines.
constexpr double CHARACTER_WIDTH = 0.55;
// Room round the drawing (inches).
constexpr double PAD = 0.04;
// Room per cycle vertex along the circle and the smallest radius, in inches.
constexpr double SPACING = 0.5;
constexpr double MIN_RADIUS = 1.2;
// The rings of the vertices off the cycle: the first this far outside the circle, each
// further one as far again.
constexpr double RING_GAP = 0.5;
// A chord's two inner control points lie at this fraction of the radius, on the rays
// through its ends: it leaves both ends towards the centre, and a chord through the
// centre stays straight.
constexpr double CHORD_PULL = 0.5;
// An edge along a ring starts down to its end this many steps of the cycle before it,
// and reaches it still moving along the circle at this share of its pace on the ring:
// neither square to the circle (a hook) nor along it.
constexpr double DESCENT = 1.0;
constexpr double ARRIVAL_PACE = 0.35;
// The longest arc one Bezier segment stands for (radians): its control points then lie
// within 1% of the radius outside the arc, and the bounding box stays tight.
constexpr double MAX_ARC = PI / 8;
// Bezier segments of the descent of an edge from its ring.
constexpr int32_t DESCENT_PIECES = 4;

constexpr int32_t MAX_SPLINE_POINTS = 64;

enum class EdgeRole { Cycle, Chord, Fork, Plain };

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
  bool plain = false;  // no cycle: the vertices in the order of a walk
  double radius = 0;
  int32_t length = 0;
  int32_t order[graph6::MAX_VERTICES + 1];  // the cycle, or the walk: order[1..length]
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
double angle_at(const Layout& layout, double t) {
  return PI / 2 - 2 * PI * (t - 1) / layout.length;
}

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

// The vertices in the order a depth-first walk from vertex 1 first reaches them, taking
// the lowest unreached neighbour first; a graph in several pieces is walked piece by
// piece. Consecutive vertices are adjacent wherever the walk went on without turning back.
void walk_order(const graph6::Graph& graph, Layout& layout) {
  bool reached[graph6::MAX_VERTICES + 1] = {};
  int32_t stack[graph6::MAX_VERTICES + 1];
  int32_t count = 0;
  for (int32_t root = 1; root <= graph.n; ++root) {
    if (reached[root]) continue;
    int32_t depth = 0;
    stack[depth++] = root;
    reached[root] = true;
    layout.order[++count] = root;
    while (depth > 0) {
      const int32_t v = stack[depth - 1];
      int32_t next = 0;
      for (int32_t w = 1; w <= graph.n && next == 0; ++w) {
        if (graph.adjacent[v][w] && !reached[w]) next = w;
      }
      if (next == 0) {
        --depth;
        continue;
      }
      reached[next] = true;
      layout.order[++count] = next;
      stack[depth++] = next;
    }
  }
  layout.length = count;
}

Layout lay_out(const Picture& picture) {
  Layout layout{};
  const graph6::Graph& graph = *picture.graph;
  layout.plain = picture.cycle_length == 0;
  if (layout.plain) {
    walk_order(graph, layout);
  } else {
    layout.length = picture.cycle_length;
    for (int32_t i = 1; i <= layout.length; ++i) layout.order[i] = picture.cycle[i];
  }
  layout.radius = std::fmax(MIN_RADIUS, layout.length * SPACING / (2 * PI));
  for (int32_t i = 1; i <= layout.length; ++i) {
    const int32_t v = layout.order[i];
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
  add_segment(spline, from, {from.x + dx / 3, from.y + dy / 3},
              {from.x + 2 * dx / 3, from.y + 2 * dy / 3}, to);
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

// A point of a smooth path and the path's derivative there.
struct PathPoint {
  Point at;
  Point velocity;
};

// Appends the path from s = a to s = b as one cubic segment whose ends and tangents are
// those of the path, so that segments appended one after another join smoothly.
template <typename Path>
void add_piece(Spline& spline, const Path& path, double a, double b) {
  const PathPoint p = path(a);
  const PathPoint q = path(b);
  const double third = (b - a) / 3;
  add_segment(spline, p.at, {p.at.x + third * p.velocity.x, p.at.y + third * p.velocity.y},
              {q.at.x - third * q.velocity.x, q.at.y - third * q.velocity.y}, q.at);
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
  add_segment(spline, p, {CHORD_PULL * p.x, CHORD_PULL * p.y}, {CHORD_PULL * q.x, CHORD_PULL * q.y},
              q);
  return spline;
}

// From the vertex v off the cycle to its cycle neighbour w: straight down when w is the
// one v stands above; otherwise along v's ring and, over the last DESCENT steps, down to
// w, turning smoothly so that it reaches w steeply. In polar terms: the place along the
// cycle runs at a steady pace and then slows down as it comes to w's, while the
// radius stays on the ring and then falls to the circle's, ever faster.
Spline fork_edge(const Layout& layout, int32_t v, int32_t w) {
  Spline spline;
  const double L = layout.length;
  const double from = layout.place[v];
  const double target =
      layout.span_start[v] + std::fmod(layout.position[w] - layout.span_start[v] + L, L);
  if (std::fabs(target - from) < 0.5) {
    add_line(spline, layout.at[v], layout.at[w]);
    return spline;
  }
  const double ring = ring_radius(layout, layout.ring[v]);
  const double drop = ring - layout.radius;
  const double span = target - from;  // in steps of the cycle, signed
  const double descent = std::fmin(1.0, DESCENT / std::fabs(span));  // its share of the path
  const double level = 1 - descent;
  const double turn_rate = -2 * PI / L;  // radians per step
  const auto path = [&](double s) {
    double t = from + span * s;
    double t_rate = span;
    double r = ring;
    double r_rate = 0;
    if (s > level) {
      // g(u) = u + k u^2 - k u^3 with k = 1 - ARRIVAL_PACE keeps the pace at the start
      // (g'(0) = 1) and slows it to ARRIVAL_PACE at the end; the radius falls as u^2,
      // from rest.
      const double u = (s - level) / descent;
      constexpr double k = 1 - ARRIVAL_PACE;
      t = from + span * level + span * descent * (u + k * u * u - k * u * u * u);
      t_rate = span * (1 + 2 * k * u - 3 * k * u * u);
      r = ring - drop * u * u;
      r_rate = -2 * drop * u / descent;
    }
    const double a = angle_at(layout, t);
    const double a_rate = turn_rate * t_rate;
    return PathPoint{{r * std::cos(a), r * std::sin(a)},
                     {r_rate * std::cos(a) - r * a_rate * std::sin(a),
                      r_rate * std::sin(a) + r * a_rate * std::cos(a)}};
  };
  const int32_t level_pieces =
      level > 0
          ? static_cast<int32_t>(std::ceil(std::fabs(span * level * turn_rate) / MAX_ARC - 1e-9))
          : 0;
  for (int32_t k = 0; k < level_pieces; ++k)
    add_piece(spline, path, level * k / level_pieces, level * (k + 1) / level_pieces);
  for (int32_t k = 0; k < DESCENT_PIECES; ++k) {
    add_piece(spline, path, level + descent * k / DESCENT_PIECES,
              level + descent * (k + 1) / DESCENT_PIECES);
  }
  return spline;
}

// ------------------------------------------------------------------------------ the text

// The attributes of one edge: the matchings' colours over the role's plain look.
std::string edge_style(const Picture& picture, EdgeRole role, int32_t v, int32_t w) {
  if (picture.pairs != nullptr && tools::on_matching(picture.pairs->first, v, w)) {
    return "color=\"#d62728\", penwidth=3";
  }
  if (picture.pairs != nullptr && tools::on_matching(picture.pairs->second, v, w)) {
    return "color=\"#1f77b4\", penwidth=3, style=dashed";
  }
  // Chords and the edges of the vertices off the cycle look alike; the layout tells them apart.
  switch (role) {
    case EdgeRole::Cycle:
      return "color=black, penwidth=2.5";
    case EdgeRole::Plain:
      return "color=\"#404040\", penwidth=1.5";
    default:
      return "color=\"#7f7f7f\", penwidth=1.2";
  }
}

// The caption's statements, each a line of its own, as phrases that a line break may
// part but never cuts.
using Phrases = std::vector<std::string>;
std::vector<Phrases> caption_lines(const Picture& picture, const Layout& layout) {
  std::string head = picture.record > 0
                         ? format("record %lld (graph %d):", static_cast<long long>(picture.record),
                                  picture.number)
                         : format("graph %d:", picture.number);
  if (layout.plain) return {{head, "no dominating cycle found"}};
  std::vector<Phrases> lines = {{head + " dominating cycle",
                                 format("of length %d,", picture.cycle_length),
                                 format("%d %s off the cycle", layout.off_cycle,
                                        layout.off_cycle == 1 ? "vertex" : "vertices")}};
  if (picture.pairs == nullptr) return lines;
  switch (picture.pairs->outcome) {
    case tools::PairOutcome::Found:
      lines.push_back(
          {format("red: first bipartizing matching (%d edges);", picture.pairs->first.edges),
           format("blue, dashed: second (%d edges)", picture.pairs->second.edges)});
      break;
    case tools::PairOutcome::NoPair:
      lines.push_back({"no pair of disjoint bipartizing matchings was found"});
      break;
    case tools::PairOutcome::NoCycle:
      lines.push_back({"the 2DBP result has no cycle for this graph"});
      break;
  }
  return lines;
}

// The caption in lines no wider than the drawing (`width` inches), as a DOT label ("\\n" between
// lines).
std::string caption(const Picture& picture, const Layout& layout, double width) {
  const std::size_t per_line =
      static_cast<std::size_t>(width * POINTS_PER_INCH / (CAPTION_FONT * CHARACTER_WIDTH));
  std::string text;
  for (const Phrases& phrases : caption_lines(picture, layout)) {
    std::string line;
    for (const std::string& phrase : phrases) {
      if (!line.empty() && line.size() + 1 + phrase.size() > per_line) {
        text += (text.empty() ? "" : "\\n") + line;
        line.clear();
      }
      line += (line.empty() ? "" : " ") + phrase;
    }
    text += (text.empty() ? "" : "\\n") + line;
  }
  return text;
}

std::string points_text(Point p) {
  return format("%.2f,%.2f", p.x * POINTS_PER_INCH, p.y * POINTS_PER_INCH);
}

// The DOT lines of the vertices and edges, and how far they reach left and right: the
// bounding box that Graphviz takes from the vertices' circles and the control points.
struct Body {
  std::string lines;
  double left = 0;
  double right = 0;

  void reach(double x) {
    left = std::fmin(left, x);
    right = std::fmax(right, x);
  }
};

// One edge line; the spline runs from v to w.
void add_edge(Body& body, const Picture& picture, EdgeRole role, int32_t v, int32_t w,
              const Spline& spline) {
  std::string pos;
  for (int32_t k = 0; k < spline.count; ++k) {
    if (k > 0) pos += ' ';
    pos += points_text(spline.point[k]);
    body.reach(spline.point[k].x);
  }
  // Too long for format()'s buffer.
  body.lines += "  " + std::to_string(v) + " -- " + std::to_string(w) + " [" +
                edge_style(picture, role, v, w) + ", pos=\"" + pos + "\"];\n";
}

void add_node(Body& body, const Layout& layout, int32_t v) {
  body.lines += format("  %d [pos=\"%s\"%s];\n", v, points_text(layout.at[v]).c_str(),
                       layout.position[v] == 0 ? ", fillcolor=\"#d9d9d9\"" : "");
  body.reach(layout.at[v].x - NODE_RADIUS);
  body.reach(layout.at[v].x + NODE_RADIUS);
}

Body body_of(const Picture& picture, const Layout& layout) {
  const graph6::Graph& graph = *picture.graph;
  Body body;
  for (int32_t i = 1; i <= layout.length; ++i) add_node(body, layout, layout.order[i]);
  for (int32_t v = 1; v <= graph.n; ++v) {
    if (layout.position[v] == 0) add_node(body, layout, v);
  }

  // The circle first, in its order (in a plain drawing only the steps between adjacent
  // vertices); then the chords and the edges of the vertices off it.
  const EdgeRole circle_role = layout.plain ? EdgeRole::Plain : EdgeRole::Cycle;
  for (int32_t i = 1; i <= layout.length; ++i) {
    const int32_t v = layout.order[i];
    const int32_t next = layout.order[i == layout.length ? 1 : i + 1];
    if (graph.adjacent[v][next])
      add_edge(body, picture, circle_role, v, next, cycle_edge(layout, i));
  }
  for (int32_t v = 1; v <= graph.n; ++v) {
    for (int32_t w = v + 1; w <= graph.n; ++w) {
      if (!graph.adjacent[v][w]) continue;
      const int32_t pv = layout.position[v];
      const int32_t pw = layout.position[w];
      if (pv != 0 && pw != 0) {
        const int32_t gap = std::abs(pv - pw);
        if (gap == 1 || gap == layout.length - 1) continue;  // drawn on the circle
        add_edge(body, picture, layout.plain ? EdgeRole::Plain : EdgeRole::Chord, v, w,
                 chord(layout, v, w));
      } else if (pv == 0 && pw == 0) {  // only when the cycle is not dominating
        Spline spline;
        add_line(spline, layout.at[v], layout.at[w]);
        add_edge(body, picture, EdgeRole::Fork, v, w, spline);
      } else if (pv == 0) {
        add_edge(body, picture, EdgeRole::Fork, v, w, fork_edge(layout, v, w));
      } else {
        add_edge(body, picture, EdgeRole::Fork, w, v, fork_edge(layout, w, v));
      }
    }
  }
  return body;
}

}  // namespace

std::string dot_text(const Picture& picture) {
  const Layout layout = lay_out(picture);
  const Body body = body_of(picture, layout);
  std::string dot = format("graph \"graph %d\" {\n", picture.number);
  if (picture.title)
    dot += format("  label=\"%s\";\n", caption(picture, layout, body.right - body.left).c_str());
  // No page margin besides the pad: the picture is the drawing.
  dot += format(
      "  labelloc=t;\n  fontname=\"Helvetica\";\n  fontsize=%g;\n  margin=0;\n  pad=%g;\n  "
      "splines=true;\n"
      "  outputorder=edgesfirst;\n",
      CAPTION_FONT, PAD);
  if (picture.size_inches > 0) {
    dot += format("  size=\"%.3f,%.3f!\";\n", picture.size_inches, picture.size_inches);
  }
  dot += format(
      "  node [shape=circle, width=%.2f, fixedsize=true, fontsize=%g, fontname=\"Helvetica\", "
      "style=filled, fillcolor=white];\n",
      2 * NODE_RADIUS, LABEL_FONT);
  dot += body.lines;
  dot += "}\n";
  return dot;
}

}  // namespace draw
