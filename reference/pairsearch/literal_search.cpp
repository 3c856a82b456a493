/*
 * Finds, by trying every candidate in turn, a pair of matchings whose removal from a graph with a
 * cycle leaves a graph that is bipartite after suppression, for each matching. POLOZKY lists the
 * items (chords, then vertices off the cycle). VYHLADAVANIE steps a base-3 counter over their
 * states, and KANDIDAT turns each counter value into M1 and M2. Each matching then goes through
 * ODOBER_PARENIE, HOMEOMORFNY and JE_BIPARTITNY on fresh copies. POCET_KANDIDATOV is shared state
 * that VYHLADAVANIE resets on every call.
 */
#include "literal_search.h"

#include <cstdlib>

namespace literal {

int64_t POCET_KANDIDATOV = 0;

// Copies only the vertex count, degrees and lists, then deletes each matching edge from both ends'
// lists. Where an end is listed more than once, its last occurrence goes and later entries shift
// down one slot. An edge absent from a list leaves that list unchanged.
CycleGraph ODOBER_PARENIE(CycleGraph G, Matching M) {
  CycleGraph H;
  H.vertex_count = G.vertex_count;
  for (int16_t v = 1; v <= G.vertex_count; ++v) H.degree[v] = G.degree[v];
  for (int16_t v = 1; v <= G.vertex_count; ++v) {
    for (int16_t k = 1; k <= H.degree[v]; ++k) H.neighbours[v][k] = G.neighbours[v][k];
  }
  for (int16_t i = 1; i <= M.edge_count; ++i) {
    const int16_t A = M.end1[i];
    const int16_t B = M.end2[i];
    int16_t POZICIA = 0;
    for (int16_t k = 1; k <= H.degree[A]; ++k) {
      if (H.neighbours[A][k] == B) POZICIA = k;
    }
    if (POZICIA > 0) {
      H.degree[A] = static_cast<int16_t>(H.degree[A] - 1);
      for (int16_t k = POZICIA; k <= H.degree[A]; ++k) H.neighbours[A][k] = H.neighbours[A][k + 1];
    }
    POZICIA = 0;
    for (int16_t k = 1; k <= H.degree[B]; ++k) {
      if (H.neighbours[B][k] == A) POZICIA = k;
    }
    if (POZICIA > 0) {
      H.degree[B] = static_cast<int16_t>(H.degree[B] - 1);
      for (int16_t k = POZICIA; k <= H.degree[B]; ++k) H.neighbours[B][k] = H.neighbours[B][k + 1];
    }
  }
  return H;
}

// Suppresses degree-2 vertices whose two neighbours differ, renumbers the survivors and rebuilds
// their lists with repeated neighbours merged.
CycleGraph HOMEOMORFNY(CycleGraph G) {
  const int16_t n = G.vertex_count;
  bool UPRAV = true;
  // A pass that suppresses anything is followed by another, so the loop ends only after a pass
  // with no change.
  while (UPRAV) {
    UPRAV = false;
    for (int16_t I = 1; I <= n; ++I) {
      if (G.degree[I] == 2 && G.neighbours[I][1] != G.neighbours[I][2]) {
        UPRAV = true;
        const int16_t A = G.neighbours[I][1];
        const int16_t B = G.neighbours[I][2];
        G.degree[I] = 0;
        for (int16_t k = 1; k <= G.degree[A]; ++k) {
          if (G.neighbours[A][k] == I) G.neighbours[A][k] = B;
        }
        for (int16_t k = 1; k <= G.degree[B]; ++k) {
          if (G.neighbours[B][k] == I) G.neighbours[B][k] = A;
        }
      }
    }
  }

  // Old number to new, 0 for suppressed vertices: with 2 and 4 suppressed out of 5, the vertices
  // 1, 3, 5 become 1, 2, 3.
  int16_t PRECISLUJ[MAX_VERTICES + 1];
  PRECISLUJ[0] = 0;
  for (int16_t v = 1; v <= n; ++v) PRECISLUJ[v] = 0;
  int16_t CISLO = 0;
  for (int16_t v = 1; v <= n; ++v) {
    if (G.degree[v] > 0) {
      CISLO = static_cast<int16_t>(CISLO + 1);
      PRECISLUJ[v] = CISLO;
    }
  }
  CycleGraph H;
  H.vertex_count = CISLO;
  for (int16_t a = 1; a <= CISLO; ++a) H.degree[a] = 0;
  for (int16_t I = 1; I <= n; ++I) {
    const int16_t d = G.degree[I];
    const int16_t A = PRECISLUJ[I];
    if (d == 1) {
      H.degree[A] = 1;
      H.neighbours[A][1] = PRECISLUJ[G.neighbours[I][1]];
    } else if (d == 2) {
      const int16_t B = PRECISLUJ[G.neighbours[I][1]];
      const int16_t C = PRECISLUJ[G.neighbours[I][2]];
      if (B == C) {
        H.degree[A] = 1;
        H.neighbours[A][1] = B;
      } else {
        H.degree[A] = 2;
        H.neighbours[A][1] = B;
        H.neighbours[A][2] = C;
      }
    } else if (d == 3) {
      const int16_t B = PRECISLUJ[G.neighbours[I][1]];
      const int16_t C = PRECISLUJ[G.neighbours[I][2]];
      const int16_t D = PRECISLUJ[G.neighbours[I][3]];
      if (B == C && C == D) {
        H.degree[A] = 1;
        H.neighbours[A][1] = B;
      } else if (B == C && C != D) {
        H.degree[A] = 2;
        H.neighbours[A][1] = B;
        H.neighbours[A][2] = D;
      } else if (B == D && D != C) {
        H.degree[A] = 2;
        H.neighbours[A][1] = B;
        H.neighbours[A][2] = C;
      } else if (C == D && D != B) {
        H.degree[A] = 2;
        H.neighbours[A][1] = B;
        H.neighbours[A][2] = C;
      } else {
        H.degree[A] = 3;
        H.neighbours[A][1] = B;
        H.neighbours[A][2] = C;
        H.neighbours[A][3] = D;
      }
    }
    // d = 0: the vertex is gone; d above 3: it keeps its number and an empty list.
  }
  return H;
}

// Depth-first 2-colouring: an uncoloured neighbour gets the other colour, and a neighbour of the
// same colour clears bipartite, after which every call returns at once.
void DO_HLBKY(CycleGraph& H, int16_t V, int16_t F) {
  if (!H.bipartite) return;
  H.colour[V] = F;
  const int16_t stupen = H.degree[V];
  for (int16_t i = 1; i <= stupen; ++i) {
    const int16_t W = H.neighbours[V][i];
    // An entry that names no vertex (left by a malformed record) is not followed.
    if (W < 1 || W > H.vertex_count) continue;
    if (H.colour[W] == -1) {
      DO_HLBKY(H, W, static_cast<int16_t>((F + 1) % 2));
    } else if (H.colour[W] == F) {
      H.bipartite = false;
    }
  }
}

// Colouring starts only at vertex 1, so vertices it does not reach keep -1 and are never compared.
// A graph of no vertices counts as bipartite.
bool JE_BIPARTITNY(CycleGraph& H) {
  for (int16_t v = 1; v <= H.vertex_count; ++v) H.colour[v] = -1;
  H.bipartite = true;
  if (H.vertex_count >= 1) DO_HLBKY(H, 1, 0);
  return H.bipartite;
}

POLOZKY_LITERAL POLOZKY(CycleGraph G) {
  const int16_t n = G.vertex_count;
  const int16_t L = G.cycle_length;
  // G is a copy, so these wrap entries leave the caller's cycle untouched; they let positions 1
  // and L see their cycle neighbours.
  G.cycle[0] = G.cycle[L];
  G.cycle[L + 1] = G.cycle[1];
  int16_t POLOHA[MAX_VERTICES + 1];
  for (int16_t v = 1; v <= n; ++v) POLOHA[v] = 0;
  for (int16_t i = 1; i <= L; ++i) POLOHA[G.cycle[i]] = i;

  POLOZKY_LITERAL p;
  p.N = 0;
  for (int16_t I = 1; I <= n; ++I) {
    for (int16_t J = 1; J <= G.degree[I]; ++J) {
      const int16_t A = I;
      const int16_t B = G.neighbours[I][J];
      // A chord joins two cycle vertices that are not consecutive on the cycle; A < B records each
      // chord once.
      if (A < B && POLOHA[A] > 0 && POLOHA[B] > 0 && G.cycle[POLOHA[A] - 1] != B &&
          G.cycle[POLOHA[A] + 1] != B) {
        if (p.N == MAX_COUNTER_ITEMS) std::abort();
        ++p.N;
        p.CHORDA[p.N] = true;
        p.HRANY[p.N][1] = A;
        p.HRANY[p.N][2] = B;
      }
    }
  }
  // Each vertex off the cycle is one item holding its three edges as (I, neighbour k) in
  // HRANY[1..6].
  for (int16_t I = 1; I <= n; ++I) {
    if (POLOHA[I] == 0) {
      if (p.N == MAX_COUNTER_ITEMS) std::abort();
      ++p.N;
      p.CHORDA[p.N] = false;
      p.HRANY[p.N][1] = I;
      p.HRANY[p.N][2] = G.neighbours[I][1];
      p.HRANY[p.N][3] = I;
      p.HRANY[p.N][4] = G.neighbours[I][2];
      p.HRANY[p.N][5] = I;
      p.HRANY[p.N][6] = G.neighbours[I][3];
    }
  }
  return p;
}

// Chord states: 0 adds nothing, 1 adds the chord to M1, 2 adds it to M2. Off-cycle states use
// neighbours (1,2), (1,3) and (2,3) for (M1,M2), so M1 and M2 always take different edges of the
// vertex.
void KANDIDAT(const POLOZKY_LITERAL& p, const int16_t* P, Matching& M1, Matching& M2) {
  M1.edge_count = 0;
  M2.edge_count = 0;
  for (int16_t i = 1; i <= p.N; ++i) {
    if (p.CHORDA[i]) {
      if (P[i] == 1) add_edge(M1, p.HRANY[i][1], p.HRANY[i][2]);
      if (P[i] == 2) add_edge(M2, p.HRANY[i][1], p.HRANY[i][2]);
    } else if (P[i] == 0) {
      add_edge(M1, p.HRANY[i][1], p.HRANY[i][2]);
      add_edge(M2, p.HRANY[i][3], p.HRANY[i][4]);
    } else if (P[i] == 1) {
      add_edge(M1, p.HRANY[i][1], p.HRANY[i][2]);
      add_edge(M2, p.HRANY[i][5], p.HRANY[i][6]);
    } else {
      add_edge(M1, p.HRANY[i][3], p.HRANY[i][4]);
      add_edge(M2, p.HRANY[i][5], p.HRANY[i][6]);
    }
  }
}

bool PRECHADZA(const CycleGraph& G, const Matching& M) {
  CycleGraph H = literal::HOMEOMORFNY(literal::ODOBER_PARENIE(G, M));
  return literal::JE_BIPARTITNY(H);
}

PairResult VYHLADAVANIE(CycleGraph G) {
  const POLOZKY_LITERAL p = POLOZKY(G);
  const int16_t N = p.N;

  bool found = false;
  int16_t P[MAX_VERTICES + 1];
  for (int16_t i = 1; i <= N + 1; ++i) P[i] = 0;
  P[1] = -1;
  Matching M1;
  Matching M2;
  CycleGraph H1;
  CycleGraph H2;
  POCET_KANDIDATOV = 0;
  // P[1] is the lowest digit and P[N+1] the carry slot; P[1] starts at -1 so the first increment
  // gives all zeros. For N = 2 the order is (0,0), (1,0), (2,0), (0,1) … (2,2), and the next carry
  // sets P[3] after 9 candidates.
  while (!found && P[N + 1] == 0) {
    P[1] = static_cast<int16_t>(P[1] + 1);
    int16_t i = 1;
    while (P[i] == 3) {
      P[i] = 0;
      P[i + 1] = static_cast<int16_t>(P[i + 1] + 1);
      ++i;
    }
    // The carry past the last item ends the search; the counter has wrapped to the
    // first candidate, which has already failed.
    if (P[N + 1] != 0) break;

    KANDIDAT(p, P, M1, M2);
    ++POCET_KANDIDATOV;

    // M2's graph is built only when M1 passes.
    H1 = literal::HOMEOMORFNY(literal::ODOBER_PARENIE(G, M1));
    if (literal::JE_BIPARTITNY(H1)) {
      H2 = literal::HOMEOMORFNY(literal::ODOBER_PARENIE(G, M2));
      if (literal::JE_BIPARTITNY(H2)) found = true;
    }
  }

  PairResult vysledok;
  vysledok.found = found;
  vysledok.m1 = M1;
  vysledok.m2 = M2;
  // After a failed search M1 and M2 still hold the last candidate tried, so they are emptied.
  if (!found) {
    vysledok.m1.edge_count = 0;
    vysledok.m2.edge_count = 0;
  }
  return vysledok;
}

PairResult search(const CycleGraph& G, SearchTables& /*unused*/) {
  return literal::VYHLADAVANIE(G);
}

}  // namespace literal
