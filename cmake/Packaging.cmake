# Install layout and the Debian package. The installed game finds its assets beside the binary
# (<prefix>/share/skidline/assets), so any prefix works, a DESTDIR staging folder included.
include(GNUInstallDirs)

add_executable(skidline-icon packaging/icon/MakeIcon.cpp)
target_link_libraries(skidline-icon PRIVATE skid_render)
set(SKID_ICON ${CMAKE_BINARY_DIR}/skidline.png)
add_custom_command(OUTPUT ${SKID_ICON} COMMAND skidline-icon 256 ${SKID_ICON} DEPENDS skidline-icon
  COMMENT "Drawing the desktop icon")
add_custom_target(skidline-icon-png ALL DEPENDS ${SKID_ICON})

install(TARGETS skidline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skidline/assets)
install(FILES packaging/skidline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SKID_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES packaging/skidline.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skidline)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Skidline developers <skidline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade car-racing game with split screen and weapons")
set(CPACK_PACKAGE_DESCRIPTION "One or two players race CPU drivers on closed tracks, with weapons, an
Arcade mode with a player record and cash, and time-trial leaderboards.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from the binary itself; the font and the software GL driver are run-time only,
# and so are SDL2 and OpenAL, which the game opens when it first needs a window or sound.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libgl1-mesa-dri, libsdl2-2.0-0 (>= 2.26), libopenal1 (>= 1:1.19)")
set(CPACK_STRIP_FILES ON)
include(CPack)

add_test(NAME InstalledGame COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed-game.sh ${CMAKE_BINARY_DIR})
set_tests_properties(InstalledGame PROPERTIES LABELS install)
