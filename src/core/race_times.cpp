#include "core/race_times.h"

#include <cmath>
#include <string>

#include "core/format.h"

namespace belmara {

double display_time(int time_count) {
    const double seconds = std::floor(time_count / 5.0);
    return seconds + (time_count - 5 * seconds) * point_1;
}

std::string time_text(int time_count) {
    return format_using(" 2:0#.#", {display_time(time_count)});
}

std::string lengths_text(int lengths) {
    return lengths > 0 ? format_using(" ##", {static_cast<double>(lengths)}) : "  N";
}

}  // namespace belmara
