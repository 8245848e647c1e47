# The layers of the source tree and what each may use. Nothing points upwards: a layer includes
# headers from, and links libraries of, only itself and the folders listed for it. An entry may be
# a subfolder (core and generation see only engine/base of the platform layer). A test or
# benchmark folder (tests/<layer>/…, bench/<layer>/…) obeys the rule of its layer.
#
# Used at configure time (links, by loom_check_layer_links) and by
# cmake/CheckLayerIncludes.cmake (includes, run as a test).

set(LOOM_LAYERS engine core generation framework gameplay progression economy services tools app)

set(LOOM_LAYER_USES_engine engine)
set(LOOM_LAYER_USES_core core engine/base)
set(LOOM_LAYER_USES_generation generation core engine/base)
set(LOOM_LAYER_USES_framework framework core engine)
set(LOOM_LAYER_USES_gameplay gameplay framework generation core engine)
set(LOOM_LAYER_USES_progression progression economy services gameplay framework generation core engine)
set(LOOM_LAYER_USES_economy ${LOOM_LAYER_USES_progression})
set(LOOM_LAYER_USES_services ${LOOM_LAYER_USES_progression})
set(LOOM_LAYER_USES_tools tools ${LOOM_LAYER_USES_progression})
set(LOOM_LAYER_USES_app app ${LOOM_LAYER_USES_progression})

# loom_layer_path(<out> <path relative to the root>): the path with a leading tests/ or bench/
# taken off when a layer follows it ("tests/framework/x" -> "framework/x"), so a test of a
# layer counts as that layer. Empty when the path belongs to no layer.
function(loom_layer_path out path)
    string(REGEX REPLACE "^(tests|bench)/" "" stripped "${path}")
    string(REGEX MATCH "^[^/]+" first "${stripped}")
    if(first IN_LIST LOOM_LAYERS)
        set(${out} "${stripped}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# loom_layer_allows(<out> <user path> <used path>): TRUE when code at the user path may use
# the used path (both relative to the root; paths outside the layers are always allowed).
function(loom_layer_allows out user used)
    loom_layer_path(user_path "${user}")
    loom_layer_path(used_path "${used}")
    set(${out} TRUE PARENT_SCOPE)
    if(user_path STREQUAL "" OR used_path STREQUAL "")
        return()
    endif()
    string(REGEX MATCH "^[^/]+" layer "${user_path}")
    foreach(prefix IN LISTS LOOM_LAYER_USES_${layer})
        if(used_path STREQUAL prefix OR used_path MATCHES "^${prefix}/")
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

function(_loom_collect_targets out dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _loom_collect_targets(sub_targets "${sub}")
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# loom_check_layer_links(): stops configuration when a target of a layer links a library of a
# layer it may not use, naming both targets and their folders.
function(loom_check_layer_links)
    _loom_collect_targets(targets "${PROJECT_SOURCE_DIR}")
    set(faults "")
    foreach(target IN LISTS targets)
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH user "${PROJECT_SOURCE_DIR}" "${dir}")
        get_target_property(type ${target} TYPE)
        set(linked "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${target} LINK_LIBRARIES)
            if(direct)
                list(APPEND linked ${direct})
            endif()
        endif()
        get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND linked ${interface})
        endif()
        list(REMOVE_DUPLICATES linked)
        foreach(library IN LISTS linked)
            if(NOT TARGET "${library}")
                continue()
            endif()
            get_target_property(imported ${library} IMPORTED)
            if(imported)
                continue()
            endif()
            get_target_property(library_dir ${library} SOURCE_DIR)
            file(RELATIVE_PATH used "${PROJECT_SOURCE_DIR}" "${library_dir}")
            loom_layer_allows(allowed "${user}" "${used}")
            if(NOT allowed)
                string(APPEND faults "\n  ${target} (${user}/) links ${library} (${used}/)")
            endif()
        endforeach()
    endforeach()
    if(NOT faults STREQUAL "")
        message(FATAL_ERROR "A layer links a library above it (the allowed uses are in cmake/LoomLayers.cmake):${faults}")
    endif()
endfunction()
