# Every folder adds the sources below it to one target. Globbing with
# CONFIGURE_DEPENDS keeps folder lists from being edited by every change.
function(qz_glob_sources target)
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    # Folders that belong to another target have a CMakeLists.txt of their own.
    set(_kept "")
    foreach(_f IN LISTS _srcs)
        file(RELATIVE_PATH _rel "${CMAKE_CURRENT_SOURCE_DIR}" "${_f}")
        set(_owned_elsewhere FALSE)
        foreach(_skip IN LISTS ARGN)
            if(_rel MATCHES "^${_skip}/")
                set(_owned_elsewhere TRUE)
            endif()
        endforeach()
        if(NOT _owned_elsewhere)
            list(APPEND _kept "${_f}")
        endif()
    endforeach()
    if(_kept)
        target_sources(${target} PRIVATE ${_kept})
    endif()
endfunction()
