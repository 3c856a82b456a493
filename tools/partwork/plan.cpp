/*
 * Reads the part plan and counts for the partwork commands, stopping the tool through
 * graph6::fail_input when the plan cannot be read.
 */
#include "graph6_tool.h"
#include "partwork.h"
#include "text_file.h"

namespace partwork {

std::vector<PlanPart> read_plan(const std::string& folder) {
  std::vector<PlanPart> parts;
  std::string error;
  if (!tools::read_part_plan(folder, parts, error)) graph6::fail_input("%s", error.c_str());
  return parts;
}

bool parse_count(const char* text, int64_t& value) {
  int32_t v = 0;
  // Zero, negative numbers and text that parse_int32 rejects give false, and value is left
  // unchanged then.
  if (!graphtext::parse_int32(text, v) || v < 1) return false;
  value = v;
  return true;
}

}  // namespace partwork
