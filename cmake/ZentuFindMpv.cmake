# libmpv as the imported target Zentu::Mpv.
# Linux: pkg-config (Debian's libmpv-dev). Windows: the mpv development package
# (include/mpv/*.h, mpv.lib or libmpv.dll.a, libmpv-2.dll) unpacked at MPV_DIR.
if(WIN32)
  set(MPV_DIR "" CACHE PATH "Folder of the unpacked mpv development package")
  find_path(MPV_INCLUDE_DIR mpv/client.h HINTS "${MPV_DIR}" PATH_SUFFIXES include REQUIRED)
  find_library(MPV_LIBRARY NAMES mpv libmpv libmpv.dll HINTS "${MPV_DIR}" PATH_SUFFIXES lib REQUIRED)
  add_library(Zentu::Mpv UNKNOWN IMPORTED)
  set_target_properties(Zentu::Mpv PROPERTIES
    IMPORTED_LOCATION "${MPV_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MPV_INCLUDE_DIR}")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
  add_library(Zentu::Mpv ALIAS PkgConfig::MPV)
endif()
