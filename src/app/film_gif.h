// A filmed race as an animated GIF in the sixteen PC colours, each pixel of
// the 320x200 screen scaled up to a square of `scale` pixels. The GIF plays
// once and stops on the finish.
#pragma once

#include <filesystem>

#include "app/race_film.h"

namespace belmara {

// A GIF frame shows for whole hundredths of a second, and viewers stretch a
// frame of less than two: pictures closer together than the shortest frame
// are shown as the last of them. Every frame still shows at the time the
// race shows it, so the race keeps its pace whatever the frame rate.
inline constexpr int shortest_gif_frame_cs = 2;

// Throws std::runtime_error when the file cannot be written.
void write_film_gif(const RaceFilm& film, const std::filesystem::path& path, int scale,
                    int shortest_frame_cs = shortest_gif_frame_cs);

}  // namespace belmara
