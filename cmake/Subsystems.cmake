# Each folder of src/ is one static library; its neighbours are listed here once.
# A folder's tests (tests/<folder>/*.cpp) become one test program linked to that library.

function(sprinkles_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.cpp")
  list(APPEND sources ${ARG_EXTRA_SOURCES})
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(sp_${name} STATIC ${sources})
  target_include_directories(sp_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(sp_${name} PUBLIC nlohmann_json::nlohmann_json fmt::fmt ${ARG_DEPS})
  target_compile_definitions(sp_${name} PUBLIC
    SPRINKLES_ASSET_DIR="${SPRINKLES_ASSET_DIR}"
    SPRINKLES_GENERATED_DIR="${SPRINKLES_GENERATED_DIR}"
    SPRINKLES_VERSION="${PROJECT_VERSION}")
endfunction()

function(sprinkles_tests name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE SPRINKLES_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SPRINKLES_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

include(GoogleTest)
enable_testing()

# Engine services without game rules; the headless back end lives beside them.
file(GLOB headless_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/headless/*.cpp")
sprinkles_library(platform EXTRA_SOURCES ${headless_sources})

# The SDL back end: the only code that sees SDL headers.
file(GLOB sdl_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/sdl/*.cpp")
add_library(sp_platform_sdl STATIC ${sdl_sources} "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
target_link_libraries(sp_platform_sdl PUBLIC sp_platform PkgConfig::SDL2)
if(ALSA_FOUND)
  target_link_libraries(sp_platform_sdl PRIVATE PkgConfig::ALSA)
  target_compile_definitions(sp_platform_sdl PRIVATE SPRINKLES_HAVE_ALSA)
endif()

# Each library links only the layers below it; tests/layers checks that the includes and the
# calls of each library keep to what it links.
sprinkles_library(core DEPS sp_platform)
sprinkles_library(level DEPS sp_core)
sprinkles_library(audio DEPS sp_core)
sprinkles_library(display DEPS sp_platform)
sprinkles_library(progress DEPS sp_core sp_audio)
sprinkles_library(ads DEPS sp_progress)
# The board reports to the interface through board/board_screen.hpp and never links it.
sprinkles_library(board DEPS sp_level sp_audio sp_progress)
sprinkles_library(ui DEPS sp_board sp_ads sp_core sp_audio sp_progress sp_level)
sprinkles_library(app DEPS sp_ui sp_board sp_display sp_ads)

add_library(sprinkles_game INTERFACE)
target_link_libraries(sprinkles_game INTERFACE sp_app)

# Generated resources: sound clips from our synthesiser.
add_subdirectory(tools)

add_executable(sprinkles src/app/main/main.cpp)
target_link_libraries(sprinkles PRIVATE sprinkles_game sp_platform_sdl)
add_dependencies(sprinkles generated_assets)

sprinkles_tests(platform sp_platform)
sprinkles_tests(core sp_core)
sprinkles_tests(level sp_level)
sprinkles_tests(audio sp_audio)
sprinkles_tests(display sp_display)
sprinkles_tests(progress sp_progress)
sprinkles_tests(ui sprinkles_game)
sprinkles_tests(board sprinkles_game)
sprinkles_tests(app sprinkles_game)
sprinkles_tests(ads sprinkles_game)

# The clip tests read the synthesiser's output.
if(TARGET test_audio)
  add_dependencies(test_audio sprinkles_sounds)
endif()

add_subdirectory(tests/e2e)
add_subdirectory(tests/layers)
add_subdirectory(bench)
