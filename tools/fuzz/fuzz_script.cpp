// Fuzz target: a --script file's text.

#include "platform/input_script.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Rejected text is an ordinary result: the error is ignored and 0 returned. Only a parsed
    // script goes on to Due.
    if (auto script = sprinkles::InputScript::Parse(text, "fuzz.txt", error))
        script->Due(1e9);
    return 0;
}
