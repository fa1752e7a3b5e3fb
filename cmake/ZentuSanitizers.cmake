# ZENTU_SANITIZERS=ON builds every target with AddressSanitizer and UndefinedBehaviorSanitizer.
# The test build (debian-test preset) is such a build, so the whole suite runs under them and
# any report fails its test (see ZentuTesting.cmake for the runtime options).
option(ZENTU_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ZENTU_SANITIZERS)
  if(MSVC)
    message(FATAL_ERROR "ZENTU_SANITIZERS is for GCC and Clang builds")
  endif()
  # No optimisation: with ASan, -O1 nearly doubled the build (20 of CI's 30 minutes on two
  # cores), and the suite mostly waits on sockets and the display anyway.
  # Frame pointers keep the reports' stacks complete. UBSan stops at its first report
  # instead of printing and going on.
  add_compile_options(-O0 -fno-omit-frame-pointer -fsanitize=address,undefined
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
