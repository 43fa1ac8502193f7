# korv_add_subdirectories(): adds every subfolder of the current folder that has a
# CMakeLists.txt, so that a new area of tests, hosts or benchmarks needs no edit here.
function(korv_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
