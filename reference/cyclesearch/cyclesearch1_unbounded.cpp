// cyclesearch1 with the fork construction transcribed literally and the unbounded
// depth-first path search: the reference run where the level-by-level tables cannot be held.
#include "literal_fork_search.h"
#include "unbounded_path_search.h"

int main() { return RUN_LITERAL_CYCLE_SEARCH(CYCLESEARCH1, UNBOUNDED_PATH_SEARCH); }
