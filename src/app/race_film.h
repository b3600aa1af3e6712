// The graphic race of a tape filmed on the headless machine: every picture
// the race shows, with the time on the machine's clock at which it appears,
// as TV REPLAY shows the race at display speed 0 with the sound off.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/video.h"

namespace belmara {

// One picture of the film and when it appears, from the film's start.
struct FilmFrame {
    GraphicsFrame picture;
    std::int64_t shown_at_us = 0;
};

struct RaceFilm {
    std::vector<FilmFrame> frames;  // in time order, each unlike the one before
    std::int64_t length_us = 0;     // the last frame shows until then
};

// How long the film holds the field at post time, and the finish at its end,
// where the player would look before pressing a key.
inline constexpr std::int64_t post_time_hold_us = 1'500'000;
inline constexpr std::int64_t finish_hold_us = 3'000'000;

// Films the race of `tape` from the game directory `dir`, with that
// directory's ratings and pictures. Nothing when the tape would not replay a
// whole race (the game refuses it as a damaged tape); throws Failure when a
// file the game needs is missing.
std::optional<RaceFilm> film_tape_race(const std::filesystem::path& dir, const std::string& tape);

}  // namespace belmara
