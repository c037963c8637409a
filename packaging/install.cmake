# Installing lays the menu out as a Linux program: the program folder lib/tavimor holds the executable with
# its transfer program and its data beside it (the menu finds them next to its own executable, through /proc/self/exe, and never
# writes there: its settings live per user under $XDG_CONFIG_HOME); bin/tavimor is a relative link to it;
# the menu entry, its icons and the software centre's description go where the desktop looks for them.
# CPack packs the same tree into a .deb.
include(GNUInstallDirs)

set(TAVIMOR_APP_ID by.velquor.Tavimor)
set(TAVIMOR_INSTALL_PROGRAM_DIR lib/tavimor CACHE STRING "The program folder, relative to the prefix")
set(_pkg ${CMAKE_CURRENT_LIST_DIR})

# The stand-in training program stays out: it only shows how it was started. The real QUELM32.EXE comes
# with the training program and is put into the program folder beside the menu.
install(TARGETS tavimor tavimor-http RUNTIME DESTINATION ${TAVIMOR_INSTALL_PROGRAM_DIR})
set(_tavimor_program_data ${TAVIMOR_DIST_DIR}/Dravelon.dat ${TAVIMOR_DIST_DIR}/Zider.map)
foreach(name License.txt License_BY.txt Readme.txt Readme_BY.txt Links.txt Links_BY.txt)
  list(APPEND _tavimor_program_data ${TAVIMOR_DIST_DIR}/${name})
endforeach()
install(FILES ${_tavimor_program_data} DESTINATION ${TAVIMOR_INSTALL_PROGRAM_DIR})
# The folder the menu has the toolkit look for its plugins in (src/app/CMakeLists.txt): links, kept as links.
install(DIRECTORY ${CMAKE_BINARY_DIR}/plugins DESTINATION ${TAVIMOR_INSTALL_PROGRAM_DIR})

# A link rather than a launcher script: the menu resolves its real path, so it still finds its folder, and
# a link leaves the process one executable fewer. Relative, so that the tree may be moved (DESTDIR, .deb).
file(RELATIVE_PATH _tavimor_link_target /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${TAVIMOR_INSTALL_PROGRAM_DIR}/tavimor)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ${_tavimor_link_target} ${CMAKE_BINARY_DIR}/packaging/tavimor SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tavimor DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${_pkg}/${TAVIMOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/${TAVIMOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by tools/gen-pictures into assets/icons.
set(TAVIMOR_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size IN LISTS TAVIMOR_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/tavimor-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TAVIMOR_APP_ID}.png)
endforeach()

# The .deb. Its library dependencies come from dpkg-shlibdeps; libcurl is loaded only when the update
# check's transfer program runs (either build of it does), the platform plugin is loaded by the toolkit
# and the fonts are the ones the menu's forms are mapped onto, so those are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavimor)
set(CPACK_PACKAGE_VENDOR Velquor)
set(CPACK_PACKAGE_CONTACT "Velquor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "service menu of the Dravelon traffic rules exam trainer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tavimor is the service menu in front of Dravelon, the training program for the theory exam on\n"
    "traffic rules: it starts the training program with the chosen language (Russian or Belarusian)\n"
    "and exam category, remembers the category per user, opens the maker's pages and shows the\n"
    "program's documents.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.velquor.by")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4 | libcurl3-gnutls, qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
# The web buttons go through the desktop's opener; a Windows training program needs Wine.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
include(CPack)
