// cyclesearch3 with the fork construction and the path search transcribed literally: the
// reference run.
#include "literal_fork_search.h"
#include "literal_path_search.h"

int main() { return run_literal_cycle_search(CYCLESEARCH3, literal_path_search); }
