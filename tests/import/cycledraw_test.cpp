// cycledraw: the layout and colours of the DOT text, the rendered layout of every graph of
// the samples (no edge through a vertex that is not its end), the picture formats, and
// the files it must refuse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e.h"
#include "tool_run.h"

using e2e::test_data;
using import_test::run_tool;

namespace {

using Edge = std::pair<int, int>;  // lower end first

Edge edge(int a, int b) { return a < b ? Edge{a, b} : Edge{b, a}; }

// What a DOT text of cycledraw shows: node positions (in points), and the edges by
// attribute text.
struct Dot {
  std::map<int, std::pair<double, double>> position;
  std::set<int> grey;                 // vertices drawn off the cycle
  std::map<Edge, std::string> edges;  // edge -> its attributes
  int edge_lines = 0;

  std::set<Edge> edges_with(const std::string& attribute) const {
    std::set<Edge> found;
    for (const auto& [e, attributes] : edges) {
      if (attributes.find(attribute) != std::string::npos) found.insert(e);
    }
    return found;
  }
  double radius(int v) const { return std::hypot(position.at(v).first, position.at(v).second); }
};

Dot parse_dot(const std::string& text) {
  Dot dot;
  for (const std::string& l : import_test::lines_of(text)) {
    int v = 0;
    int w = 0;
    double x = 0;
    double y = 0;
    int used = 0;
    if (std::sscanf(l.c_str(), "  %d [pos=\"%lf,%lf\"%n", &v, &x, &y, &used) == 3 && used > 0) {
      dot.position[v] = {x, y};
      if (l.find("#d9d9d9") != std::string::npos) dot.grey.insert(v);
    } else if (std::sscanf(l.c_str(), "  %d -- %d [%n", &v, &w, &used) == 2 && used > 0) {
      dot.edges[edge(v, w)] = l.substr(static_cast<std::size_t>(used));
      ++dot.edge_lines;
    }
  }
  return dot;
}

std::set<Edge> cycle_edges(const std::vector<int>& cycle) {
  std::set<Edge> edges;
  for (std::size_t i = 0; i < cycle.size(); ++i)
    edges.insert(edge(cycle[i], cycle[(i + 1) % cycle.size()]));
  return edges;
}

// petersen_dom.c: the Petersen graph with a dominating cycle through all vertices but 1.
TEST(CycleDraw, CycleOnACircleAndTheForkCentreOutside) {
  e2e::Scratch scratch;
  scratch.write("dom.c", test_data("import/petersen_dom.c"));
  const auto outcome = run_tool(scratch, "cycledraw", {"dom.c", "1"});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(outcome.out.rfind("graph \"graph 1\" {\n", 0), 0u);
  // The caption is broken between phrases to the drawing's width.
  EXPECT_NE(outcome.out.find(
                "label=\"graph 1: dominating cycle\\nof length 9,\\n1 vertex off the cycle\""),
            std::string::npos);

  const Dot dot = parse_dot(outcome.out);
  ASSERT_EQ(dot.position.size(), 10u);
  EXPECT_EQ(dot.edge_lines, 15);  // every edge once
  EXPECT_EQ(dot.edges.size(), 15u);
  const std::vector<int> cycle = {2, 5, 10, 6, 9, 4, 8, 3, 7};
  EXPECT_EQ(dot.edges_with("penwidth=2.5"), cycle_edges(cycle));
  EXPECT_EQ(dot.grey, std::set<int>{1});
  for (int v : cycle) EXPECT_NEAR(dot.radius(v), dot.radius(2), 0.01) << v;
  EXPECT_GT(dot.radius(1), dot.radius(2) + 0.45 * 72);
  // The cycle runs clockwise from the top.
  EXPECT_NEAR(dot.position.at(2).first, 0.0, 0.01);
  // The fork centre stands straight above the middle one of its neighbours 10, 4 and 7
  // (places 3, 6 and 9 of the cycle): 4.
  const auto [x1, y1] = dot.position.at(1);
  const auto [x4, y4] = dot.position.at(4);
  EXPECT_NEAR(x1 * y4, y1 * x4, 0.01 * dot.radius(1) * dot.radius(4));
  EXPECT_GT(dot.position.at(5).first, 0.0);
}

// s26_first3_2dbp.c: the 2DBP result of s26_first3_dom.c; block 2's matchings.
TEST(CycleDraw, MatchingsOfThe2dbpBlockInTwoColours) {
  e2e::Scratch scratch;
  scratch.write("dom.c", test_data("import/s26_first3_dom.c"));
  scratch.write("pairs.c", test_data("import/s26_first3_2dbp.c"));
  const auto outcome = run_tool(scratch, "cycledraw", {"dom.c", "2", "pairs.c"});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  const Dot dot = parse_dot(outcome.out);
  EXPECT_EQ(dot.edges.size(), 39u);
  EXPECT_EQ(dot.edges_with("#d62728"),
            (std::set<Edge>{{11, 12}, {15, 23}, {17, 22}, {19, 24}, {1, 2}}));
  EXPECT_EQ(dot.edges_with("#1f77b4"),
            (std::set<Edge>{{6, 13}, {7, 14}, {9, 10}, {20, 21}, {1, 3}}));
  EXPECT_NE(outcome.out.find(
                "\\nred: first bipartizing matching (5 edges);\\nblue, dashed: second (5 edges)\""),
            std::string::npos);
}

// cycles.c: graph 1 twice (two cycles, as an all-choices search writes it), graph 7 (the
// Petersen graph) without a cycle, graphs 2 and 3. --record takes a record by its
// position and its 2DBP block by position too (pairsearchx numbers them so); a record
// without a cycle is drawn as a plain graph.
TEST(CycleDraw, RecordsByPositionAndAGraphWithoutACycle) {
  e2e::Scratch scratch;
  const std::string cycles = test_data("import/cycles.c");
  scratch.write("cycles.c", cycles);
  e2e::Files pairs = e2e::run_with("pairsearchx", {{"s30_26251_dom.c", cycles}}).files;
  scratch.write("pairs.c", pairs["s30_26251_2dbp.c"]);

  const auto second = run_tool(scratch, "cycledraw", {"--record", "2", "cycles.c", "pairs.c"});
  ASSERT_EQ(second.exit_code, 0) << second.err;
  EXPECT_NE(second.out.find("label=\"record 2 (graph 1): dominating cycle\\nof length 25,"),
            std::string::npos)
      << second.out;
  const std::vector<int> second_cycle = {3, 1,  4,  25, 18, 8,  16, 11, 9,  10, 12, 13, 15,
                                         5, 14, 22, 2,  21, 19, 6,  17, 26, 23, 20, 24};
  const Dot dot = parse_dot(second.out);
  EXPECT_EQ(dot.edges_with("penwidth=2.5"), cycle_edges(second_cycle));
  // Block 2's matchings, found for this cycle.
  EXPECT_FALSE(dot.edges_with("#d62728").empty());
  EXPECT_FALSE(dot.edges_with("#1f77b4").empty());

  const auto plain = run_tool(scratch, "cycledraw", {"-r", "3", "cycles.c", "pairs.c"});
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_NE(plain.out.find("label=\"record 3 (graph 7):\\nno dominating cycle found\""),
            std::string::npos)
      << plain.out;
  const Dot petersen = parse_dot(plain.out);
  EXPECT_EQ(petersen.position.size(), 10u);
  EXPECT_EQ(petersen.edge_lines, 15);
  EXPECT_TRUE(petersen.grey.empty());
  EXPECT_EQ(petersen.edges_with("penwidth=1.5").size(), 15u);  // no cycle, no matching
  for (const auto& [v, at] : petersen.position)
    EXPECT_NEAR(petersen.radius(v), petersen.radius(1), 0.01) << v;
  // By its graph number the same drawing, named by the graph only.
  const auto by_number = run_tool(scratch, "cycledraw", {"cycles.c", "7"});
  EXPECT_EQ(by_number.exit_code, 0) << by_number.err;
  EXPECT_EQ(parse_dot(by_number.out).edges, petersen.edges);

  const auto untitled = run_tool(scratch, "cycledraw", {"--no-title", "--record", "2", "cycles.c"});
  EXPECT_EQ(untitled.exit_code, 0) << untitled.err;
  EXPECT_EQ(untitled.out.find("label="), std::string::npos);
  EXPECT_EQ(parse_dot(untitled.out).edges_with("penwidth=2.5"), cycle_edges(second_cycle));
}

bool neato_installed() { return ::access("/usr/bin/neato", X_OK) == 0; }

TEST(CycleDraw, WritesTheFormatItsEndingNamesAndRefusesOthers) {
  e2e::Scratch scratch;
  scratch.write("dom.c", test_data("import/petersen_dom.c"));
  const std::string dot_text = run_tool(scratch, "cycledraw", {"dom.c", "1"}).out;

  const auto to_dot = run_tool(scratch, "cycledraw", {"-o", "pic.dot", "dom.c", "1"});
  EXPECT_EQ(to_dot.exit_code, 0);
  EXPECT_EQ(to_dot.out, "");
  EXPECT_EQ(scratch.read("pic.dot"), dot_text);

  // A format it cannot write is refused before anything is read, and nothing is written.
  const auto unknown = run_tool(scratch, "cycledraw", {"-o", "pic.jpg", "dom.c", "1"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.err,
            "cycledraw: cannot write pic.jpg: its ending names no format cycledraw "
            "writes (.svg, .pdf, .png or .dot)\n");
  const e2e::Run bare = scratch.run(
      "/usr/bin/env", {"PATH=/nonexistent", "/bin/sh", "-c", "exec \"$0\" \"$@\" 2>.stderr",
                       e2e::program_path("cycledraw"), "-o", "bare.pdf", "dom.c", "1"});
  EXPECT_EQ(bare.exit_code, 1);
  EXPECT_EQ(scratch.read(".stderr"),
            "cycledraw: Graphviz's neato is needed to write bare.pdf and is not installed (Debian "
            "package graphviz); '-o bare.dot' writes the DOT text\n");
  const auto bad_size =
      run_tool(scratch, "cycledraw", {"--size", "8km", "-o", "pic.svg", "dom.c", "1"});
  EXPECT_EQ(bad_size.exit_code, 2);
  for (const char* name : {"pic.jpg", "bare.pdf", "bare.dot", "pic.svg"})
    EXPECT_FALSE(scratch.exists(name)) << name;

  if (!neato_installed()) GTEST_SKIP() << "Graphviz is not installed";
  struct Format {
    const char* file;
    std::size_t at;
    const char* magic;
  };
  for (const Format& format : {Format{"pic.svg", std::string::npos, "<svg"},
                               Format{"pic.pdf", 0, "%PDF"}, Format{"pic.png", 1, "PNG"}}) {
    const auto outcome = run_tool(scratch, "cycledraw", {"-o", format.file, "dom.c", "1"});
    EXPECT_EQ(outcome.exit_code, 0) << format.file << outcome.err;
    const std::string picture = scratch.read(format.file);
    if (format.at == std::string::npos) {
      EXPECT_NE(picture.find(format.magic), std::string::npos) << format.file;
    } else {
      EXPECT_EQ(picture.substr(format.at, std::strlen(format.magic)), format.magic) << format.file;
    }
  }
  // 3 cm = 85 points: the larger side of the scaled picture.
  const auto sized =
      run_tool(scratch, "cycledraw", {"--size", "3cm", "-o", "small.svg", "dom.c", "1"});
  EXPECT_EQ(sized.exit_code, 0) << sized.err;
  double width = 0;
  double height = 0;
  const std::string svg = scratch.read("small.svg");
  ASSERT_EQ(std::sscanf(svg.c_str() + svg.find("<svg width=\""),
                        "<svg width=\"%lfpt\" height=\"%lfpt\"", &width, &height),
            2);
  EXPECT_EQ(std::fmax(width, height), 85);
}

// A picture that cannot be written whole (a file-size limit that cuts it, a full disk)
// fails and leaves nothing of itself: a file of its name stays as it was, a symbolic link
// stays a link, and no temporary file is left in the folder.
TEST(CycleDraw, AFailedWriteLeavesNoPartOfThePicture) {
  e2e::Scratch scratch;
  scratch.write("dom.c", test_data("import/petersen_dom.c"));
  const long dot_size =
      static_cast<long>(run_tool(scratch, "cycledraw", {"dom.c", "1"}).out.size());
  ASSERT_GT(dot_size, 1000);
  struct Case {
    const char* output;
    long limit;  // the file-size limit; -1 for none
  };
  // The DOT text cut in half; a picture cut after the DOT text has gone to neato whole.
  std::vector<Case> cases = {{"pic.dot", dot_size / 2}, {"full.dot", -1}};
  if (neato_installed()) cases.push_back({"pic.svg", dot_size + 200});
  for (const Case& c : cases) {
    e2e::Scratch folder;
    folder.write("dom.c", test_data("import/petersen_dom.c"));
    folder.write(c.output, "an earlier picture\n");
    // A full disk: the output is a link to /dev/full, which takes no byte.
    if (c.limit < 0) {
      ::unlink(folder.file(c.output).c_str());
      ASSERT_EQ(::symlink("/dev/full", folder.file(c.output).c_str()), 0);
    }
    const e2e::Run run =
        folder.run("cycledraw", {"-o", c.output, "dom.c", "1"}, "", {.file_size_limit = c.limit});
    EXPECT_EQ(run.exit_code, 1) << c.output;
    EXPECT_EQ(run.err, std::string("cycledraw: cannot write ") + c.output + ": " +
                           (c.limit < 0 ? "No space left on device" : "File too large") + "\n");
    // Regular files only: the link to a device is not among them.
    e2e::Files expected = {{"dom.c", test_data("import/petersen_dom.c")}};
    if (c.limit >= 0) expected[c.output] = "an earlier picture\n";
    EXPECT_EQ(run.files, expected) << c.output;
    if (c.limit < 0) {
      char target[64] = {};
      EXPECT_GT(::readlink(folder.file(c.output).c_str(), target, sizeof target - 1), 0);
      EXPECT_STREQ(target, "/dev/full");
    }
  }
}

// ------------------------------------------------------- the rendered layout of the samples

struct Point {
  double x = 0;
  double y = 0;
};

// What `neato -n2 -Tplain` makes of a picture: the vertices' centres and radii, and every
// edge as the control points of its Bezier spline, all in inches.
struct Rendered {
  double scale = 0;  // of a picture given a size
  Point size;        // of the picture before scaling, in inches
  struct Vertex {
    int number = 0;
    Point centre;
    double radius = 0;
  };
  std::vector<Vertex> vertices;
  struct Edge {
    int tail = 0;
    int head = 0;
    std::vector<Point> controls;
  };
  std::vector<Edge> edges;
};

Rendered rendered_layout(const std::string& plain) {
  Rendered rendered;
  for (const std::string& line : import_test::lines_of(plain)) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "graph") {
      in >> rendered.scale >> rendered.size.x >> rendered.size.y;
    } else if (kind == "node") {
      Rendered::Vertex v;
      double width = 0;
      in >> v.number >> v.centre.x >> v.centre.y >> width;
      v.radius = width / 2;
      rendered.vertices.push_back(v);
    } else if (kind == "edge") {
      Rendered::Edge edge;
      int count = 0;
      in >> edge.tail >> edge.head >> count;
      edge.controls.resize(static_cast<std::size_t>(count));
      for (Point& p : edge.controls) in >> p.x >> p.y;
      rendered.edges.push_back(edge);
    }
  }
  return rendered;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The point at t of the cubic Bezier segment p[0..3].
Point bezier(const Point* p, double t) {
  const double s = 1 - t;
  const double a = s * s * s;
  const double b = 3 * s * s * t;
  const double c = 3 * s * t * t;
  const double d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
          a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// Checks the rendered picture of one graph: every edge runs from its tail's centre to its
// head's, and keeps a twentieth of an inch clear of every other vertex's circle; no two
// vertices' circles meet.
void expect_clear_layout(const std::string& plain, const std::string& what) {
  constexpr double CLEARANCE = 0.05;
  const Rendered rendered = rendered_layout(plain);
  ASSERT_FALSE(rendered.edges.empty()) << what;
  std::map<int, Point> centre;
  for (const Rendered::Vertex& v : rendered.vertices) {
    centre[v.number] = v.centre;
    for (const Rendered::Vertex& w : rendered.vertices) {
      if (v.number >= w.number) continue;
      EXPECT_GT(distance(v.centre, w.centre), v.radius + w.radius)
          << what << ": " << v.number << ", " << w.number;
    }
  }
  for (const Rendered::Edge& edge : rendered.edges) {
    const std::vector<Point>& c = edge.controls;
    ASSERT_TRUE(c.size() >= 4 && c.size() % 3 == 1)
        << what << ": edge " << edge.tail << "-" << edge.head;
    EXPECT_LT(distance(c.front(), centre.at(edge.tail)), 0.01) << what << ": " << edge.tail;
    EXPECT_LT(distance(c.back(), centre.at(edge.head)), 0.01) << what << ": " << edge.head;
    double nearest = 1e9;
    int nearest_vertex = 0;
    for (std::size_t segment = 0; segment + 3 < c.size(); segment += 3) {
      // Points a hundredth of an inch apart or closer: the curve is no longer than its
      // control polygon.
      const double polygon = distance(c[segment], c[segment + 1]) +
                             distance(c[segment + 1], c[segment + 2]) +
                             distance(c[segment + 2], c[segment + 3]);
      const int steps = 1 + static_cast<int>(polygon * 100);
      for (int step = 0; step <= steps; ++step) {
        const Point p = bezier(&c[segment], static_cast<double>(step) / steps);
        for (const Rendered::Vertex& v : rendered.vertices) {
          if (v.number == edge.tail || v.number == edge.head) continue;
          const double gap = distance(p, v.centre) - v.radius;
          if (gap < nearest) {
            nearest = gap;
            nearest_vertex = v.number;
          }
        }
      }
    }
    EXPECT_GT(nearest, CLEARANCE) << what << ": the edge " << edge.tail << "-" << edge.head
                                  << " comes within " << nearest << " inch of vertex "
                                  << nearest_vertex;
  }
}

Point derivative(const Point* p, double t) {
  const double s = 1 - t;
  return {
      3 * (s * s * (p[1].x - p[0].x) + 2 * s * t * (p[2].x - p[1].x) + t * t * (p[3].x - p[2].x)),
      3 * (s * s * (p[1].y - p[0].y) + 2 * s * t * (p[2].y - p[1].y) + t * t * (p[3].y - p[2].y))};
}

Point second_derivative(const Point* p, double t) {
  return {6 * ((1 - t) * (p[2].x - 2 * p[1].x + p[0].x) + t * (p[3].x - 2 * p[2].x + p[1].x)),
          6 * ((1 - t) * (p[2].y - 2 * p[1].y + p[0].y) + t * (p[3].y - 2 * p[2].y + p[1].y))};
}

double angle_between(Point a, Point b) {
  return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)) * 180 / M_PI;
}

// Checks a picture drawn at 8 cm for print: the vertex labels (`label_font` points before
// scaling) keep at least 7 pt; the drawing reaches the left, right and bottom sides of
// the picture, with no more room than a tenth of an inch; every edge is smooth, its
// Bezier segments joining without a kink, and bends nowhere tighter than a radius of
// a tenth of an inch (no hook, no cusp).
void expect_print_ready(const std::string& plain, double label_font, const std::string& what) {
  constexpr double TIGHT = 0.1;
  constexpr double KINK_DEGREES = 2;
  constexpr double SHARPEST_RADIUS = 0.1;
  const Rendered rendered = rendered_layout(plain);
  EXPECT_GE(label_font * rendered.scale, 7.0) << what;
  double left = 1e9;
  double right = -1e9;
  double bottom = 1e9;
  auto reach = [&](Point p, double r) {
    left = std::fmin(left, p.x - r);
    right = std::fmax(right, p.x + r);
    bottom = std::fmin(bottom, p.y - r);
  };
  for (const Rendered::Vertex& v : rendered.vertices) reach(v.centre, v.radius);
  for (const Rendered::Edge& edge : rendered.edges) {
    const std::vector<Point>& c = edge.controls;
    const std::string name =
        what + ": edge " + std::to_string(edge.tail) + "-" + std::to_string(edge.head);
    double sharpest = 1e9;
    for (std::size_t segment = 0; segment + 3 < c.size(); segment += 3) {
      if (segment > 0) {
        const Point in{c[segment].x - c[segment - 1].x, c[segment].y - c[segment - 1].y};
        const Point out{c[segment + 1].x - c[segment].x, c[segment + 1].y - c[segment].y};
        if (std::hypot(in.x, in.y) > 1e-3 && std::hypot(out.x, out.y) > 1e-3) {
          EXPECT_LT(angle_between(in, out), KINK_DEGREES)
              << name << " kinks at its joint " << segment / 3;
        }
      }
      for (int step = 0; step <= 100; ++step) {
        const double t = step / 100.0;
        reach(bezier(&c[segment], t), 0);
        const Point d = derivative(&c[segment], t);
        const Point dd = second_derivative(&c[segment], t);
        const double speed = std::hypot(d.x, d.y);
        const double turning = std::fabs(d.x * dd.y - d.y * dd.x);
        if (turning > 0) sharpest = std::fmin(sharpest, speed * speed * speed / turning);
      }
    }
    EXPECT_GT(sharpest, SHARPEST_RADIUS)
        << name << " bends with a radius of " << sharpest << " inch";
  }
  EXPECT_LT(left, TIGHT) << what;
  EXPECT_GT(right, rendered.size.x - TIGHT) << what;
  EXPECT_LT(bottom, TIGHT) << what;
}

// Graph number and cycle length of every record of a dominating-cycle file.
std::vector<std::pair<int, int>> records_of(const std::string& text) {
  const std::vector<std::string> lines = import_test::lines_of(text);
  std::vector<std::pair<int, int>> records;
  for (std::size_t at = 0; at + 7 <= lines.size(); at += 7) {
    records.emplace_back(std::stoi(lines[at]), std::stoi(lines[at + 5]));
  }
  return records;
}

// Every graph of the four samples with the cycle a search program finds for it: one, two
// and three forks (one to three vertices off the cycle), and the first cycle of the
// all-pairs and all-triples searches, drawn at 8 cm: no edge through a vertex, and ready
// for print.
TEST(CycleDraw, NoRenderedEdgeOfASampleGraphPassesThroughAVertexAndEachIsPrintReady) {
  if (!neato_installed()) GTEST_SKIP() << "Graphviz is not installed";
  struct Search {
    const char* program;
    const char* input;
    const char* result;
  };
  const Search searches[] = {{"cyclesearch1", "s26_c4.c", "s26_c4_dom.c"},
                             {"cyclesearch2", "s30_c4.c", "s30_c4_dom.c"},
                             {"cyclesearch3", "s28_c4.c", "s28_c4_dom.c"},
                             {"cyclesearch2x", "s30_26251.c", "s30_26251_dom.c"},
                             {"cyclesearch3x", "s30_26251.c", "s30_26251_dom.c"}};
  int drawn = 0;
  for (const Search& search : searches) {
    const std::string input = e2e::read_file(e2e::source_dir() + "/samples/" + search.input);
    e2e::Run run = e2e::run_with(search.program, {{search.input, input}});
    ASSERT_EQ(run.exit_code, 0) << search.program;
    e2e::Scratch scratch;
    scratch.write("dom.c", run.files[search.result]);
    // One shell draws and renders them all: N.plain for graph N.
    std::string script = "set -e\n";
    std::vector<int> numbers;
    for (const auto& [number, length] : records_of(run.files[search.result])) {
      if (length == 0 || std::find(numbers.begin(), numbers.end(), number) != numbers.end())
        continue;
      numbers.push_back(number);
      const std::string n = std::to_string(number);
      script += "\"$0\" --size 8cm -o " + n + ".dot dom.c " + n + "\nneato -n2 -Tplain -o " + n +
                ".plain " + n + ".dot\n";
    }
    const e2e::Run drawings =
        scratch.run("/bin/sh", {"-c", script, e2e::program_path("cycledraw")});
    ASSERT_EQ(drawings.exit_code, 0) << search.program;
    for (int number : numbers) {
      const std::string what = std::string(search.program) + " graph " + std::to_string(number);
      const std::string plain = scratch.read(std::to_string(number) + ".plain");
      const std::string dot = scratch.read(std::to_string(number) + ".dot");
      double label_font = 0;
      ASSERT_EQ(std::sscanf(dot.c_str() + dot.find("fixedsize=true, fontsize="),
                            "fixedsize=true, fontsize=%lf", &label_font),
                1);
      expect_clear_layout(plain, what);
      expect_print_ready(plain, label_font, what);
      ++drawn;
    }
  }
  EXPECT_EQ(drawn, 30 + 30 + 48 + 2 + 2);
}

struct BadDrawing {
  const char* name;
  std::vector<std::string> args;
  std::string message;  // the whole standard error line after "cycledraw: "
};

// dom.c holds the three snark records, cycles.c graph 7 without a cycle, broken.c graph 1
// with a cycle step between non-adjacent vertices, other.c graph 1 with a cycle other than
// the one of its 2DBP block, and badpairs.c a block whose matching has a non-edge.
const std::vector<BadDrawing> BAD_DRAWINGS = {
    {"absent_graph", {"dom.c", "99"}, "dom.c has no record of graph 99"},
    {"absent_record", {"--record", "6", "cycles.c"}, "cycles.c has no record 6"},
    {"absent_block_at_the_position",
     {"--record", "2", "cycles.c", "graph7.c"},
     "graph7.c has no block 2"},
    {"other_cycle_at_the_position",
     {"-r", "1", "dom.c", "pairs_turned.c"},
     "pairs_turned.c: block 1 has another cycle than record 1 of the dominating-cycle file"},
    {"collection",
     {"graphs.c", "1"},
     "graphs.c is a graph collection, not a dominating-cycle file"},
    {"missing_file", {"none.c", "1"}, "cannot open none.c: No such file or directory"},
    {"broken_cycle",
     {"broken.c", "1"},
     "broken.c: the cycle of graph 1 steps from 1 to 24, which are not adjacent"},
    {"other_cycle",
     {"other.c", "1", "pairs.c"},
     "pairs.c: the block of graph 1 has another cycle than its dominating-cycle record"},
    {"non_edge",
     {"dom.c", "1", "badpairs.c"},
     "badpairs.c: the matching edge 4-5 of graph 1 is not an edge of the graph"},
    {"absent_block", {"dom.c", "1", "graph7.c"}, "graph7.c has no block of graph 1"},
};

class BadDrawings : public ::testing::TestWithParam<BadDrawing> {};

TEST_P(BadDrawings, AreRefusedWithAMessage) {
  const std::string dom = test_data("import/s26_first3_dom.c");
  const std::string pairs = test_data("import/s26_first3_2dbp.c");
  e2e::Scratch scratch;
  scratch.write("dom.c", dom);
  scratch.write("cycles.c", test_data("import/cycles.c"));
  scratch.write("graphs.c", test_data("graphs/cubic_g5_10.c"));
  scratch.write("pairs.c", pairs);
  std::string broken = dom;
  broken.replace(broken.find("1 3 24"), 6, "1 24 3");
  scratch.write("broken.c", broken);
  // graph 1 of cycles.c comes first with its own cycle; its second record has another one.
  const std::string cycles = test_data("import/cycles.c");
  std::size_t second = 0;
  for (int line = 0; line < 7; ++line) second = cycles.find("\r\n", second) + 2;
  scratch.write("other.c", cycles.substr(second));
  std::string bad_pairs = pairs;
  bad_pairs.replace(bad_pairs.find("\r\n4 23\r\n"), 8, "\r\n4 5\r\n");
  scratch.write("badpairs.c", bad_pairs);
  std::string turned = pairs;
  turned.replace(turned.find("(25) 1 3 24"), 11, "(25) 3 1 24");
  scratch.write("pairs_turned.c", turned);
  scratch.write("graph7.c", e2e::crlf({"7", "Dominujuca kruznica: (0)",
                                       "Pre tento graf nie je najdena dominujuca kruznica.", ""}));

  const BadDrawing& bad = GetParam();
  const auto outcome = run_tool(scratch, "cycledraw", bad.args);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "cycledraw: " + bad.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Draw, BadDrawings, ::testing::ValuesIn(BAD_DRAWINGS),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
