# libqrencode as the imported target Zentu::Qrencode (the sign-in page draws its QR code).
# Linux: pkg-config (Debian's libqrencode-dev). Windows: qrencode.h and qrencode.lib (or
# qrencoded.lib for a debug build) under a prefix in CMAKE_PREFIX_PATH, e.g. ZENTU_DEPS_PREFIX;
# libqrencode builds with CMake and MSVC as it is.
if(TARGET Zentu::Qrencode)
  return()
endif()
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND AND NOT WIN32)
  pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
  add_library(Zentu::Qrencode ALIAS PkgConfig::QRENCODE)
else()
  find_path(QRENCODE_INCLUDE_DIR qrencode.h PATH_SUFFIXES include REQUIRED)
  find_library(QRENCODE_LIBRARY NAMES qrencode qrencoded libqrencode PATH_SUFFIXES lib REQUIRED)
  add_library(Zentu::Qrencode UNKNOWN IMPORTED)
  set_target_properties(Zentu::Qrencode PROPERTIES
    IMPORTED_LOCATION "${QRENCODE_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QRENCODE_INCLUDE_DIR}")
endif()
