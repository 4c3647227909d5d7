# What `cmake --install` puts where: the programs in bin/, their bash
# completion in share/bash-completion/completions, the man pages in
# share/man/man1 and man7, the guides, the sample board's demo and the
# examples of a nightly run in share/doc/bbstools. And the Debian package of
# all that, built by CPack (`make package`).
include(GNUInstallDirs)
set(BBSTOOLS_MAINTAINER "bbstools developers <bbstools@example.org>")
include(${CMAKE_CURRENT_LIST_DIR}/copyright.cmake)

install(TARGETS ${BBSTOOLS_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed programs carry no .comment (the compilers' names and versions).
foreach(target ${BBSTOOLS_TARGETS})
  install(CODE "execute_process(COMMAND [[${CMAKE_OBJCOPY}]] --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()

# Pages are taken as they are in docs/ when installing, so new ones need no
# new configure run.
install(CODE "
  set(docs [[${CMAKE_SOURCE_DIR}/docs]])
  set(mandir [[${CMAKE_INSTALL_MANDIR}]])
  set(staging [[${CMAKE_BINARY_DIR}/man]])
  include([[${CMAKE_SOURCE_DIR}/packaging/manpages.cmake]])
")
# One bash completion script for all, under each program's name (bash loads
# the file of the command's name).
foreach(target ${BBSTOOLS_TARGETS})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/bbstools.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME ${target})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The changelog, in Debian's form and compressed as the package has it.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
execute_process(COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian is to accept in the package, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME bbstools)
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
set(CPACK_PACKAGE_DESCRIPTION "Eleven programs that read and write a PCBoard board's own files
in place, run by the sysop at the console, from cron or from a script:
DIR totals and file sizes, joined and tidied DIR listings, searches of the
download paths, a caller's new-files list and download script, and a
splitter of QuickBASIC libraries into their SUBs and FUNCTIONs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies are those of the binaries, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
