# What `cmake --install` puts where: the programs in bin/, the man pages in
# share/man/man1 and man7, the guides, the sample board's demo and the
# examples of a nightly run in share/doc/bbstools. And the Debian package of
# all that, built by CPack (`make package`).
include(GNUInstallDirs)
set(BBSTOOLS_MAINTAINER "bbstools developers <bbstools@example.org>")
include(${CMAKE_CURRENT_LIST_DIR}/copyright.cmake)

install(TARGETS ${BBSTOOLS_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Pages are taken as they are in docs/ when installing, so new ones need no
# new configure run.
foreach(section 1 7)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
          FILES_MATCHING PATTERN "*.${section}")
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo DESTINATION ${CMAKE_INSTALL_DOCDIR}
        USE_SOURCE_PERMISSIONS)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/bbstools-haldern.timer
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# The examples name the programs where this install puts them: the prefix is
# known only when installing (a package is installed under its own).
install(CODE "
  set(bindir [[${CMAKE_INSTALL_BINDIR}]])
  set(docdir [[${CMAKE_INSTALL_DOCDIR}]])
  set(packaging [[${CMAKE_SOURCE_DIR}/packaging]])
  include([[${CMAKE_SOURCE_DIR}/packaging/examples.cmake]])
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bbstools)
set(CPACK_PACKAGE_VENDOR "bbstools")
set(CPACK_PACKAGE_CONTACT "${BBSTOOLS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console tools for the sysop of a PCBoard bulletin board")
set(CPACK_PACKAGE_DESCRIPTION "Eleven programs that read and write a PCBoard board's own files \
in place: DIR totals and sizes, joined and tidied listings, download-path searches, a caller's \
new-files list and download script, and a QuickBASIC library splitter.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies are those of the binaries, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
