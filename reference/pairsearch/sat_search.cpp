#include "sat_search.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace sat {

int solver_runs = 0;

namespace {

using Clause = std::vector<int>;

std::pair<int, int> ordered(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

struct Formula {
  int variables = 0;
  std::vector<Clause> clauses;
  int fresh() { return ++variables; }
  void add(Clause c) { clauses.push_back(std::move(c)); }
};

// The solver's verdict and, when satisfiable, the value of every variable.
bool solve(const Formula& formula, const std::vector<int>& units, const std::string& folder,
           std::vector<bool>& model) {
  const std::string cnf = folder + "/formula.cnf";
  const std::string out = folder + "/solution.txt";
  {
    std::ofstream file(cnf);
    file << "p cnf " << formula.variables << " " << formula.clauses.size() + units.size() << "\n";
    for (const Clause& c : formula.clauses) {
      for (int literal : c) file << literal << " ";
      file << "0\n";
    }
    for (int literal : units) file << literal << " 0\n";
  }
  ++solver_runs;
  const int status = std::system(("cadical -q " + cnf + " > " + out).c_str());
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 20) return false;
  if (code != 10) throw std::runtime_error("cadical ended with status " + std::to_string(code));
  model.assign(formula.variables + 1, false);
  std::ifstream file(out);
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("v ", 0) != 0) continue;
    std::istringstream values(line.substr(2));
    int literal;
    while (values >> literal) {
      if (literal > 0) model[literal] = true;
    }
  }
  return true;
}

// The formula of the candidates that pass, with the state variables of every item.
struct Encoding {
  Formula formula;
  std::vector<std::array<int, 3>> state;  // state[i][s], i = 1..N
};

Encoding encode(const CycleGraph& G, const literal::POLOZKY_LITERAL& items) {
  Encoding e;
  Formula& f = e.formula;
  const int n = G.vertex_count;

  // The edges, each once, and the edges at every vertex.
  std::map<std::pair<int, int>, int> edge_id;
  std::vector<std::pair<int, int>> ends;
  std::vector<std::vector<int>> at(n + 1);
  for (int v = 1; v <= n; ++v) {
    for (int k = 1; k <= 3; ++k) {
      const int w = G.neighbours[v][k];
      const auto key = ordered(v, w);
      if (!edge_id.count(key)) {
        edge_id[key] = static_cast<int>(ends.size());
        ends.push_back(key);
      }
      at[v].push_back(edge_id[key]);
    }
  }
  auto id = [&](int v, int w) { return edge_id.at(ordered(v, w)); };

  e.state.resize(items.N + 1);
  for (int i = 1; i <= items.N; ++i) {
    for (int s = 0; s < 3; ++s) e.state[i][s] = f.fresh();
    f.add({e.state[i][0], e.state[i][1], e.state[i][2]});
    for (int s = 0; s < 3; ++s) {
      for (int t = s + 1; t < 3; ++t) f.add({-e.state[i][s], -e.state[i][t]});
    }
  }

  // in[m][edge] holds exactly when one of the listed states puts the edge into M(m+1).
  std::vector<std::vector<std::vector<int>>> states_putting(
      2, std::vector<std::vector<int>>(ends.size()));
  for (int i = 1; i <= items.N; ++i) {
    const int16_t* h = items.HRANY[i];
    const auto& st = e.state[i];
    if (items.CHORDA[i]) {
      states_putting[0][id(h[1], h[2])] = {st[1]};
      states_putting[1][id(h[1], h[2])] = {st[2]};
    } else {
      // State 0: M1 v-s1, M2 v-s2; state 1: M1 v-s1, M2 v-s3; state 2: M1 v-s2, M2 v-s3.
      states_putting[0][id(h[1], h[2])] = {st[0], st[1]};
      states_putting[0][id(h[3], h[4])] = {st[2]};
      states_putting[1][id(h[3], h[4])] = {st[0]};
      states_putting[1][id(h[5], h[6])] = {st[1], st[2]};
    }
  }
  std::vector<std::vector<int>> in(2, std::vector<int>(ends.size()));
  for (int m = 0; m < 2; ++m) {
    for (std::size_t x = 0; x < ends.size(); ++x) {
      in[m][x] = f.fresh();
      Clause some = {-in[m][x]};
      for (int s : states_putting[m][x]) {
        f.add({-s, in[m][x]});
        some.push_back(s);
      }
      f.add(some);
    }
  }

  // The colouring of G - M for each matching.
  for (int m = 0; m < 2; ++m) {
    std::vector<int> colour(n + 1);
    for (int v = 1; v <= n; ++v) colour[v] = f.fresh();
    for (std::size_t x = 0; x < ends.size(); ++x) {
      const auto [u, v] = ends[x];
      // The other edges at an end, and the neighbour each leads to.
      auto others = [&](int w) {
        std::vector<int> list;
        for (int y : at[w]) {
          if (y != static_cast<int>(x)) list.push_back(y);
        }
        return list;
      };
      auto across = [&](int y, int w) {
        return ends[y].first == w ? ends[y].second : ends[y].first;
      };
      const std::vector<int> ou = others(u);
      const std::vector<int> ov = others(v);
      // At an end w, "taken" is the other edge of w in M (-1: none); then w has degree 2
      // and chooses edge x when its neighbour through x is below the one through the
      // other remaining edge.
      auto chooses = [&](int w, int through_x, const std::vector<int>& other, int taken) {
        if (taken < 0) return false;
        const int remaining = other[0] == taken ? other[1] : other[0];
        return through_x < across(remaining, w);
      };
      for (int tu = -1; tu < 2; ++tu) {
        for (int tv = -1; tv < 2; ++tv) {
          const int taken_u = tu < 0 ? -1 : ou[tu];
          const int taken_v = tv < 0 ? -1 : ov[tv];
          Clause premise = {in[m][x]};
          for (int y : ou) premise.push_back(y == taken_u ? -in[m][y] : in[m][y]);
          for (int y : ov) premise.push_back(y == taken_v ? -in[m][y] : in[m][y]);
          const bool t = !(chooses(u, v, ou, taken_u) != chooses(v, u, ov, taken_v));
          Clause a = premise;
          Clause b = premise;
          if (t) {
            a.insert(a.end(), {colour[u], colour[v]});
            b.insert(b.end(), {-colour[u], -colour[v]});
          } else {
            a.insert(a.end(), {colour[u], -colour[v]});
            b.insert(b.end(), {-colour[u], colour[v]});
          }
          f.add(a);
          f.add(b);
        }
      }
    }
  }
  return e;
}

int state_in(const std::vector<bool>& model, const std::array<int, 3>& state) {
  for (int s = 0; s < 3; ++s) {
    if (model[state[s]]) return s;
  }
  throw std::runtime_error("a model without a state");
}

}  // namespace

bool solver_available() { return std::system("command -v cadical > /dev/null 2>&1") == 0; }

PairResult first_pair(const CycleGraph& G, const std::string& folder) {
  solver_runs = 0;
  const literal::POLOZKY_LITERAL items = literal::POLOZKY(G);
  PairResult result{};
  result.found = false;
  result.m1.edge_count = 0;
  result.m2.edge_count = 0;
  const Encoding e = encode(G, items);
  std::vector<bool> model;
  std::vector<int> fixed;
  if (!solve(e.formula, fixed, folder, model)) return result;
  // From item N down: the lowest state below the model's that still has a passing
  // completion, or the model's own.
  int16_t P[MAX_COUNTER_ITEMS + 2] = {};
  for (int i = items.N; i >= 1; --i) {
    int chosen = state_in(model, e.state[i]);
    for (int s = 0; s < chosen; ++s) {
      std::vector<int> units = fixed;
      units.push_back(e.state[i][s]);
      std::vector<bool> other;
      if (solve(e.formula, units, folder, other)) {
        model = other;
        chosen = s;
        break;
      }
    }
    fixed.push_back(e.state[i][chosen]);
    P[i] = static_cast<int16_t>(chosen);
  }
  result.found = true;
  literal::KANDIDAT(items, P, result.m1, result.m2);
  return result;
}

}  // namespace sat
