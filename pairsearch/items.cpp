#include "items.h"

namespace {

void PRIDAJ_POLOZKU(POLOZKY& polozky, int16_t L) {
  if (polozky.N == MAX_POLOZIEK) {
    graphtext::fail(graphtext::INVALID_NUMERIC_FORMAT, graphtext::Operation::Record,
                    "the cycle of length %d leaves more than %d chords and vertices off it "
                    "(it is not a dominating cycle of the graph)",
                    L, MAX_POLOZIEK);
  }
  ++polozky.N;
}

}  // namespace

void PRIPRAV_POLOZKY(const TGRAF& G, POLOZKY& polozky) {
  const int16_t n = G.POCET_VRCHOLOV;
  const int16_t L = G.DLZKA_DOM;
  polozky.N = 0;
  if (L < 1) return;
  int16_t DOMINUJUCA[MAX_DLZKA_DOM + 2];
  for (int16_t i = 1; i <= L; ++i) DOMINUJUCA[i] = G.DOMINUJUCA[i];
  DOMINUJUCA[0] = DOMINUJUCA[L];
  DOMINUJUCA[L + 1] = DOMINUJUCA[1];

  int16_t POLOHA[MAX_VRCHOLOV + 1];
  for (int16_t v = 1; v <= n; ++v) POLOHA[v] = 0;
  for (int16_t i = 1; i <= L; ++i) POLOHA[DOMINUJUCA[i]] = i;

  for (int16_t I = 1; I <= n; ++I) {
    for (int16_t J = 1; J <= G.POCET_SUSEDOV[I]; ++J) {
      const int16_t A = I;
      const int16_t B = G.SUSEDIA[I][J];
      if (A < B && POLOHA[A] > 0 && POLOHA[B] > 0 && DOMINUJUCA[POLOHA[A] - 1] != B &&
          DOMINUJUCA[POLOHA[A] + 1] != B) {
        PRIDAJ_POLOZKU(polozky, L);
        polozky.CHORDA[polozky.N] = true;
        polozky.HRANY[polozky.N][1] = A;
        polozky.HRANY[polozky.N][2] = B;
      }
    }
  }
  for (int16_t I = 1; I <= n; ++I) {
    if (POLOHA[I] != 0) continue;
    PRIDAJ_POLOZKU(polozky, L);
    polozky.CHORDA[polozky.N] = false;
    for (int16_t k = 1; k <= 3; ++k) {
      polozky.HRANY[polozky.N][2 * k - 1] = I;
      polozky.HRANY[polozky.N][2 * k] = G.SUSEDIA[I][k];
    }
  }
}

void ZOSTAV_PARENIE(const POLOZKY& polozky, uint64_t index, int parenie, PARENIE& M) {
  M.POCET_HRAN = 0;
  for (int16_t i = 1; i <= polozky.N; ++i) {
    const int16_t* hrany = polozky.HRANY[i];
    const bool bit = (index >> (i - 1)) & 1u;
    if (polozky.CHORDA[i]) {
      if (bit) PRIDAJ_HRANU(M, hrany[1], hrany[2]);
    } else if (bit) {
      PRIDAJ_HRANU(M, hrany[3], hrany[4]);  // v-s2
    } else if (parenie == 1) {
      PRIDAJ_HRANU(M, hrany[1], hrany[2]);  // v-s1
    } else {
      PRIDAJ_HRANU(M, hrany[5], hrany[6]);  // v-s3
    }
  }
}
