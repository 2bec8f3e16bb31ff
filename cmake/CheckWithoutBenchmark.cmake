# ctest: the project configures where Google Benchmark is not installed,
# says so in one line and generates no benchmark. Run with -DSOURCE, -DBUILD.
set(dir "${BUILD}/without-benchmark")
file(REMOVE_RECURSE "${dir}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${dir}" -G Ninja
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DBUILD_TESTING=OFF
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without Google Benchmark failed:\n${out}\n${err}")
endif()
string(REGEX MATCHALL "Google Benchmark not found[^\n]*" notices "${out}")
list(LENGTH notices count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one line of notice, found ${count}:\n${out}")
endif()
file(READ "${dir}/build.ninja" ninja)
if(ninja MATCHES "build bench/")
  message(FATAL_ERROR "benchmarks are generated although Google Benchmark is missing")
endif()
file(REMOVE_RECURSE "${dir}")
