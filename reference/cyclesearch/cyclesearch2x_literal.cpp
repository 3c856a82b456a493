// cyclesearch2x with the fork construction and the path search transcribed literally: the
// reference run.
#include "literal_fork_search.h"
#include "literal_path_search.h"

int main() { return RUN_LITERAL_CYCLE_SEARCH(CYCLESEARCH2X, LITERAL_PATH_SEARCH); }
