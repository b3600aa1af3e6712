// A sound device for the speaker's tones, owned by the backend that faces the
// player (the terminal, the window). Tones are stamped with the virtual clock;
// the device plays each where the clock puts it, a few milliseconds later.
// Nothing here ever waits or fails: a device that cannot play, or goes away
// while playing, only stops being audible, and the game goes on.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace belmara {

class SpeakerOutput {
public:
    SpeakerOutput() = default;
    SpeakerOutput(const SpeakerOutput&) = delete;
    SpeakerOutput& operator=(const SpeakerOutput&) = delete;
    virtual ~SpeakerOutput() = default;

    // A tone of freq_hz from at_us on the virtual clock on (a sounding tone
    // moves to the new pitch), and the speaker silent from at_us on. Changes
    // come in the order of the clock.
    virtual void start_tone(int freq_hz, std::int64_t at_us) = 0;
    virtual void stop_tone(std::int64_t at_us) = 0;
    // Whether a tone started now would be heard: false once the device has
    // gone away.
    virtual bool audible() const = 0;
};

// The machine's sound device, or nothing when it has none (no sound card, a
// session over ssh) or the program was built without sound. Quiet: the sound
// system's complaints about a missing card never reach the player's screen.
std::unique_ptr<SpeakerOutput> open_speaker_output();

// The device for the player's choices: none with --mute (all silent) or with
// --fast (nothing is played and nothing waited for), else the machine's.
inline std::unique_ptr<SpeakerOutput> speaker_for(const PlatformOptions& options) {
    if (options.mute || options.fast) {
        return nullptr;
    }
    return open_speaker_output();
}

}  // namespace belmara
