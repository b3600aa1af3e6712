// The clock and calendar of the machine the game runs on, in local time, as
// the PC's clock showed them to a player at it.
#pragma once

#include "platform/platform.h"

namespace belmara {

TimeOfDay local_time_of_day();
CalendarDate local_date();

}  // namespace belmara
