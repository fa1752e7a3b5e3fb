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
# Under ZENTU_SANITIZERS every test fails on any sanitizer report: ASan and UBSan stop the
# program, LeakSanitizer turns leaks at exit into a failing exit code. Third-party leaks are
# suppressed by library name in tests/sanitizers/lsan.supp, each with its reason.
#   detect_stack_use_after_return: catches references to a coroutine's or caller's locals
#     that outlive them.
#   detect_leaks=0 for DISPLAY tests only: Mesa's llvmpipe and fontconfig keep allocations
#     until exit that are not ours; those tests still fail on every memory error.
#   strict_string_checks=0 for DISPLAY tests only: libxkbcommon-x11 hands strndup() a
#     length-bounded X reply without a terminating NUL, which the strict check reports as
#     an overflow on every connection to the display.
set(ZENTU_ASAN_OPTIONS "detect_stack_use_after_return=1:check_initialization_order=1")
set(ZENTU_SANITIZER_ENV
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")
# For programs that draw on the X display (DISPLAY tests, the screenshots target).
set(ZENTU_SANITIZER_DISPLAY_ENV ${ZENTU_SANITIZER_ENV}
  "ASAN_OPTIONS=${ZENTU_ASAN_OPTIONS}:strict_string_checks=0:detect_leaks=0")
list(APPEND ZENTU_SANITIZER_ENV
  "ASAN_OPTIONS=${ZENTU_ASAN_OPTIONS}:strict_string_checks=1:detect_leaks=1")

function(zentu_add_test name)
  cmake_parse_arguments(ARG "DISPLAY" "TIMEOUT" "SOURCES;LABELS;LIBRARIES" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZENTU_APP_LIBRARIES} zentutestsupport Qt6::Test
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
    # Off the X server too: with a display at hand the offscreen platform reaches for GLX,
    # whose driver leaves an allocation behind when it is unloaded (LeakSanitizer cannot
    # name an unloaded library to suppress it), and a test without a display draws nothing.
    list(APPEND env "QT_QPA_PLATFORM=offscreen" "QT_QPA_OFFSCREEN_NO_GLX=1")
  endif()
  if(ZENTU_SANITIZERS AND ARG_DISPLAY)
    list(APPEND env ${ZENTU_SANITIZER_DISPLAY_ENV})
  elseif(ZENTU_SANITIZERS)
    list(APPEND env ${ZENTU_SANITIZER_ENV})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${env}")
  if(ARG_DISPLAY)
    # One display, one pointer, one window manager: these tests take turns.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()
