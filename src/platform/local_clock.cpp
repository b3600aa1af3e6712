#include "platform/local_clock.h"

#include <ctime>

namespace belmara {

namespace {

std::tm local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

}  // namespace

TimeOfDay local_time_of_day() {
    const std::tm t = local_now();
    return {t.tm_hour, t.tm_min, t.tm_sec};
}

CalendarDate local_date() {
    const std::tm t = local_now();
    return {t.tm_mon + 1, t.tm_mday, t.tm_year + 1900};
}

}  // namespace belmara
