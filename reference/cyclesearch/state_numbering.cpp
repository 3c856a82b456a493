/*
 * Converts between a vertex set with an end vertex and a single state number, using MOCNINA for
 * the bit weights.
 */
#include "state_numbering.h"

void FILL_MOCNINA() {
  MOCNINA[0] = 1;
  for (int i = 1; i <= 28; ++i) MOCNINA[i] = 2 * MOCNINA[i - 1];
}

int32_t NA_CISLO(const POLE_BOOL& A, int32_t B, int32_t n) {
  int32_t sum = 0;
  for (int32_t v = 1; v <= n; ++v) {
    if (A[v]) sum += MOCNINA[v - 1];
  }
  // For n = 3, the set {1,3} with end 3 gives 5*3 + 2 = 17.
  return sum * n + B - 1;
}

void NA_POLE(int32_t V, POLE_BOOL& A, int32_t& B, int32_t n) {
  B = V % n + 1;
  V = V / n;
  for (int32_t v = 1; v <= n; ++v) {
    A[v] = (V % 2 != 0);
    V = V / 2;
  }
}
