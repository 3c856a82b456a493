#include <cstdio>
#include <cstring>
#include <string_view>

#include "graph6_tool.h"
#include "partwork.h"

namespace partwork {

namespace {

// The part lines of the open plan; the file is closed.
std::vector<PlanPart> read_part_lines(std::FILE* plan, const std::string& folder,
                                      const std::string& path) {
  std::vector<PlanPart> parts;
  char line[256];
  while (std::fgets(line, sizeof line, plan) != nullptr) {
    // Other lines ("shared I J NUMBER") are notes for the script.
    if (std::strncmp(line, "part_", 5) != 0) continue;
    char name[64] = "";
    long long first = 0;
    long long last = 0;
    char end = '\0';
    const int fields = std::sscanf(line, "%63s %lld %lld%c", name, &first, &last, &end);
    const std::string_view number = std::string_view(name).substr(5);
    if (fields != 4 || end != '\n' || number.empty() ||
        number.find_first_not_of("0123456789") != std::string_view::npos || first < 1 ||
        last < first - 1) {
      std::fclose(plan);
      graph6::fail_input("%s: a part line that is not \"part_NNN FIRST LAST\": %s", path.c_str(),
                         line);
    }
    parts.push_back({folder + "/" + name, first, last});
  }
  const bool failed = std::ferror(plan) != 0;
  std::fclose(plan);
  if (failed) graph6::fail_input("cannot read %s", path.c_str());
  return parts;
}

}  // namespace

std::vector<PlanPart> read_plan(const std::string& folder) {
  const std::string path = folder + "/parts.txt";
  std::FILE* plan = std::fopen(path.c_str(), "r");
  if (plan != nullptr) return read_part_lines(plan, folder, path);
  graph6::fail_input("cannot read %s", path.c_str());
}

bool parse_count(const char* text, int64_t& value) {
  int32_t v = 0;
  if (!graph6::parse_int32(text, v) || v < 1) return false;
  value = v;
  return true;
}

}  // namespace partwork
