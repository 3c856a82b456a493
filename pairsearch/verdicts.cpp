#include "verdicts.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#include "graph_operations.h"

// Why parities of cycle positions decide a matching, when G is a simple cubic graph with
// the dominating cycle C (positions 1..L):
//
// Every cycle vertex has one edge off C: a chord, or an edge to a vertex off C, whose
// three neighbours are cycle vertices. A candidate matching M holds no cycle edge and
// exactly one edge of every vertex off C. Call a cycle vertex saturated when its edge
// off C is in M, and let U be the other cycle vertices. In G - M every vertex off C and
// every saturated vertex has degree 2 and every vertex of U degree 3. So G - M is a
// cubic multigraph on U with every edge subdivided: the arcs of C between vertices of U
// that follow each other around C, the chords not in M (both ends in U), and for every
// vertex v off C a path through v between its two neighbours whose edge is not in M
// (both in U). None of these is a loop when |U| >= 2 (U then has two vertices on every
// arc, the ends of a chord differ, and so do two neighbours of v), so HOMEOMORFNY
// suppresses every inner vertex of them and merges the parallel edges this makes: the
// result is the simple graph underlying that multigraph, connected through the arcs of
// C. Its vertices of U lie on a cycle in order of position, of even length |U| (L is
// twice the chords plus three times the vertices off C; M takes both ends of each chord
// in it and one neighbour of each vertex off C), so a 2-colouring must alternate along
// it: the result is bipartite exactly when every remaining chord, and every vertex off
// C through its two remaining edges, joins positions p < q with an odd number of
// positions of U in [p, q). When U is empty (no vertex off C and every chord in M), G - M
// is the cycle C alone; suppression leaves two vertices joined twice, merged into one
// edge: bipartite, as the rule with no condition says. A record that is not of this
// shape (only tests and a fuzzer search one) is tested matching by matching instead.
//
// The parity of |U ∩ [p, q)| is (q - p) minus the parity of the saturated positions in
// [p, q), and each item saturates its own positions (a chord both ends or none, a vertex
// off C one neighbour), depending on its bit only. So each condition is "the parity of
// x & a is gama" for an index x, with a and gama computed once per record, and a whole
// word of 64 indices is checked with a table of the parities of the low six bits and one
// popcount of the high ones.

namespace {

// The search's copy of the graph for the matching-by-matching test: the lists only,
// with room for the three entries a record gives each vertex (the operations only ever
// shorten lists).
struct PRACOVNY_GRAF {
  int16_t POCET_VRCHOLOV;
  bool JE_BIP;
  int16_t POCET_SUSEDOV[MAX_VRCHOLOV + 1];
  int16_t SUSEDIA[MAX_VRCHOLOV + 1][4];
  int16_t FARBA[MAX_VRCHOLOV + 1];
};

// Cycle positions an item touches: a chord's ends in POLOHY[1..2], a vertex's
// neighbours s1, s2, s3 in POLOHY[1..3].
struct POLOHY_POLOZKY {
  int16_t POLOHY[4];
};

bool ZOZNAM_OBSAHUJE(const TGRAF& G, int16_t v, int16_t w) {
  for (int16_t k = 1; k <= G.POCET_SUSEDOV[v]; ++k) {
    if (G.SUSEDIA[v][k] == w) return true;
  }
  return false;
}

// True when G is a simple cubic graph and its cycle a dominating cycle of it: at least
// 3 distinct vertices, each listing its two cycle neighbours once and a third vertex,
// not itself, that lists it back; every vertex off the cycle listing three distinct
// cycle vertices that list it back. Fills POLOHA[1..n] (0 off the cycle).
bool MA_TVAR_KRUZNICE(const TGRAF& G, int16_t* POLOHA) {
  const int16_t n = G.POCET_VRCHOLOV;
  const int16_t L = G.DLZKA_DOM;
  if (L < 3 || L > n) return false;
  for (int16_t v = 1; v <= n; ++v) {
    if (G.POCET_SUSEDOV[v] != 3) return false;
    POLOHA[v] = 0;
  }
  for (int16_t i = 1; i <= L; ++i) {
    if (POLOHA[G.DOMINUJUCA[i]] != 0) return false;
    POLOHA[G.DOMINUJUCA[i]] = i;
  }
  for (int16_t i = 1; i <= L; ++i) {
    const int16_t v = G.DOMINUJUCA[i];
    const int16_t pred = G.DOMINUJUCA[i == 1 ? L : i - 1];
    const int16_t za = G.DOMINUJUCA[i == L ? 1 : i + 1];
    int pocet_pred = 0;
    int pocet_za = 0;
    int16_t treti = v;
    for (int16_t k = 1; k <= 3; ++k) {
      const int16_t s = G.SUSEDIA[v][k];
      if (s == pred) {
        ++pocet_pred;
      } else if (s == za) {
        ++pocet_za;
      } else {
        treti = s;
      }
    }
    if (pocet_pred != 1 || pocet_za != 1 || treti == v || !ZOZNAM_OBSAHUJE(G, treti, v)) {
      return false;
    }
  }
  for (int16_t v = 1; v <= n; ++v) {
    if (POLOHA[v] != 0) continue;
    const int16_t* s = G.SUSEDIA[v];
    if (s[1] == s[2] || s[1] == s[3] || s[2] == s[3]) return false;
    for (int16_t k = 1; k <= 3; ++k) {
      if (POLOHA[s[k]] == 0 || !ZOZNAM_OBSAHUJE(G, s[k], v)) return false;
    }
  }
  return true;
}

// Bit t of PARITA_NIZKYCH[m] is the parity of m & t.
constexpr std::array<uint64_t, 64> PARITA_NIZKYCH = [] {
  std::array<uint64_t, 64> tabulka{};
  for (uint32_t m = 0; m < 64; ++m) {
    for (uint32_t t = 0; t < 64; ++t) {
      if (std::popcount(m & t) & 1) tabulka[m] |= uint64_t{1} << t;
    }
  }
  return tabulka;
}();

// Bit t of BIT_INDEXU[j] is bit j of t.
constexpr uint64_t BIT_INDEXU[6] = {0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
                                    0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};
constexpr uint64_t VSETKY = ~uint64_t{0};

// The condition that an odd number of positions of U lie in [p, q), p < q the positions x
// and y. Matching `parenie` saturates, for an item with bit 0, no position of a chord and
// neighbour s1 (M1) or s3 (M2) of a vertex; with bit 1 both ends of a chord and
// neighbour s2.
PODMIENKA NEPARNY_USEK(const POLOZKY& polozky, const POLOHY_POLOZKY* polohy, int parenie,
                       int16_t x, int16_t y) {
  const int16_t p = x < y ? x : y;
  const int16_t q = x < y ? y : x;
  auto v_useku = [p, q](int16_t poloha) { return p <= poloha && poloha < q; };
  const int16_t zaklad = parenie == 1 ? 1 : 3;
  PODMIENKA podmienka{0, ((q - p) & 1) == 0};
  for (int16_t j = 1; j <= polozky.N; ++j) {
    const int16_t* P = polohy[j].POLOHY;
    const bool pri_0 = !polozky.CHORDA[j] && v_useku(P[zaklad]);
    const bool pri_1 = polozky.CHORDA[j] ? v_useku(P[1]) != v_useku(P[2]) : v_useku(P[2]);
    podmienka.gama ^= pri_0;
    if (pri_0 != pri_1) podmienka.a |= uint64_t{1} << (j - 1);
  }
  return podmienka;
}

// The requirement of item i on the index of matching `parenie`: a chord not in the
// matching, and a vertex off the cycle through the two neighbours whose edges stay.
POZIADAVKA POZIADAVKA_POLOZKY(const POLOZKY& polozky, const POLOHY_POLOZKY* polohy, int parenie,
                              int16_t i) {
  const int16_t* P = polohy[i].POLOHY;
  POZIADAVKA poziadavka{};
  if (polozky.CHORDA[i]) {
    poziadavka.ma[0] = true;
    poziadavka.podmienka[0] = NEPARNY_USEK(polozky, polohy, parenie, P[1], P[2]);
    return poziadavka;
  }
  poziadavka.ma[0] = poziadavka.ma[1] = true;
  poziadavka.podmienka[0] =
      parenie == 1 ? NEPARNY_USEK(polozky, polohy, 1, P[2], P[3])   // M1 took v-s1
                   : NEPARNY_USEK(polozky, polohy, 2, P[1], P[2]);  // M2 took v-s3
  poziadavka.podmienka[1] = NEPARNY_USEK(polozky, polohy, parenie, P[1], P[3]);  // took v-s2
  return poziadavka;
}

// The indices 64 w .. 64 w + 63 that satisfy the condition, as a word.
uint64_t SPLNAJU(const PODMIENKA& podmienka, uint32_t w) {
  const bool vysoke = std::popcount((podmienka.a >> 6) & w) & 1;
  return PARITA_NIZKYCH[podmienka.a & 63] ^ (vysoke != podmienka.gama ? 0 : VSETKY);
}

uint32_t SLOV(int16_t N) { return N >= 6 ? uint32_t{1} << (N - 6) : 1; }

uint64_t PLATNE_BITY(int16_t N) { return N >= 6 ? VSETKY : (uint64_t{1} << (1u << N)) - 1; }

void VYPLN_PODLA_KRUZNICE(int16_t N, const POZIADAVKA* poziadavky, uint64_t* tabulka) {
  for (uint32_t w = 0; w < SLOV(N); ++w) {
    uint64_t slovo = PLATNE_BITY(N);
    for (int16_t i = 1; i <= N && slovo != 0; ++i) {
      const POZIADAVKA& r = poziadavky[i];
      const int bit = i - 1;
      if (bit < 6) {
        const uint64_t pri_1 = BIT_INDEXU[bit];
        const uint64_t s0 = r.ma[0] ? SPLNAJU(r.podmienka[0], w) : VSETKY;
        const uint64_t s1 = r.ma[1] ? SPLNAJU(r.podmienka[1], w) : VSETKY;
        slovo &= (pri_1 & s1) | (~pri_1 & s0);
      } else {
        const uint32_t b = (w >> (bit - 6)) & 1u;
        if (r.ma[b]) slovo &= SPLNAJU(r.podmienka[b], w);
      }
    }
    tabulka[w] = slovo;
  }
}

PRACOVNY_GRAF PRACOVNA_KOPIA(const TGRAF& G) {
  PRACOVNY_GRAF W;
  W.POCET_VRCHOLOV = G.POCET_VRCHOLOV;
  for (int16_t v = 1; v <= G.POCET_VRCHOLOV; ++v) {
    assert(G.POCET_SUSEDOV[v] <= 3);
    W.POCET_SUSEDOV[v] = G.POCET_SUSEDOV[v];
    for (int16_t k = 1; k <= G.POCET_SUSEDOV[v]; ++k) W.SUSEDIA[v][k] = G.SUSEDIA[v][k];
  }
  return W;
}

// The definition itself, matching by matching. Whether a matching passes depends only
// on its set of edges: ODOBER_PARENIE removes, for each edge, the last occurrence of each
// end from the other end's list, and removals of different values from one list commute
// while k removals of one value take its last k occurrences whatever comes between. So
// the verdict of a matching is that of its index, for any record.
void VYPLN_OPERACIAMI(const TGRAF& G, const POLOZKY& polozky, int parenie, uint64_t* tabulka) {
  const PRACOVNY_GRAF W = PRACOVNA_KOPIA(G);
  std::memset(tabulka, 0, SLOV(polozky.N) * sizeof tabulka[0]);
  PARENIE M;
  for (uint32_t x = 0; x < (uint32_t{1} << polozky.N); ++x) {
    ZOSTAV_PARENIE(polozky, x, parenie, M);
    PRACOVNY_GRAF H = HOMEOMORFNY(ODOBER_PARENIE(W, M));
    if (JE_BIPARTITNY(H)) tabulka[x >> 6] |= uint64_t{1} << (x & 63);
  }
}

}  // namespace

uint64_t PRESIEL_M1[SLOV_TABULKY];
uint64_t PRESIEL_M2[SLOV_TABULKY];

bool PRIPRAV_POZIADAVKY(const TGRAF& G, const POLOZKY& polozky, POZIADAVKY& poziadavky) {
  int16_t POLOHA[MAX_VRCHOLOV + 1];
  if (polozky.N > MAX_POLOZIEK_KRUZNICE || !MA_TVAR_KRUZNICE(G, POLOHA)) return false;
  POLOHY_POLOZKY polohy[MAX_POLOZIEK_KRUZNICE + 1];
  for (int16_t i = 1; i <= polozky.N; ++i) {
    const int16_t* hrany = polozky.HRANY[i];
    if (polozky.CHORDA[i]) {
      polohy[i] = {{0, POLOHA[hrany[1]], POLOHA[hrany[2]], 0}};
    } else {
      polohy[i] = {{0, POLOHA[hrany[2]], POLOHA[hrany[4]], POLOHA[hrany[6]]}};
    }
  }
  for (int parenie = 1; parenie <= 2; ++parenie) {
    for (int16_t i = 1; i <= polozky.N; ++i) {
      poziadavky.pre[parenie - 1][i] = POZIADAVKA_POLOZKY(polozky, polohy, parenie, i);
    }
  }
  return true;
}

bool VYPLN_VERDIKTY(const TGRAF& G, const POLOZKY& polozky) {
  assert(polozky.N >= 1 && polozky.N <= MAX_POLOZIEK_HLADANIA);
  POZIADAVKY poziadavky;
  if (!PRIPRAV_POZIADAVKY(G, polozky, poziadavky)) {
    VYPLN_OPERACIAMI(G, polozky, 1, PRESIEL_M1);
    VYPLN_OPERACIAMI(G, polozky, 2, PRESIEL_M2);
    return false;
  }
  VYPLN_PODLA_KRUZNICE(polozky.N, poziadavky.pre[0], PRESIEL_M1);
  VYPLN_PODLA_KRUZNICE(polozky.N, poziadavky.pre[1], PRESIEL_M2);
  return true;
}
