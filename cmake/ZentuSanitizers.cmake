# ZENTU_SANITIZERS=ON builds every target with AddressSanitizer and UndefinedBehaviorSanitizer.
# The test build (debian-test preset) is such a build, so the whole suite runs under them and
# any report fails its test (see ZentuTesting.cmake for the runtime options).
option(ZENTU_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ZENTU_SANITIZERS)
  if(MSVC)
    message(FATAL_ERROR "ZENTU_SANITIZERS is for GCC and Clang builds")
  endif()
  # -O1 keeps the instrumented tests fast enough to run all of them; frame pointers keep the
  # reports' stacks complete. UBSan stops at its first report instead of printing and going on.
  add_compile_options(-O1 -fno-omit-frame-pointer -fsanitize=address,undefined
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
