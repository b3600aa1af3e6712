// belmara export TAPE.RPY OUT.gif [--scale N] [--fps N] [--png]: a tape's graphic race
// as an animated GIF (or its finish as a PNG), to share a race outside the
// game.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace belmara {

// Runs the command on the arguments after "export", with the tape read from
// the game directory `dir`. Returns the exit status: 0 when the picture is
// written, 1 for a damaged or missing tape or a file that cannot be written,
// 64 for arguments that make no sense.
int run_export_command(const std::vector<std::string>& args, const std::filesystem::path& dir,
                       std::ostream& err);

}  // namespace belmara
