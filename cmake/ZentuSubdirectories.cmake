# zentu_add_nested_subdirectories(<root>)
# Adds every folder below <root> that has a CMakeLists.txt, at any depth. Tests and
# benchmarks use this so that a new folder needs no edit elsewhere; a folder's
# CMakeLists.txt therefore never adds its own subfolders.
function(zentu_add_nested_subdirectories root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${root}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir "${list_file}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()
