# cmake -DBUILD=<build folder> -DPROGRAM=<quillmere> -DPREFIX=<fresh folder> -P check_man_page.cmake
#
# The manual page is generated, installed under share/man/man1, and names
# every option that the help lists (the help's own test holds it to the
# option table).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --component man
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(page ${PREFIX}/share/man/man1/quillmere.1)
if(NOT EXISTS ${page})
  message(FATAL_ERROR "not installed: share/man/man1/quillmere.1")
endif()
file(READ ${page} roff)

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quillmere --help failed: ${status}")
endif()
# "  -k, --sort FORMAT" or "      --list": the lines that open an option.
string(REGEX MATCHALL "\n  (-[A-Za-z], |    )--[a-z-]+" headings "${help}")
if(NOT headings)
  message(FATAL_ERROR "the help lists no option")
endif()
foreach(heading ${headings})
  string(REGEX MATCHALL "-?-[A-Za-z-]+" names "${heading}")
  foreach(name ${names})
    string(REPLACE "-" "\\-" written "${name}")
    string(FIND "${roff}" "\\fB${written}\\fR" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the manual page does not list ${name}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
