# Run by `cmake --install`: writes the examples of a nightly run naming the
# programs where this install puts them (the prefix is known only then), each
# path quoted for the one who reads it: sh, and cron's "%", in the crontab
# line; systemd's own quoting and specifiers in the service, which takes no
# program whose path holds a quote or a backslash: env starts that one.
set(haldern "${CMAKE_INSTALL_PREFIX}/${bindir}/haldern")
string(REPLACE "'" "'\\''" quoted "${haldern}")
string(REPLACE "%" "\\%" haldern_cron "'${quoted}'")
string(REPLACE "\\" "\\\\" quoted "${haldern}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "$" "$$" quoted "${quoted}")
set(haldern_systemd "\"${quoted}\"")
if(haldern MATCHES "[\"'\\\\]")
  set(haldern_systemd "/usr/bin/env ${haldern_systemd}")
endif()
set(examples "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${docdir}/examples")
foreach(example haldern.crontab bbstools-haldern.service)
  message(STATUS "Installing: ${examples}/${example}")
  configure_file("${packaging}/${example}.in" "${examples}/${example}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${docdir}/examples/${example}")
endforeach()
