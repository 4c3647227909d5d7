# Run by `cmake --install`: the man pages of docs/, as they are when
# installing, each compressed (gzip -9n: no name, no time, so one page always
# makes the same file) into PREFIX/mandir/manN.
file(GLOB pages "${docs}/*.[17]")
foreach(page ${pages})
  get_filename_component(name "${page}" NAME)
  string(REGEX REPLACE ".*\\." "" section "${name}")
  file(MAKE_DIRECTORY "${staging}")
  execute_process(COMMAND gzip -9n -c "${page}" OUTPUT_FILE "${staging}/${name}.gz"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${page}")
  endif()
  file(INSTALL "${staging}/${name}.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${mandir}/man${section}")
endforeach()
