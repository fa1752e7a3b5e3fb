# libmpv as two imported targets:
#   Zentu::MpvHeaders  its headers only. The app loads the library itself when the first
#                      player opens (MediaEngine), so nothing links it.
#   Zentu::Mpv         headers and library, for a test that drives libmpv directly.
# Linux: pkg-config (Debian's libmpv-dev). Windows: the mpv development package
# (include/mpv/*.h, mpv.lib or libmpv.dll.a, libmpv-2.dll) unpacked at MPV_DIR; ship
# libmpv-2.dll beside zentu.exe.
if(WIN32)
  set(MPV_DIR "" CACHE PATH "Folder of the unpacked mpv development package")
  find_path(MPV_INCLUDE_DIR mpv/client.h HINTS "${MPV_DIR}" PATH_SUFFIXES include REQUIRED)
  find_library(MPV_LIBRARY NAMES mpv libmpv libmpv.dll HINTS "${MPV_DIR}" PATH_SUFFIXES lib REQUIRED)
  add_library(Zentu::Mpv UNKNOWN IMPORTED)
  set_target_properties(Zentu::Mpv PROPERTIES
    IMPORTED_LOCATION "${MPV_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MPV_INCLUDE_DIR}")
  set(ZENTU_MPV_INCLUDE_DIRS "${MPV_INCLUDE_DIR}")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
  add_library(Zentu::Mpv ALIAS PkgConfig::MPV)
  set(ZENTU_MPV_INCLUDE_DIRS ${MPV_INCLUDE_DIRS})
endif()
add_library(Zentu::MpvHeaders INTERFACE IMPORTED)
set_target_properties(Zentu::MpvHeaders PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${ZENTU_MPV_INCLUDE_DIRS}")
