# Compiles through ccache when it is installed, so a machine that has built before rebuilds
# only what changed. Paths under the source folder are hashed relative to it and the working
# directory is left out of the hash, so a fresh clone in another folder hits the same cache.
# A launcher already given (cache variable or environment) is kept.
find_program(ZENTU_CCACHE ccache)
if(ZENTU_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER
    "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
    "${ZENTU_CCACHE}")
  message(STATUS "Compiler cache: ${ZENTU_CCACHE}")
endif()
