# What `cmake --install` puts where (GNU layout under the prefix), and the .deb that CPack builds.
# The installed programs find their data in PREFIX/share/sprinkles (see ResourceStore::DefaultRoots).
include(GNUInstallDirs)

install(TARGETS sprinkles sprinkles-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sprinkles/assets
        PATTERN "Tiled" EXCLUDE)
# The synthesised sounds and music (made by the build).
install(DIRECTORY ${SPRINKLES_GENERATED_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sprinkles/generated)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/sprinkles.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/sprinkles.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/sprinkles.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/sprinkles.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG itself and PNGs of the usual sizes, rendered from it at build time.
set(icon_svg ${CMAKE_SOURCE_DIR}/packaging/icons/sprinkles.svg)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 24 32 48 64 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}/sprinkles.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
      DEPENDS ${icon_svg} VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(sprinkles_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert not found: the installed icon is the SVG only")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sprinkles)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sprinkles developers <sprinkles@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Match-3 puzzle game of donuts and sprinkles")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are found at run time; the text needs one of them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa | fonts-dosis | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Match-3 puzzle game of donuts and sprinkles
Swap neighbouring donuts, clear lines, build special pieces, break obstacles and beat each
level's targets within its moves. A hundred levels on a map, boosters, daily rewards and a
lucky spin.")
include(CPack)
