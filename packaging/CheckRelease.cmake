# cmake -DMETAINFO=<file> -DVERSION=<x.y.z> -P CheckRelease.cmake
# The newest release in the AppStream file must be the version being built,
# or software centres announce a version the package does not hold.
file(READ ${METAINFO} text)
string(REGEX MATCH "<release version=\"([^\"]*)\"" found "${text}")
if(NOT found)
  message(FATAL_ERROR "${METAINFO}: no <release> entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
