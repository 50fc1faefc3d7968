# Debian package of the three programs, the desktop entry, the icon and the
# operator documents: scripts/package builds it with OLT_PACKAGED=ON.
if(WIN32)
  return()
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/olt-console.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/olt-console.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/docs/config.ini.example
              ${CMAKE_SOURCE_DIR}/docs/操作手册.md
              ${CMAKE_SOURCE_DIR}/docs/operator-guide.md
        DESTINATION share/doc/olt-console)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME olt-console)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop console for an optical line terminal over its Telnet CLI")
set(CPACK_PACKAGE_DESCRIPTION
    "Registers and maintains ONTs, runs the OLT's display queries and keeps a daily operation log. Includes olt-sim, a simulated OLT, and oltctl, the command-line companion.")
set(CPACK_PACKAGE_CONTACT "olt-console maintainers <olt-console@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Qt's Chinese texts for standard buttons and dialogs, and the SQLite driver
# of the record store: plugins, so no library pulls them in. A team's
# PostgreSQL store needs the PostgreSQL driver as well.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql")
find_program(OLT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(OLT_DPKG_SHLIBDEPS)
  # The libraries found are added to the list above.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libqt6widgets6, libqt6network6, libqt6core6, libssl3, libssh-4, libxlsxwriter4")
endif()
include(CPack)
