# Warnings for our own code. Third-party headers come in as system includes, and code that
# Qt generates (QML cache, type registration) is left out, so only our code is held to these.
set(ZENTU_WARNING_FLAGS
  $<IF:$<CXX_COMPILER_ID:MSVC>,/W4;/permissive-;/utf-8,-Wall;-Wextra;-Wpedantic;-Wshadow;-Wnon-virtual-dtor;-Wcast-align;-Woverloaded-virtual;-Wimplicit-fallthrough>)

function(zentu_set_warnings target)
  target_compile_options(${target} PRIVATE ${ZENTU_WARNING_FLAGS})
endfunction()

# For targets that also compile generated sources: only the listed files get the flags.
function(zentu_set_source_warnings)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${ZENTU_WARNING_FLAGS})
endfunction()

# The sanitizer switch sits with the other compiler flags, ahead of every target.
include(ZentuSanitizers)
