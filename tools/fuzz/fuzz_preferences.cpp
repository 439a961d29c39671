// Fuzz target: the preferences file's text.

#include "platform/pref_store.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sprinkles::PrefStore prefs;
    prefs.ReadText(text);
    // The keys the game reads, each as the type it asks for.
    prefs.GetInt("sound_on", 1);
    prefs.GetInt("music_on", 1);
    prefs.GetString("string_life");
    prefs.GetString("string_exit_date_time");
    prefs.GetFloat("string_timer");
    return 0;
}
