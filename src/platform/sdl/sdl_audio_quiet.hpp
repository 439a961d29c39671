#pragma once

namespace sprinkles {

// While one of these lives, the system sound library (ALSA) prints nothing of its own to stderr:
// probing for a device that is not there makes it write a screenful of lines, and the game says
// in one line of its own what happened.
class QuietSoundLibrary {
public:
    QuietSoundLibrary();
    ~QuietSoundLibrary();
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;
};

} // namespace sprinkles
