// Temporary files that must not outlive the process. A save in progress keeps
// its temporary file's path here, so that a signal that ends the game (the
// terminal window closed during a taped race) removes it on the way out; a
// normal end or a failure report removes it through the writer itself.
//
// Signals reach the process, not an object: like the terminal session this is
// process-wide state, a few fixed slots that a signal handler can read.
#pragma once

#include <string_view>

namespace belmara {

// Keeps a path ready for removal; returns its slot, or -1 when every slot is
// taken (the file is then only removed by the writer and at the next start).
int keep_for_removal(std::string_view path);
void forget_for_removal(int slot);

// Removes every kept file. Async-signal-safe: unlink() only.
void remove_kept_files_now();

}  // namespace belmara
