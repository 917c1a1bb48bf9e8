# A library's users include its headers with the folder's path from the
# repository root ("engine/number_text.h", "ui/platform/tchart.h"), and see
# no other folder of the tree: the include path each library exports is a
# folder of the build that holds a link to the library's own folder alone.
function(export_include_folder target path_from_root)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include)
  get_filename_component(parent ${root}/${path_from_root} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path_from_root} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
