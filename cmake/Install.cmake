# Installs the game like any desktop program, in the GNU layout (a packager may set
# CMAKE_INSTALL_BINDIR=games and CMAKE_INSTALL_DATADIR=share/games, as debian/rules does): the
# program, its help file, the desktop entry, the AppStream metadata, the hicolor icons, the man
# page, and the documentation with both licences. What the desktop reads stays under the data root
# (share/), wherever the game's own data goes.
add_dependencies(vantorel vantorel_desktop) # a build of the game alone is installable

# The program finds its help file at <exedir>/../share/vantorel or <exedir>/../share/games/vantorel
# (or <exedir>/share/vantorel); an install layout that breaks this is worth a word at configure time.
file(RELATIVE_PATH help_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vantorel)
if(NOT help_from_bin MATCHES "^(\\.\\./)?share/(games/)?vantorel$")
  message(WARNING "With CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and CMAKE_INSTALL_DATADIR="
                  "${CMAKE_INSTALL_DATADIR} the installed game will not find its help file.")
endif()

install(TARGETS vantorel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/share/vantorel/GARVIK.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/vantorel)
install(FILES ${CMAKE_SOURCE_DIR}/dist/vantorel.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.example.vantorel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/share/man/man6/vantorel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
              ${CMAKE_SOURCE_DIR}/LICENSE.DejaVu
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
