// Reading UTF-8: what a modern keyboard types and how the PC's characters are
// named in Unicode. Malformed bytes are skipped, never guessed at.
#pragma once

#include <string_view>
#include <vector>

namespace belmara {

// The code points of a UTF-8 string, in order.
std::vector<char32_t> utf8_code_points(std::string_view text);

}  // namespace belmara
