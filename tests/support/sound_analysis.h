// Measuring rendered speaker sound the way an ear with a scope would: where
// each note starts and ends, its pitch from its zero crossings, and whether
// its edges swell in and die away or click.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace belmara::testing {

struct Note {
    std::size_t first = 0;  // first sample above silence
    std::size_t end = 0;    // first silent sample after it
};

// Notes are runs of sound separated by at least min_gap samples of true
// silence (exact zeros), so the crossings inside a note never split it.
inline std::vector<Note> find_notes(const std::vector<float>& samples, std::size_t min_gap = 48) {
    std::vector<Note> notes;
    std::size_t i = 0;
    while (i < samples.size()) {
        while (i < samples.size() && samples[i] == 0.0F) {
            ++i;
        }
        if (i == samples.size()) {
            break;
        }
        Note note{i, i};
        std::size_t zeros = 0;
        for (; i < samples.size() && zeros < min_gap; ++i) {
            zeros = samples[i] == 0.0F ? zeros + 1 : 0;
            if (samples[i] != 0.0F) {
                note.end = i + 1;
            }
        }
        notes.push_back(note);
    }
    return notes;
}

// The pitch from the first to the last rising zero crossing inside the note
// (edges left out), each crossing placed between its two samples.
inline double pitch_hz(const std::vector<float>& samples, Note note, double rate_hz) {
    const std::size_t margin = 96;  // leave the swell and the fade out
    std::vector<double> rises;
    for (std::size_t i = note.first + margin; i + 1 < note.end - margin; ++i) {
        if (samples[i] < 0.0F && samples[i + 1] >= 0.0F) {
            const double a = samples[i];
            const double b = samples[i + 1];
            rises.push_back(static_cast<double>(i) + a / (a - b));
        }
    }
    if (rises.size() < 2) {
        return 0.0;
    }
    return static_cast<double>(rises.size() - 1) * rate_hz / (rises.back() - rises.front());
}

// A click is sound jumping out of silence or into it. Within k samples of a
// note's edge the level must stay under k / ramp of full: no edge faster than
// a linear ramp of `ramp` samples. Returns the worst ratio of level to that
// bound (at most 1 means no click).
inline double edge_harshness(const std::vector<float>& samples, Note note, double full,
                             std::size_t ramp) {
    double worst = 0.0;
    for (std::size_t k = 0; k < ramp && note.first + k < note.end; ++k) {
        const double allowed = full * static_cast<double>(k + 1) / static_cast<double>(ramp);
        worst = std::max(worst, std::abs(samples[note.first + k]) / allowed);
        worst = std::max(worst, std::abs(samples[note.end - 1 - k]) / allowed);
    }
    return worst;
}

// Where a note is heard: from the first to past the last sample at or above
// `level` (its swell and fade cross that level once each).
inline Note heard_span(const std::vector<float>& samples, Note note, float level) {
    Note heard{note.end, note.first};
    for (std::size_t i = note.first; i < note.end; ++i) {
        if (std::abs(samples[i]) >= level) {
            heard.first = std::min(heard.first, i);
            heard.end = i + 1;
        }
    }
    return heard;
}

inline float peak_of(const std::vector<float>& samples, Note note) {
    float peak = 0.0F;
    for (std::size_t i = note.first; i < note.end; ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

}  // namespace belmara::testing
