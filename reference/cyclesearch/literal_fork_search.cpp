#include "literal_fork_search.h"

#include <vector>

#include "failure.h"
#include "graph_record.h"
#include "protocol.h"
#include "run_files.h"
#include "search_graph.h"
#include "state_numbering.h"

using graphtext::RunProtocol;
using graphtext::TextReader;
using graphtext::TextWriter;

namespace {

// The input graph, the search graph and the found sequence under the names the programs
// were written with.
graphtext::InputGraph VSTUPNY_GRAF;
int32_t& ZNACKA = VSTUPNY_GRAF.number;
int32_t& V_POCET_VRCHOLOV = VSTUPNY_GRAF.vertex_count;
int32_t (&V_POCET_SUSEDOV)[101] = VSTUPNY_GRAF.degree;
int32_t (&V_SUSEDIA)[101][101] = VSTUPNY_GRAF.neighbours;
SearchGraph GRAF;
int32_t& POCET_VRCHOLOV = GRAF.vertex_count;
int32_t (&POCET_SUSEDOV)[101] = GRAF.degree;
int32_t (&SUSEDIA)[101][101] = GRAF.neighbours;
int32_t& POCET_VYNIMIEK = GRAF.pair_count;
int32_t (&V1)[101] = GRAF.pair_first;
int32_t (&V2)[101] = GRAF.pair_second;
CycleSequence KRUZNICA;
int32_t& DLZKA_DOM = KRUZNICA.length;
int32_t (&DOM_KRUZNICA)[101] = KRUZNICA.vertex;

bool BUDE_V_NOVOM[101];
int32_t PRECISLUJ[101];
int32_t PRECISLUJINV[101];
int32_t MEDZI_NIMI[101][101];
int32_t VZDIALENOST[101][101];
int32_t ZACIATOK = 0;
bool MOZE_BYT = false;
int32_t POZICIA = 0;
bool NASLO_SA = false;
// Every step of the construction of the current fork choice has been defined so far.
bool DEFINED = true;

const CycleSearchProgram* PROGRAM = nullptr;
PathSearch SEARCH = nullptr;
TextReader F;
TextWriter G;
RunProtocol PROTOKOL;

// ------------------------------------------------------------ per graph

void COMPUTE_VZDIALENOST() {
  const int32_t n = V_POCET_VRCHOLOV;
  for (int32_t u = 1; u <= n; ++u) {
    for (int32_t v = 1; v <= n; ++v) VZDIALENOST[u][v] = 1000;
  }
  for (int32_t v = 1; v <= n; ++v) VZDIALENOST[v][v] = 0;
  for (int32_t v = 1; v <= n; ++v) {
    for (int32_t k = 1; k <= V_POCET_SUSEDOV[v]; ++k) {
      const int32_t w = V_SUSEDIA[v][k];
      VZDIALENOST[v][w] = 1;
      VZDIALENOST[w][v] = 1;
    }
  }
  for (int32_t k = 1; k <= n; ++k) {
    for (int32_t u = 1; u <= n; ++u) {
      for (int32_t v = 1; v <= n; ++v) {
        if (VZDIALENOST[u][k] + VZDIALENOST[k][v] < VZDIALENOST[u][v]) {
          VZDIALENOST[u][v] = VZDIALENOST[u][k] + VZDIALENOST[k][v];
        }
      }
    }
  }
}

// ------------------------------------------------------------ per fork choice

// The input graph without the centres and their neighbours, renumbered in place.
void BUILD_REDUCED_GRAPH(const std::vector<int32_t>& centres) {
  const int32_t n = V_POCET_VRCHOLOV;
  for (int32_t v = 1; v <= n; ++v) BUDE_V_NOVOM[v] = true;
  for (int32_t I : centres) {
    BUDE_V_NOVOM[I] = false;
    for (int32_t j = 1; j <= 3; ++j) BUDE_V_NOVOM[V_SUSEDIA[I][j]] = false;
  }

  for (int32_t v = 1; v <= n; ++v) POCET_SUSEDOV[v] = 0;
  for (int32_t v = 1; v <= n; ++v) {
    if (!BUDE_V_NOVOM[v]) continue;
    for (int32_t k = 1; k <= 3; ++k) {
      const int32_t a = V_SUSEDIA[v][k];
      if (BUDE_V_NOVOM[a]) {
        POCET_SUSEDOV[v] = POCET_SUSEDOV[v] + 1;
        SUSEDIA[v][POCET_SUSEDOV[v]] = a;
      }
    }
  }

  for (int32_t v = 0; v <= n; ++v) PRECISLUJ[v] = 0;
  POCET_VRCHOLOV = 0;
  for (int32_t v = 1; v <= n; ++v) {
    if (BUDE_V_NOVOM[v]) {
      POCET_VRCHOLOV = POCET_VRCHOLOV + 1;
      PRECISLUJ[v] = POCET_VRCHOLOV;
      PRECISLUJINV[POCET_VRCHOLOV] = v;
    }
  }
  if (POCET_VRCHOLOV > MAX_SEARCH_VERTICES) {
    graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                    "graph %d of %d vertices leaves a reduced graph of %d vertices, more "
                    "than the %d a search can hold",
                    ZNACKA, n, POCET_VRCHOLOV, MAX_SEARCH_VERTICES);
  }

  // In place: PRECISLUJ[v] <= v, and a removed vertex's empty row lands in row 0.
  for (int32_t v = 1; v <= n; ++v) {
    POCET_SUSEDOV[PRECISLUJ[v]] = POCET_SUSEDOV[v];
    for (int32_t k = 1; k <= POCET_SUSEDOV[v]; ++k) {
      SUSEDIA[PRECISLUJ[v]][k] = PRECISLUJ[SUSEDIA[v][k]];
    }
  }
}

void VYMENA(int32_t& A, int32_t& B) {
  const int32_t T = A;
  A = B;
  B = T;
}

// The two other neighbours of a besides c, in slot order.
void OTHER_TWO(int32_t a, int32_t c, int32_t& first, int32_t& second) {
  if (V_SUSEDIA[a][1] != c && V_SUSEDIA[a][2] != c) {
    first = V_SUSEDIA[a][1];
    second = V_SUSEDIA[a][2];
  } else if (V_SUSEDIA[a][1] != c && V_SUSEDIA[a][3] != c) {
    first = V_SUSEDIA[a][1];
    second = V_SUSEDIA[a][3];
  } else {
    first = V_SUSEDIA[a][2];
    second = V_SUSEDIA[a][3];
  }
}

// The neighbour of a, over its slots, that is neither x nor y, the last such slot
// winning; 0 when there is none.
int32_t NEIGHBOUR_BESIDES(int32_t a, int32_t x, int32_t y) {
  int32_t found = 0;
  for (int32_t k = 1; k <= V_POCET_SUSEDOV[a]; ++k) {
    if (V_SUSEDIA[a][k] != x && V_SUSEDIA[a][k] != y) found = V_SUSEDIA[a][k];
  }
  return found;
}

// The pair (p, q) in reduced numbers, its middle already in MEDZI_NIMI. Both ends must be
// in the reduced graph.
void ADD_PAIR(int32_t p, int32_t q) {
  if (PRECISLUJ[p] == 0 || PRECISLUJ[q] == 0) DEFINED = false;
  POCET_VYNIMIEK = POCET_VYNIMIEK + 1;
  V1[POCET_VYNIMIEK] = PRECISLUJ[p];
  V2[POCET_VYNIMIEK] = PRECISLUJ[q];
}

void ADD_EXCEPTION_PAIR(int32_t p, int32_t q, int32_t m) {
  MEDZI_NIMI[p][q] = m;
  MEDZI_NIMI[q][p] = m;
  ADD_PAIR(p, q);
}

// Neighbours of `I` at distance at least 4 from every centre of `far_from`.
void FAR_PAIRS(int32_t I, const std::vector<int32_t>& far_from) {
  for (int32_t j = 1; j <= V_POCET_SUSEDOV[I]; ++j) {
    const int32_t a = V_SUSEDIA[I][j];
    bool far = true;
    for (int32_t other : far_from) {
      if (VZDIALENOST[a][other] < 4) far = false;
    }
    if (!far) continue;
    int32_t b = 0;
    int32_t c = 0;
    OTHER_TWO(a, I, b, c);
    ADD_EXCEPTION_PAIR(b, c, a);
  }
}

// Removes the last y from the reduced list of x; nothing when x or y is not in the
// reduced graph (number 0) or y is not in the list.
void REMOVE_FROM_LIST(int32_t x, int32_t y) {
  if (x == 0 || y == 0) return;
  POZICIA = 0;
  for (int32_t l = 1; l <= POCET_SUSEDOV[x]; ++l) {
    if (SUSEDIA[x][l] == y) POZICIA = l;
  }
  if (POZICIA == 0) return;
  for (int32_t l = POZICIA; l < POCET_SUSEDOV[x]; ++l) SUSEDIA[x][l] = SUSEDIA[x][l + 1];
  POCET_SUSEDOV[x] = POCET_SUSEDOV[x] - 1;
}

void BRIDGED_PAIRS(int32_t outer, int32_t inner) {
  for (int32_t j = 1; j <= V_POCET_SUSEDOV[outer]; ++j) {
    for (int32_t k = 1; k <= V_POCET_SUSEDOV[inner]; ++k) {
      const int32_t a = V_SUSEDIA[outer][j];
      const int32_t b = V_SUSEDIA[inner][k];
      if (VZDIALENOST[a][b] != 2) continue;
      int32_t c = 0, d = 0, e = 0, f = 0;
      OTHER_TWO(a, outer, c, d);
      OTHER_TWO(b, inner, e, f);
      if (c == f) {
        VYMENA(e, f);
      } else if (d == e) {
        VYMENA(c, d);
      } else if (d == f) {
        VYMENA(c, d);
        VYMENA(e, f);
      }
      if (c != e) {
        DEFINED = false;
        continue;
      }
      if (PRECISLUJ[c] != 0 && PRECISLUJ[d] != 0) ADD_EXCEPTION_PAIR(c, d, a);
      if (PRECISLUJ[e] != 0 && PRECISLUJ[f] != 0) ADD_EXCEPTION_PAIR(e, f, b);
      const int32_t g = NEIGHBOUR_BESIDES(c, a, b);
      if (g == 0) {
        DEFINED = false;
        continue;
      }
      REMOVE_FROM_LIST(PRECISLUJ[c], PRECISLUJ[g]);
      REMOVE_FROM_LIST(PRECISLUJ[g], PRECISLUJ[c]);
    }
  }
}

void ADJACENT_PAIRS(int32_t outer, int32_t inner) {
  for (int32_t j = 1; j <= V_POCET_SUSEDOV[outer]; ++j) {
    for (int32_t k = 1; k <= V_POCET_SUSEDOV[inner]; ++k) {
      const int32_t a = V_SUSEDIA[outer][j];
      const int32_t b = V_SUSEDIA[inner][k];
      if (VZDIALENOST[a][b] != 1) continue;
      const int32_t c = NEIGHBOUR_BESIDES(a, outer, b);
      const int32_t d = NEIGHBOUR_BESIDES(b, inner, a);
      if (c == 0 || d == 0) {
        DEFINED = false;
        continue;
      }
      MEDZI_NIMI[c][d] = a * 100 + b;
      MEDZI_NIMI[d][c] = b * 100 + a;
      ADD_PAIR(c, d);
    }
  }
}

// The smallest reduced vertex that ends no exception pair.
bool CHOOSE_ZACIATOK() {
  for (int32_t j = 1; j <= POCET_VRCHOLOV; ++j) {
    MOZE_BYT = true;
    for (int32_t k = 1; k <= POCET_VYNIMIEK; ++k) {
      if (V1[k] == j || V2[k] == j) MOZE_BYT = false;
    }
    if (MOZE_BYT) {
      ZACIATOK = j;
      return true;
    }
  }
  return false;
}

// The three-fork fallback: the smallest input vertex at distance 2 from I3 and at least 3
// from I2, which must be in the reduced graph.
bool CHOOSE_FALLBACK(int32_t I2, int32_t I3) {
  for (int32_t j = 1; j <= V_POCET_VRCHOLOV; ++j) {
    if (VZDIALENOST[j][I3] == 2 && VZDIALENOST[j][I2] >= 3) {
      ZACIATOK = PRECISLUJ[j];
      return ZACIATOK != 0;
    }
  }
  return false;
}

// ------------------------------------------------------------ the cycle

// Opens a gap of `count` places after position i; false when the table has no room.
bool OPEN_GAP(int32_t i, int32_t count) {
  if (DLZKA_DOM + count > 100) return false;
  for (int32_t l = DLZKA_DOM; l >= i + 1; --l) DOM_KRUZNICA[l + count] = DOM_KRUZNICA[l];
  DLZKA_DOM = DLZKA_DOM + count;
  return true;
}

// The found sequence to input numbers with every pair's middle put between its ends; a
// pair whose ends are not next to each other is passed over. False on an overflow.
bool BUILD_CYCLE() {
  for (int32_t j = 1; j <= DLZKA_DOM; ++j) DOM_KRUZNICA[j] = PRECISLUJINV[DOM_KRUZNICA[j]];
  DLZKA_DOM = DLZKA_DOM + 1;
  DOM_KRUZNICA[DLZKA_DOM] = DOM_KRUZNICA[1];
  for (int32_t k = 1; k <= POCET_VYNIMIEK; ++k) {
    const int32_t p = PRECISLUJINV[V1[k]];
    const int32_t q = PRECISLUJINV[V2[k]];
    int32_t i = 1;
    while (i < DLZKA_DOM && !((DOM_KRUZNICA[i] == p && DOM_KRUZNICA[i + 1] == q) ||
                              (DOM_KRUZNICA[i] == q && DOM_KRUZNICA[i + 1] == p))) {
      ++i;
    }
    if (i == DLZKA_DOM) continue;
    if (MEDZI_NIMI[p][q] < 100) {
      const int32_t m = MEDZI_NIMI[p][q];
      if (!OPEN_GAP(i, 1)) return false;
      DOM_KRUZNICA[i + 1] = m;
    } else {
      const int32_t x =
          DOM_KRUZNICA[i] == p && DOM_KRUZNICA[i + 1] == q ? MEDZI_NIMI[p][q] : MEDZI_NIMI[q][p];
      if (!OPEN_GAP(i, 2)) return false;
      DOM_KRUZNICA[i + 1] = x / 100;
      DOM_KRUZNICA[i + 2] = x % 100;
    }
  }
  DLZKA_DOM = DLZKA_DOM - 1;
  return true;
}

// DOM_KRUZNICA[1..DLZKA_DOM] is a dominating cycle of the input graph: at least 3
// vertices, all distinct, each two consecutive ones and the last and the first adjacent
// (listed by each other), and every edge with an end on it.
bool IS_A_DOMINATING_CYCLE() {
  const int32_t n = V_POCET_VRCHOLOV;
  const int32_t L = DLZKA_DOM;
  if (L < 3) return false;
  static bool MATICA[101][101];
  for (int32_t v = 1; v <= n; ++v) {
    for (int32_t w = 1; w <= n; ++w) MATICA[v][w] = false;
  }
  for (int32_t v = 1; v <= n; ++v) {
    for (int32_t k = 1; k <= V_POCET_SUSEDOV[v]; ++k) MATICA[v][V_SUSEDIA[v][k]] = true;
  }
  for (int32_t i = 1; i <= L; ++i) {
    for (int32_t j = i + 1; j <= L; ++j) {
      if (DOM_KRUZNICA[i] == DOM_KRUZNICA[j]) return false;
    }
  }
  for (int32_t i = 1; i <= L; ++i) {
    const int32_t x = DOM_KRUZNICA[i];
    const int32_t y = DOM_KRUZNICA[i == L ? 1 : i + 1];
    if (!MATICA[x][y] || !MATICA[y][x]) return false;
  }
  bool V_KRUZNICI[101] = {};
  for (int32_t i = 1; i <= L; ++i) V_KRUZNICI[DOM_KRUZNICA[i]] = true;
  for (int32_t v = 1; v <= n; ++v) {
    for (int32_t k = 1; k <= V_POCET_SUSEDOV[v]; ++k) {
      if (!V_KRUZNICI[v] && !V_KRUZNICI[V_SUSEDIA[v][k]]) return false;
    }
  }
  return true;
}

// The search, the cycle and its check, once the construction has chosen ZACIATOK.
bool SEARCH_AND_CHECK() {
  return SEARCH(GRAF, ZACIATOK, KRUZNICA) && BUILD_CYCLE() && IS_A_DOMINATING_CYCLE();
}

// ------------------------------------------------------------ the three attempts

bool ONE_FORK(int32_t I) {
  DEFINED = true;
  BUILD_REDUCED_GRAPH({I});
  POCET_VYNIMIEK = 0;
  for (int32_t j = 1; j <= 3; ++j) {
    const int32_t A = V_SUSEDIA[I][j];
    int32_t B = 0;
    int32_t C = 0;
    OTHER_TWO(A, I, B, C);
    ADD_EXCEPTION_PAIR(B, C, A);
  }
  if (!DEFINED || POCET_VRCHOLOV < 1) return false;
  ZACIATOK = 1;
  return SEARCH_AND_CHECK();
}

bool TWO_FORKS(int32_t I1, int32_t I2) {
  DEFINED = true;
  BUILD_REDUCED_GRAPH({I1, I2});
  POCET_VYNIMIEK = 0;
  FAR_PAIRS(I1, {I2});
  FAR_PAIRS(I2, {I1});
  BRIDGED_PAIRS(I1, I2);
  ADJACENT_PAIRS(I1, I2);
  if (!DEFINED || !CHOOSE_ZACIATOK()) return false;
  return SEARCH_AND_CHECK();
}

bool THREE_FORKS(int32_t I1, int32_t I2, int32_t I3) {
  DEFINED = true;
  BUILD_REDUCED_GRAPH({I1, I2, I3});
  POCET_VYNIMIEK = 0;
  FAR_PAIRS(I1, {I2});
  FAR_PAIRS(I2, {I1, I3});
  FAR_PAIRS(I3, {I2});
  BRIDGED_PAIRS(I1, I2);
  ADJACENT_PAIRS(I1, I2);
  BRIDGED_PAIRS(I3, I2);
  ADJACENT_PAIRS(I3, I2);
  if (!DEFINED) return false;
  if (!CHOOSE_ZACIATOK() && !CHOOSE_FALLBACK(I2, I3)) return false;
  return SEARCH_AND_CHECK();
}

// ------------------------------------------------------------ the program

void CYCLE_FOUND() {
  TextWriter& console = TextWriter::console();
  console.write_int(ZNACKA);
  console.write(PROGRAM->found_text);
  console.end_line();
  PROTOKOL.found = PROTOKOL.found + 1;
  NASLO_SA = true;
  if (PROGRAM->every_choice) graphtext::write_graph_lines(G, VSTUPNY_GRAF);
  graphtext::write_cycle_lines(G, DLZKA_DOM, DOM_KRUZNICA);
}

// True while the next fork choice is to be tried.
bool GOES_ON() { return !NASLO_SA || PROGRAM->every_choice; }

void ONE_GRAPH() {
  graphtext::read_graph_record(F, VSTUPNY_GRAF);
  if (!PROGRAM->every_choice) graphtext::write_graph_lines(G, VSTUPNY_GRAF);
  COMPUTE_VZDIALENOST();
  NASLO_SA = false;
  const int32_t n = V_POCET_VRCHOLOV;
  if (PROGRAM->forks == 1) {
    for (int32_t I = 1; I <= n && GOES_ON(); ++I) {
      if (ONE_FORK(I)) CYCLE_FOUND();
    }
  } else if (PROGRAM->forks == 2) {
    for (int32_t I1 = 1; I1 <= n - 1; ++I1) {
      for (int32_t I2 = I1 + 1; I2 <= n; ++I2) {
        if (GOES_ON() && VZDIALENOST[I1][I2] >= 3 && TWO_FORKS(I1, I2)) CYCLE_FOUND();
      }
    }
  } else {
    for (int32_t I1 = 1; I1 <= n - 2; ++I1) {
      for (int32_t I2 = I1 + 1; I2 <= n - 1; ++I2) {
        for (int32_t I3 = I2 + 1; I3 <= n; ++I3) {
          if (GOES_ON() && VZDIALENOST[I1][I2] >= 3 && VZDIALENOST[I2][I3] >= 3 &&
              VZDIALENOST[I1][I3] >= 5 && THREE_FORKS(I1, I2, I3)) {
            CYCLE_FOUND();
          }
        }
      }
    }
  }
  if (NASLO_SA) return;
  if (PROGRAM->every_choice) graphtext::write_graph_lines(G, VSTUPNY_GRAF);
  graphtext::write_no_cycle_lines(G);
  TextWriter& console = TextWriter::console();
  console.write("Pre ");
  console.write_int(ZNACKA);
  console.write(PROGRAM->not_found_text);
  console.end_line();
  if (PROGRAM->lists_unfound) {
    PROTOKOL.add_unfound(ZNACKA);
  } else {
    PROTOKOL.unfound = PROTOKOL.unfound + 1;
  }
}

}  // namespace

int run_literal_cycle_search(const CycleSearchProgram& program, PathSearch search) {
  PROGRAM = &program;
  SEARCH = search;
  FILL_MOCNINA();
  // The files as the programs open them: the outputs emptied only by the first record.
  graphtext::RunFiles files;
  files.open_output(G, program.result);
  F.open(program.input);
  PROTOKOL.create(files, program.protocol);
  while (graphtext::more_graph_records(F)) ONE_GRAPH();
  PROTOKOL.finish_cycle_search(program.closing_line_end);
  F.close();
  G.close();
  PROTOKOL.close();
  return 0;
}
