// graphfamilies: graph6 lines of the infinite families of cubic graphs a study of larger
// snarks works on, for graphimport to turn into collections.
//
//   graphfamilies flower 5 7 9 | graphimport -s 1 > flower.c
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "cubic_families.h"
#include "graph6_tool.h"
#include "text_file.h"

namespace {

const char USAGE[] =
    "Usage: graphfamilies FAMILY [SIZE...] [--count N] [--seed N] [--only-snarks] [-q]\n"
    "Writes graphs of a family of cubic graphs as graph6 lines (LF line ends) to standard\n"
    "output, in the order of the sizes given.\n"
    "\n"
    "Families and their sizes:\n"
    "  goldberg K...     Goldberg snarks G_K, K odd, 5 <= K <= 11 (8K vertices);\n"
    "                    default 5 7 9 11\n"
    "  flower K...       flower snarks J_K, K odd, 3 <= K <= 23 (4K vertices);\n"
    "                    default 5 7 ... 23\n"
    "  loupekine K...    Loupekine snarks of K blocks (Petersen graphs less a path of three\n"
    "                    vertices, in a ring, their central edges gathered by a path of K-2\n"
    "                    vertices), K odd, 3 <= K <= 11 (8K-2 vertices); default 3 5 ... 11\n"
    "  petersen N:K...   generalized Petersen graphs P(N,K), 1 <= K < N/2, N <= 49 (2N\n"
    "                    vertices); default every one with 5 <= N <= 49\n"
    "  random N...       random cubic graphs of girth at least 5, cyclically 4-edge-\n"
    "                    connected, N even, 40 <= N <= 98; --count of each size (default 3);\n"
    "                    default 40 48 56 64 72 80 88 98\n"
    "  dot-snarks N...   random snarks made by dot products of Petersen graphs at random\n"
    "                    edges, girth at least 5, cyclically 4-edge-connected, N = 10 + 8M,\n"
    "                    18 <= N <= 98; --count of each size (default 2); default 42 50 ... 98\n"
    "\n"
    "  --count N         graphs of each size of the random families\n"
    "  --seed N          seed of the random families (default 20261213); each size draws\n"
    "                    from its own stream, so other sizes do not change its graphs\n"
    "  --only-snarks     only the graphs that are snarks: not 3-edge-colourable (an exact\n"
    "                    search), girth at least 5, cyclically 4-edge-connected\n"
    "  -q, --quiet       no summary line on standard error\n"
    "  -h, --help        show this help and exit\n"
    "\n"
    "The summary line on standard error counts the graphs written and the snarks among\n"
    "them. Exit status: 0 on success, 1 when the output cannot be written, 2 on a bad\n"
    "command line.\n";

// Used when --seed is not given; make_random mixes it with each size.
constexpr int32_t DEFAULT_SEED = 20261213;

// Sizes stay text until make_family, so each family can check its own form, such as N:K for
// petersen.
struct Options {
  std::string family;
  std::vector<std::string> sizes;
  int32_t count = -1;  // -1: the family's default
  int32_t seed = DEFAULT_SEED;
  bool only_snarks = false;
  bool quiet = false;
};

// A non-number stops the run through fail_usage, naming what was expected.
int32_t number_value(std::string_view text, const char* what) {
  int32_t value = 0;
  if (!graphtext::parse_int32(text, value)) {
    graph6::fail_usage("%s must be a number, not '%.*s'", what, static_cast<int>(text.size()),
                       text.data());
  }
  return value;
}

// The first operand is the family and every later operand a size; options may come anywhere among
// them. --count must be at least 1, while --seed takes any 32-bit value, negative included.
Options parse_options(int argc, char** argv) {
  Options options;
  graphtext::CommandLine args(argc, argv, "graphfamilies");
  while (args.next()) {
    const char* value = nullptr;
    if (args.is("-h", "--help")) {
      std::fputs(USAGE, stdout);
      std::exit(0);
    } else if (args.is("-q", "--quiet")) {
      options.quiet = true;
    } else if (args.is(nullptr, "--only-snarks")) {
      options.only_snarks = true;
    } else if (args.take(nullptr, "--count", "a number", value)) {
      options.count = number_value(value, "the count");
      if (options.count < 1) args.fail("the count must be at least 1");
    } else if (args.take(nullptr, "--seed", "a number", value)) {
      options.seed = number_value(value, "the seed");
    } else if (args.is_option()) {
      args.unknown_option();
    } else if (options.family.empty()) {
      options.family = args.argument();
    } else {
      options.sizes.emplace_back(args.argument());
    }
  }
  if (options.family.empty()) args.fail("no family given");
  return options;
}

// A graph made, with its name for messages.
using Made = std::vector<families::Graph>;

// For example, goldberg 7 gives 7, while 6 (even) or 13 (above 11) stops the run.
int32_t odd_in_range(const std::string& size, int32_t low, int32_t high, const char* family) {
  const int32_t k = number_value(size, "a size");
  if (k < low || k > high || k % 2 == 0) {
    graph6::fail_usage("%s needs an odd K from %d to %d, not %d", family, low, high, k);
  }
  return k;
}

// Given sizes replace the default list entirely rather than adding to it.
std::vector<std::string> or_default(const std::vector<std::string>& given,
                                    const std::vector<std::string>& fallback) {
  return given.empty() ? fallback : given;
}

// For example, (5, 11) gives "5", "7", "9", "11".
std::vector<std::string> odd_numbers(int32_t from, int32_t to) {
  std::vector<std::string> list;
  for (int32_t k = from; k <= to; k += 2) list.push_back(std::to_string(k));
  return list;
}

// Without sizes it makes every P(n,k) with 5 <= n <= 49 and 1 <= k with 2k < n; n=5 and n=6 each
// give k=1,2. A given "7:2" passes (4 < 7), while "8:4" fails (8 >= 8).
Made make_petersen(const std::vector<std::string>& sizes) {
  Made made;
  if (sizes.empty()) {
    for (int32_t n = 5; n <= 49; ++n) {
      for (int32_t k = 1; 2 * k < n; ++k) made.push_back(families::generalized_petersen(n, k));
    }
    return made;
  }
  for (const std::string& size : sizes) {
    const std::size_t colon = size.find(':');
    if (colon == std::string::npos)
      graph6::fail_usage("petersen needs N:K, not '%s'", size.c_str());
    const int32_t n = number_value(std::string_view(size).substr(0, colon), "N");
    const int32_t k = number_value(std::string_view(size).substr(colon + 1), "K");
    // No lower bound on N is set apart from 2K < N with K >= 1, so "3:1" is accepted.
    if (n > 49 || k < 1 || 2 * k >= n) {
      graph6::fail_usage("petersen needs 1 <= K < N/2 and N <= 49, not %d:%d", n, k);
    }
    made.push_back(families::generalized_petersen(n, k));
  }
  return made;
}

Made make_random(const Options& options, bool snarks) {
  const std::vector<std::string> sizes =
      or_default(options.sizes,
                 snarks ? std::vector<std::string>{"42", "50", "58", "66", "74", "82", "90", "98"}
                        : std::vector<std::string>{"40", "48", "56", "64", "72", "80", "88", "98"});
  // An explicit --count wins; -1 falls back to 2 for dot-snarks and 3 for random.
  const int32_t count = options.count > 0 ? options.count : snarks ? 2 : 3;
  Made made;
  for (const std::string& size : sizes) {
    const int32_t n = number_value(size, "a size");
    // For example, 42 passes ((42-10)/8 = 4), while 44 fails because 34 is not a multiple of 8.
    if (snarks && (n < 18 || n > 98 || (n - 10) % 8 != 0)) {
      graph6::fail_usage("dot-snarks needs N = 10 + 8M from 18 to 98, not %d", n);
    }
    if (!snarks && (n < 40 || n > 98 || n % 2 != 0)) {
      graph6::fail_usage("random needs an even N from 40 to 98, not %d", n);
    }
    // The seed goes through uint32_t, so a negative seed wraps to a large positive value. It is
    // then multiplied by 1000003 and n is added, giving each size its own stream whatever the
    // other sizes are. Seed 1 with n=40 starts at 1000043, and "random 40 40" writes the same
    // graphs twice.
    families::Random random(static_cast<uint64_t>(static_cast<uint32_t>(options.seed)) * 1000003u +
                            static_cast<uint64_t>(n));
    for (int32_t i = 0; i < count; ++i) {
      made.push_back(snarks ? families::random_dot_product_snark(n, random)
                            : families::random_cubic_girth5(n, random));
    }
  }
  return made;
}

// Every size is checked while the list is built, and main writes only after this returns, so a bad
// size stops the run before any output.
Made make_family(const Options& options) {
  const std::string& family = options.family;
  Made made;
  if (family == "goldberg") {
    for (const auto& size : or_default(options.sizes, odd_numbers(5, 11))) {
      made.push_back(families::goldberg_snark(odd_in_range(size, 5, 11, "goldberg")));
    }
  } else if (family == "flower") {
    for (const auto& size : or_default(options.sizes, odd_numbers(5, 23))) {
      made.push_back(families::flower_snark(odd_in_range(size, 3, 23, "flower")));
    }
  } else if (family == "loupekine") {
    for (const auto& size : or_default(options.sizes, odd_numbers(3, 11))) {
      made.push_back(families::loupekine_snark(odd_in_range(size, 3, 11, "loupekine")));
    }
  } else if (family == "petersen") {
    made = make_petersen(options.sizes);
  } else if (family == "random") {
    made = make_random(options, false);
  } else if (family == "dot-snarks") {
    made = make_random(options, true);
  } else {
    graph6::fail_usage("unknown family '%s'", family.c_str());
  }
  return made;
}

}  // namespace

int main(int argc, char** argv) {
  graph6::set_tool_name("graphfamilies");
  const Options options = parse_options(argc, argv);
  const Made made = make_family(options);
  std::FILE* out = graph6::take_standard_output();
  int32_t written = 0;
  int32_t snarks = 0;
  for (const families::Graph& g : made) {
    // Tested for every graph, also without --only-snarks, because the summary counts snarks among
    // the graphs written.
    const bool snark = families::is_snark(g);
    if (options.only_snarks && !snark) continue;
    std::fprintf(out, "%s\n", families::graph6_line(g).c_str());
    ++written;
    snarks += snark ? 1 : 0;
  }
  graph6::finish_output(out);
  if (!options.quiet) {
    std::fprintf(stderr, "graphfamilies: graphs written: %d, snarks among them: %d\n", written,
                 snarks);
  }
  return 0;
}
