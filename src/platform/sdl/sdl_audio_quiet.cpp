#include "platform/sdl/sdl_audio_quiet.hpp"

#if defined(SPRINKLES_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

namespace sprinkles {

#if defined(SPRINKLES_HAVE_ALSA)
namespace {
// SDL loads the same libasound at run time, so its messages come through this handler.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
} // namespace

QuietSoundLibrary::QuietSoundLibrary() {
    snd_lib_error_set_handler(IgnoreAlsaMessage);
}

QuietSoundLibrary::~QuietSoundLibrary() {
    // Back to the library's own printing for anything that goes wrong later.
    snd_lib_error_set_handler(nullptr);
}
#else
QuietSoundLibrary::QuietSoundLibrary() = default;
QuietSoundLibrary::~QuietSoundLibrary() = default;
#endif

} // namespace sprinkles
