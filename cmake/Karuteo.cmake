# karuteo_add_test(NAME SOURCES ... LIBS ...)
# One Qt Test executable per unit. Every test runs on the offscreen platform
# and SDL's silent driver, so the suite needs neither a display nor a sound card.
function(karuteo_add_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    KARUTEO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KARUTEO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(env "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime" "QT_QPA_PLATFORM=offscreen"
          "SDL_AUDIODRIVER=dummy")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# karuteo_add_benchmark(NAME SOURCES ... LIBS ...): built, not run by ctest.
function(karuteo_add_benchmark name)
  if(NOT KARUTEO_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# karuteo_module(NAME DEPS ... [TEST_LIBS ...])
# The library of one subsystem folder: every .h/.cpp of the folder, and one
# test executable per tests/tst_*.cpp linked against it and TEST_LIBS. Tests
# that need more than their own file list it in tests/CMakeLists.txt instead
# (then the glob skips that folder).
function(karuteo_module name)
  cmake_parse_arguments(M "" "" "DEPS;TEST_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  if(BUILD_TESTING)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
      add_subdirectory(tests)
    else()
      file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
      foreach(t ${tests})
        get_filename_component(tname ${t} NAME_WE)
        karuteo_add_test(${tname} SOURCES ${t} LIBS ${name} ${M_TEST_LIBS})
      endforeach()
    endif()
  endif()
endfunction()

# karuteo_man_page(PROGRAM SOURCE): the section 1 man page of an installed
# program, made from its plain-text SOURCE by cmake/ManPage.cmake into
# <build>/man/man1 (so `man -M build/man PROGRAM` shows it) and installed.
# BUILD_TESTING adds man_page_PROGRAM: the page renders without a warning,
# has every section a man page needs and names every option --help names.
function(karuteo_man_page program source)
  set(dir ${CMAKE_BINARY_DIR}/man/man1)
  set(page ${dir}/${program}.1)
  add_custom_command(OUTPUT ${page} ${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                     COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/${source} -DOUT=${page}
                             -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                     DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                     COMMENT "Man page ${program}.1")
  add_custom_target(${program}-man ALL DEPENDS ${page} ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(BUILD_TESTING)
    add_test(NAME man_page_${program}
             COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DPROGRAM=$<TARGET_FILE:${program}>
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckManPage.cmake)
  endif()
endfunction()

# karuteo_private_module(TARGET SOURCES ... LIBS ...): a shared module the
# programs load when it is first used (ProgramModules::Resolve), built into
# <build>/<libdir>/karuteo and installed to <prefix>/<libdir>/karuteo, so it
# lies at the same place beside bin/ in both. Named TARGET.so, no "lib".
function(karuteo_private_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  # A module names every library it links, libc too, even one that only
  # hands over another library's functions (as Debian wants of a shared object).
  target_link_options(${name} PRIVATE LINKER:--no-as-needed)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${KARUTEO_MODULE_DIR})
  install(TARGETS ${name} LIBRARY DESTINATION ${KARUTEO_MODULE_DIR})
endfunction()
