// cyclesearch1 with the fork construction transcribed literally and the unbounded
// depth-first path search: the reference run where the level-by-level tables cannot be held.
#include "literal_fork_search.h"
#include "unbounded_path_search.h"

int main() { return run_literal_cycle_search(CYCLESEARCH1, unbounded_path_search); }
