// How many processor cores this program may run on: the cores of its
// affinity mask (what taskset or a container allows), not every core the
// machine has, so work split over threads does not start more than can run.
#pragma once

namespace belmara {

// At least 1.
int usable_cores();

}  // namespace belmara
