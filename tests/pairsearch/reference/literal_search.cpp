/*
 * Searches a cubic graph with a dominating cycle for two matchings that each pass a parity test:
 * removing the matching, suppressing degree-2 vertices and 2-colouring what is left. POLOZKY turns
 * the graph into items (chords and off-cycle vertices), VYHLADAVANIE counts through every base-3
 * state of those items, and KANDIDAT turns each state into a pair M1, M2. Each matching goes
 * through ODOBER_PARENIE, then HOMEOMORFNY, then JE_BIPARTITNY. POCET_KANDIDATOV is shared state,
 * reset and advanced by each search and read afterwards.
 */
#include "literal_search.h"

#include <cstdlib>

namespace literal {

// Number of candidates the last VYHLADAVANIE call tried; for N items it is at most 3^N.
int64_t POCET_KANDIDATOV = 0;

// Works on a copy, so G is unchanged; only the vertex count, degrees and lists are copied into H.
TGRAF ODOBER_PARENIE(TGRAF G, PARENIE M) {
  TGRAF H;
  H.POCET_VRCHOLOV = G.POCET_VRCHOLOV;
  for (int16_t v = 1; v <= G.POCET_VRCHOLOV; ++v) H.POCET_SUSEDOV[v] = G.POCET_SUSEDOV[v];
  for (int16_t v = 1; v <= G.POCET_VRCHOLOV; ++v) {
    for (int16_t k = 1; k <= H.POCET_SUSEDOV[v]; ++k) H.SUSEDIA[v][k] = G.SUSEDIA[v][k];
  }
  for (int16_t i = 1; i <= M.POCET_HRAN; ++i) {
    const int16_t A = M.V1[i];
    const int16_t B = M.V2[i];
    int16_t POZICIA = 0;
    // If B appears more than once in A's list, only its last entry is removed, so each matching
    // edge drops one entry per end.
    for (int16_t k = 1; k <= H.POCET_SUSEDOV[A]; ++k) {
      if (H.SUSEDIA[A][k] == B) POZICIA = k;
    }
    // An edge missing from the lists is skipped rather than removing anything.
    if (POZICIA > 0) {
      H.POCET_SUSEDOV[A] = static_cast<int16_t>(H.POCET_SUSEDOV[A] - 1);
      for (int16_t k = POZICIA; k <= H.POCET_SUSEDOV[A]; ++k) H.SUSEDIA[A][k] = H.SUSEDIA[A][k + 1];
    }
    POZICIA = 0;
    for (int16_t k = 1; k <= H.POCET_SUSEDOV[B]; ++k) {
      if (H.SUSEDIA[B][k] == A) POZICIA = k;
    }
    if (POZICIA > 0) {
      H.POCET_SUSEDOV[B] = static_cast<int16_t>(H.POCET_SUSEDOV[B] - 1);
      for (int16_t k = POZICIA; k <= H.POCET_SUSEDOV[B]; ++k) H.SUSEDIA[B][k] = H.SUSEDIA[B][k + 1];
    }
  }
  return H;
}

TGRAF HOMEOMORFNY(TGRAF G) {
  const int16_t n = G.POCET_VRCHOLOV;
  bool UPRAV = true;
  while (UPRAV) {
    UPRAV = false;
    for (int16_t I = 1; I <= n; ++I) {
      // A vertex whose two entries name the same neighbour is a double edge and is kept. For
      // example, in the path 1-2-3 with vertex 2 of degree 2, vertex 2 gets degree 0 and the
      // entries of 1 and 3 now name each other.
      if (G.POCET_SUSEDOV[I] == 2 && G.SUSEDIA[I][1] != G.SUSEDIA[I][2]) {
        UPRAV = true;
        const int16_t A = G.SUSEDIA[I][1];
        const int16_t B = G.SUSEDIA[I][2];
        G.POCET_SUSEDOV[I] = 0;
        for (int16_t k = 1; k <= G.POCET_SUSEDOV[A]; ++k) {
          if (G.SUSEDIA[A][k] == I) G.SUSEDIA[A][k] = B;
        }
        for (int16_t k = 1; k <= G.POCET_SUSEDOV[B]; ++k) {
          if (G.SUSEDIA[B][k] == I) G.SUSEDIA[B][k] = A;
        }
      }
    }
  }

  // Vertices still having neighbours are renumbered 1, 2, ... in order; PRECISLUJ[0] = 0 maps
  // entries of removed vertices to 0.
  int16_t PRECISLUJ[MAX_VRCHOLOV + 1];
  PRECISLUJ[0] = 0;
  for (int16_t v = 1; v <= n; ++v) PRECISLUJ[v] = 0;
  int16_t CISLO = 0;
  for (int16_t v = 1; v <= n; ++v) {
    if (G.POCET_SUSEDOV[v] > 0) {
      CISLO = static_cast<int16_t>(CISLO + 1);
      PRECISLUJ[v] = CISLO;
    }
  }
  TGRAF H;
  H.POCET_VRCHOLOV = CISLO;
  for (int16_t a = 1; a <= CISLO; ++a) H.POCET_SUSEDOV[a] = 0;
  for (int16_t I = 1; I <= n; ++I) {
    const int16_t d = G.POCET_SUSEDOV[I];
    const int16_t A = PRECISLUJ[I];
    if (d == 1) {
      H.POCET_SUSEDOV[A] = 1;
      H.SUSEDIA[A][1] = PRECISLUJ[G.SUSEDIA[I][1]];
    } else if (d == 2) {
      const int16_t B = PRECISLUJ[G.SUSEDIA[I][1]];
      const int16_t C = PRECISLUJ[G.SUSEDIA[I][2]];
      if (B == C) {
        H.POCET_SUSEDOV[A] = 1;
        H.SUSEDIA[A][1] = B;
      } else {
        H.POCET_SUSEDOV[A] = 2;
        H.SUSEDIA[A][1] = B;
        H.SUSEDIA[A][2] = C;
      }
    } else if (d == 3) {
      const int16_t B = PRECISLUJ[G.SUSEDIA[I][1]];
      const int16_t C = PRECISLUJ[G.SUSEDIA[I][2]];
      const int16_t D = PRECISLUJ[G.SUSEDIA[I][3]];
      // Neighbour entries made equal by suppression are merged. For example, B = C ≠ D gives the
      // list B, D of degree 2.
      if (B == C && C == D) {
        H.POCET_SUSEDOV[A] = 1;
        H.SUSEDIA[A][1] = B;
      } else if (B == C && C != D) {
        H.POCET_SUSEDOV[A] = 2;
        H.SUSEDIA[A][1] = B;
        H.SUSEDIA[A][2] = D;
      } else if (B == D && D != C) {
        H.POCET_SUSEDOV[A] = 2;
        H.SUSEDIA[A][1] = B;
        H.SUSEDIA[A][2] = C;
      } else if (C == D && D != B) {
        H.POCET_SUSEDOV[A] = 2;
        H.SUSEDIA[A][1] = B;
        H.SUSEDIA[A][2] = C;
      } else {
        H.POCET_SUSEDOV[A] = 3;
        H.SUSEDIA[A][1] = B;
        H.SUSEDIA[A][2] = C;
        H.SUSEDIA[A][3] = D;
      }
    }
    // d = 0: the vertex is gone; d above 3: it keeps its number and an empty list.
  }
  return H;
}

void DO_HLBKY(TGRAF& H, int16_t V, int16_t F) {
  // Once a conflict is found, the remaining calls return at once.
  if (!H.JE_BIP) return;
  H.FARBA[V] = F;
  const int16_t stupen = H.POCET_SUSEDOV[V];
  for (int16_t i = 1; i <= stupen; ++i) {
    const int16_t W = H.SUSEDIA[V][i];
    // An entry that names no vertex (left by a malformed record) is not followed.
    if (W < 1 || W > H.POCET_VRCHOLOV) continue;
    if (H.FARBA[W] == -1) {
      // Colours alternate 0, 1, 0, ...; a neighbour that already has the same colour is an odd
      // cycle.
      DO_HLBKY(H, W, static_cast<int16_t>((F + 1) % 2));
    } else if (H.FARBA[W] == F) {
      H.JE_BIP = false;
    }
  }
}

bool JE_BIPARTITNY(TGRAF& H) {
  for (int16_t v = 1; v <= H.POCET_VRCHOLOV; ++v) H.FARBA[v] = -1;
  H.JE_BIP = true;
  // Colouring starts only from vertex 1, so only vertices reachable from it are checked.
  if (H.POCET_VRCHOLOV >= 1) DO_HLBKY(H, 1, 0);
  return H.JE_BIP;
}

POLOZKY_LITERAL POLOZKY(TGRAF G) {
  const int16_t n = G.POCET_VRCHOLOV;
  const int16_t L = G.DLZKA_DOM;
  // G is a copy, so these wrap-around sentinels make the cycle neighbours of positions 1 and L
  // visible without changing the caller's graph.
  G.DOMINUJUCA[0] = G.DOMINUJUCA[L];
  G.DOMINUJUCA[L + 1] = G.DOMINUJUCA[1];
  int16_t POLOHA[MAX_VRCHOLOV + 1];
  for (int16_t v = 1; v <= n; ++v) POLOHA[v] = 0;
  // POLOHA is 0 for a vertex off the cycle; a vertex listed twice keeps its last position.
  for (int16_t i = 1; i <= L; ++i) POLOHA[G.DOMINUJUCA[i]] = i;

  POLOZKY_LITERAL p;
  p.N = 0;
  for (int16_t I = 1; I <= n; ++I) {
    for (int16_t J = 1; J <= G.POCET_SUSEDOV[I]; ++J) {
      const int16_t A = I;
      const int16_t B = G.SUSEDIA[I][J];
      // A < B takes each chord once, from its lower end, and the position test drops edges between
      // cycle neighbours.
      if (A < B && POLOHA[A] > 0 && POLOHA[B] > 0 && G.DOMINUJUCA[POLOHA[A] - 1] != B &&
          G.DOMINUJUCA[POLOHA[A] + 1] != B) {
        if (p.N == MAX_POLOZIEK) std::abort();
        ++p.N;
        p.CHORDA[p.N] = true;
        p.HRANY[p.N][1] = A;
        p.HRANY[p.N][2] = B;
      }
    }
  }
  // Each off-cycle vertex becomes one item holding its three edges v-s1, v-s2 and v-s3.
  for (int16_t I = 1; I <= n; ++I) {
    if (POLOHA[I] == 0) {
      if (p.N == MAX_POLOZIEK) std::abort();
      ++p.N;
      p.CHORDA[p.N] = false;
      p.HRANY[p.N][1] = I;
      p.HRANY[p.N][2] = G.SUSEDIA[I][1];
      p.HRANY[p.N][3] = I;
      p.HRANY[p.N][4] = G.SUSEDIA[I][2];
      p.HRANY[p.N][5] = I;
      p.HRANY[p.N][6] = G.SUSEDIA[I][3];
    }
  }
  return p;
}

// Item states are 0, 1 or 2. A chord goes to nowhere, to M1 or to M2. A vertex item gives (s1,
// s2), (s1, s3) or (s2, s3) to (M1, M2), so M1 and M2 never share an item's edge.
void KANDIDAT(const POLOZKY_LITERAL& p, const int16_t* P, PARENIE& M1, PARENIE& M2) {
  M1.POCET_HRAN = 0;
  M2.POCET_HRAN = 0;
  for (int16_t i = 1; i <= p.N; ++i) {
    if (p.CHORDA[i]) {
      if (P[i] == 1) PRIDAJ_HRANU(M1, p.HRANY[i][1], p.HRANY[i][2]);
      if (P[i] == 2) PRIDAJ_HRANU(M2, p.HRANY[i][1], p.HRANY[i][2]);
    } else if (P[i] == 0) {
      PRIDAJ_HRANU(M1, p.HRANY[i][1], p.HRANY[i][2]);
      PRIDAJ_HRANU(M2, p.HRANY[i][3], p.HRANY[i][4]);
    } else if (P[i] == 1) {
      PRIDAJ_HRANU(M1, p.HRANY[i][1], p.HRANY[i][2]);
      PRIDAJ_HRANU(M2, p.HRANY[i][5], p.HRANY[i][6]);
    } else {
      PRIDAJ_HRANU(M1, p.HRANY[i][3], p.HRANY[i][4]);
      PRIDAJ_HRANU(M2, p.HRANY[i][5], p.HRANY[i][6]);
    }
  }
}

bool PRECHADZA(const TGRAF& G, const PARENIE& M) {
  TGRAF H = literal::HOMEOMORFNY(literal::ODOBER_PARENIE(G, M));
  return literal::JE_BIPARTITNY(H);
}

VYSLEDOK_2DBP VYHLADAVANIE(TGRAF G) {
  const POLOZKY_LITERAL p = POLOZKY(G);
  const int16_t N = p.N;

  bool NAJDENE = false;
  int16_t P[MAX_VRCHOLOV + 1];
  // P[1..N] is a base-3 counter with P[N+1] as the carry digit. Starting P[1] at -1 makes the
  // first increment give all zeros.
  for (int16_t i = 1; i <= N + 1; ++i) P[i] = 0;
  P[1] = -1;
  PARENIE M1;
  PARENIE M2;
  TGRAF H1;
  TGRAF H2;
  POCET_KANDIDATOV = 0;
  // For N = 0, P[N+1] is P[1] = -1, so nothing is tried.
  while (!NAJDENE && P[N + 1] == 0) {
    P[1] = static_cast<int16_t>(P[1] + 1);
    int16_t i = 1;
    // The carry ripples upward. For example, with N = 2, the state 2,2 becomes 0,0 with P[3] = 1.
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

    // M2 is tested only when M1 passes.
    H1 = literal::HOMEOMORFNY(literal::ODOBER_PARENIE(G, M1));
    if (literal::JE_BIPARTITNY(H1)) {
      H2 = literal::HOMEOMORFNY(literal::ODOBER_PARENIE(G, M2));
      if (literal::JE_BIPARTITNY(H2)) NAJDENE = true;
    }
  }

  VYSLEDOK_2DBP vysledok;
  vysledok.NAJDENE = NAJDENE;
  vysledok.M1 = M1;
  vysledok.M2 = M2;
  // When no pair is found, empty matchings are returned rather than the last candidate.
  if (!NAJDENE) {
    vysledok.M1.POCET_HRAN = 0;
    vysledok.M2.POCET_HRAN = 0;
  }
  return vysledok;
}

VYSLEDOK_2DBP search(const TGRAF& G) { return literal::VYHLADAVANIE(G); }

}  // namespace literal
