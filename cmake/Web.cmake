# The browser build (`make web`): the same libraries and program, compiled with Emscripten.
# SDL2 and its image, font and sound libraries come from Emscripten's ports (laid out offline by
# ../shared/web-ports/setup-ports on machines without the internet, fetched by emcc elsewhere);
# nlohmann/json and fmt are header-only, read from the host's Debian packages.

set(sprinkles_web_ports
  "SHELL:-sUSE_SDL=2" "SHELL:-sUSE_SDL_IMAGE=2" "SHELL:-sSDL2_IMAGE_FORMATS=[\"png\"]"
  "SHELL:-sUSE_SDL_TTF=2" "SHELL:-sUSE_SDL_MIXER=2")

add_library(sprinkles_web_sdl INTERFACE)
target_compile_options(sprinkles_web_sdl INTERFACE ${sprinkles_web_ports})
target_link_options(sprinkles_web_sdl INTERFACE ${sprinkles_web_ports})
add_library(PkgConfig::SDL2 ALIAS sprinkles_web_sdl)

# Only the two libraries' own folders, never the host's /usr/include as a whole.
set(sprinkles_host_include "${CMAKE_BINARY_DIR}/host-include")
foreach(lib nlohmann fmt)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "The browser build reads /usr/include/${lib}: run scripts/install-deps")
  endif()
  file(MAKE_DIRECTORY "${sprinkles_host_include}")
  file(CREATE_LINK "/usr/include/${lib}" "${sprinkles_host_include}/${lib}" SYMBOLIC)
endforeach()
add_library(sprinkles_web_json INTERFACE)
target_include_directories(sprinkles_web_json SYSTEM INTERFACE "${sprinkles_host_include}")
add_library(nlohmann_json::nlohmann_json ALIAS sprinkles_web_json)
add_library(sprinkles_web_fmt INTERFACE)
target_include_directories(sprinkles_web_fmt SYSTEM INTERFACE "${sprinkles_host_include}")
target_compile_definitions(sprinkles_web_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS sprinkles_web_fmt)

# Data packed by the page's loader: assets/, the host build's sounds and exported pictures, fonts.
set(SPRINKLES_WEB_DATA "" CACHE PATH "The folder tools/web/pack_data.sh laid out (the packed files)")

# Link settings of the page's program: the packed data, browser storage for saves, a heap that
# grows with the pictures, and a module the page (tools/web/index.html) starts itself.
function(sprinkles_web_program target)
  if(NOT SPRINKLES_WEB_DATA)
    message(FATAL_ERROR "SPRINKLES_WEB_DATA is not set: build the page with `make web`")
  endif()
  set_target_properties(sprinkles PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${SPRINKLES_WEB_DATA}@/"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tools/web/storage.js"
    "SHELL:-lidbfs.js"
    "SHELL:-sALLOW_MEMORY_GROWTH=1"
    "SHELL:-sINITIAL_MEMORY=64MB"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\"]"
    "SHELL:-sENVIRONMENT=web")
  # The data is packed at link time: a new layout of it (stage_data.sh) links again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/storage.js"
                                                             "${SPRINKLES_WEB_DATA}.stamp")
endfunction()

# clang 14 finds the coroutine machinery in std::experimental (platform/coroutine.hpp) and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine hands over to the next one by a tail call (symmetric transfer), which wasm needs enabled.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
