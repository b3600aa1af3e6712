// belmara chances [--races N] [--seed S] [--json] HORSE...: the chances of a
// field of the stable, as a table or as JSON for scripts. It reads the stable
// of the game directory and writes no file.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace belmara {

inline constexpr std::int64_t default_chances_races = 1'000'000;

// Runs the command on the arguments after "chances". Returns the exit
// status: 0 with the table on `out`, 1 when the stable cannot be read, 64 for
// arguments that make no field.
int run_chances_command(const std::vector<std::string>& args, const std::filesystem::path& dir,
                        std::ostream& out, std::ostream& err);

}  // namespace belmara
