# cmake -DPAGE=<program>.1 -DPROGRAM=<program> -P CheckManPage.cmake
# A man page renders without a warning from man (as lintian asks it), has the
# sections of a program's page, and names every option the program's --help
# names, so the two cannot drift apart.
find_program(MAN man REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                        ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
                OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE failed)
if(failed OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE}: man says (${failed}):\n${warnings}")
endif()

file(READ ${PAGE} page)
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES)
  if(NOT page MATCHES "\n\\.SH \"?${section}\"?\n")
    message(FATAL_ERROR "${PAGE}: no ${section} section")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE usage RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PROGRAM} --help: exit status ${failed}")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${usage}")
list(REMOVE_DUPLICATES options)
if(NOT options)
  message(FATAL_ERROR "${PROGRAM} --help names no option")
endif()
foreach(option ${options})
  string(REPLACE "-" "\\\\-" escaped "${option}")
  if(NOT page MATCHES "\\\\fB${escaped}\\\\fR")
    message(FATAL_ERROR "${PAGE}: ${option}, which --help names, is not one of its terms")
  endif()
endforeach()
message(STATUS "${PAGE}: renders cleanly, has its sections and the options ${options}")
