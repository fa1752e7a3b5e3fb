# zentu_add_test(<name> SOURCES <files...> [LABELS <labels...>] [LIBRARIES <targets...>]
#                [DISPLAY] [TIMEOUT <seconds>])
#
# Builds a QtTest executable linked with the app library and the test support library and
# registers it with CTest. Labels group the suite:
#   unit         pure logic, no network, no window
#   integration  real loopback servers, real files, real libmpv
#   display      needs a real X display (Xvfb with openbox); blur, video, window manager
#   screenshot   renders pages to PNG
# Tests without DISPLAY run on the offscreen platform, so they need no X server.
function(zentu_add_test name)
  cmake_parse_arguments(ARG "DISPLAY" "TIMEOUT" "SOURCES;LABELS;LIBRARIES" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zentulib zentuplugin zentutestsupport Qt6::Test
    ${ARG_LIBRARIES})
  zentu_set_warnings(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(labels ${ARG_LABELS})
  set(env "ZENTU_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "ZENTU_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(ARG_DISPLAY)
    list(APPEND labels display)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${env}")
  if(ARG_DISPLAY)
    # One display, one pointer, one window manager: these tests take turns.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()
