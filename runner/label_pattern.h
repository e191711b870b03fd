// label_pattern.h: the wildcard texts that `expect-label` compares labels with.
#pragma once

#include <string_view>

namespace runner {

// `*` matches any run of characters (also none), `\*` a star; everything else, a lone
// backslash included, matches itself exactly.
bool matchesLabelPattern(std::string_view pattern, std::string_view text);

}  // namespace runner
