# The layout of the project's own sources is the one .clang-format describes
# (clang-format 14). When clang-format-14 is installed, the ctest
# `clang_format` runs it in dry-run over every source file and fails on the
# first place that differs, so a change cannot bring other layouts back.
find_program(KARUTEO_CLANG_FORMAT clang-format-14)
if(NOT KARUTEO_CLANG_FORMAT)
  message(STATUS "clang-format-14 not found (Debian: clang-format-14): the sources' layout is not checked")
  return()
endif()
file(GLOB_RECURSE karuteo_formatted_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/tools/*.cpp ${PROJECT_SOURCE_DIR}/tools/*.h
     ${PROJECT_SOURCE_DIR}/fuzz/*.cpp ${PROJECT_SOURCE_DIR}/fuzz/*.h
     ${PROJECT_SOURCE_DIR}/data/*.cpp)
add_test(NAME clang_format
         COMMAND ${KARUTEO_CLANG_FORMAT} --dry-run --Werror --style=file ${karuteo_formatted_sources}
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
