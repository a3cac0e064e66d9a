# tarvo_gzip_files(<target> <files>...): compresses each file (a path in the build folder) into
# <file>.gz as man and Debian read them: the highest compression, no name or time stamp in the
# header, so the same text always gives the same bytes. The target, built by default, makes them.
find_program(TARVO_GZIP gzip REQUIRED)

function(tarvo_gzip_files target)
  set(outputs)
  foreach(file ${ARGN})
    add_custom_command(OUTPUT ${file}.gz
      COMMAND ${TARVO_GZIP} -9nkf ${file}
      DEPENDS ${file}
      VERBATIM)
    list(APPEND outputs ${file}.gz)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
