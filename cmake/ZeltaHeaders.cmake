# Each library's public include root holds its own folder's headers and nothing else, linked
# under the same path as in the tree ("station/StationView.h"). A library therefore reaches a
# header of another only by linking it, so a lower layer cannot include a higher one's header
# by accident: the compiler does not find it.
function(zelta_public_headers target folder)
    get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" ABSOLUTE)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
    set(root "${CMAKE_BINARY_DIR}/include/${target}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/${rel}")
    file(GLOB headers CONFIGURE_DEPENDS "${dir}/*.h")
    foreach(header IN LISTS headers)
        get_filename_component(name "${header}" NAME)
        file(CREATE_LINK "${header}" "${root}/${rel}/${name}" SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
