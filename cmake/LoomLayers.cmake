# The layers of the source tree and what each may use. Nothing points upwards: a layer includes
# headers from, and links libraries of, only itself and the folders listed for it. An entry may be
# a subfolder (core and generation see only engine/base of the platform layer). A test or
# benchmark folder (tests/<layer>/…, bench/<layer>/…) obeys the rule of its layer.
#
# Used at configure time (links, by loom_check_layer_links) and by
# cmake/CheckLayerIncludes.cmake (includes, run as a test). Both also refuse a cycle: in these
# rules (loom_check_layer_cycles), and among the feature folders' actual includes.
#
# The features, lowest first. What every feature calls sits below all of them, in framework/:
# the analytics service's interface, its event and its model (framework/analytics), the ads
# service (framework/ads). Then:
# - economy/: the balance, skins, the shop, hints for sale, the daily bonus. It uses no other
#   feature; progression pays for hints and shows the balance through it.
# - progression/: packs, levels, the gameplay flow and its screens (head-up display, result
#   window, pack screens). It may use economy/.
# - services/: what listens to the features' signals and models (the analytics commands bound to
#   gameplay, tab and window signals, the rating prompt, the first-time experience, cloud save,
#   cross-promotion, notifications, deep links, the back-to-game prompt). It may use progression/
#   and economy/; neither may use it. A later service goes here; a later feature that others
#   call goes below the ones that call it, and its listeners go to services/.
# Data a listener needs travels with the signal or the call (where a game was started from comes
# with the request that starts it), never through a static that the features write.

set(LOOM_LAYERS engine core generation framework gameplay economy progression services tools app)

set(LOOM_LAYER_USES_engine engine)
set(LOOM_LAYER_USES_core core engine/base)
set(LOOM_LAYER_USES_generation generation core engine/base)
set(LOOM_LAYER_USES_framework framework core engine)
set(LOOM_LAYER_USES_gameplay gameplay framework generation core engine)
set(LOOM_LAYER_USES_economy economy gameplay framework generation core engine)
set(LOOM_LAYER_USES_progression progression economy gameplay framework generation core engine)
set(LOOM_LAYER_USES_services services progression economy gameplay framework generation core engine)
set(LOOM_LAYER_USES_tools tools ${LOOM_LAYER_USES_services})
set(LOOM_LAYER_USES_app app ${LOOM_LAYER_USES_services})

# The layers whose folders are features of their own: their subfolders (progression/gameplay,
# services/analytics, …) may use each other only without a cycle, even inside one layer.
set(LOOM_FEATURE_LAYERS economy progression services)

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
    loom_check_layer_cycles()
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

# _loom_find_cycle(<out> <nodes> <edge variable prefix>): a cycle of the graph whose edges from
# node N are the list ${prefix}${N} (nodes outside <nodes> are ignored), as "a -> b -> a", or
# empty. Depth first, in the given order of nodes, so the answer is the same every time.
function(_loom_find_cycle out nodes prefix)
    foreach(node IN LISTS nodes)
        set(_state_${node} 0)
    endforeach()
    foreach(start IN LISTS nodes)
        if(NOT _state_${start} EQUAL 0)
            continue()
        endif()
        # An explicit stack of "node|next edge index" entries; the path is the stack's nodes.
        set(stack "${start}|0")
        set(_state_${start} 1)
        while(stack)
            list(GET stack -1 top)
            string(REPLACE "|" ";" top "${top}")
            list(GET top 0 node)
            list(GET top 1 edge)
            set(targets "")
            foreach(target IN LISTS ${prefix}${node})
                if(NOT target STREQUAL node AND target IN_LIST nodes)
                    list(APPEND targets "${target}")
                endif()
            endforeach()
            list(LENGTH targets count)
            if(edge GREATER_EQUAL count)
                set(_state_${node} 2)
                list(POP_BACK stack)
                continue()
            endif()
            list(GET targets ${edge} next)
            math(EXPR edge "${edge} + 1")
            list(POP_BACK stack)
            list(APPEND stack "${node}|${edge}")
            if(_state_${next} EQUAL 1)
                set(path "")
                set(on FALSE)
                foreach(entry IN LISTS stack)
                    string(REGEX REPLACE "\\|.*$" "" entry_node "${entry}")
                    if(entry_node STREQUAL next)
                        set(on TRUE)
                    endif()
                    if(on)
                        string(APPEND path "${entry_node} -> ")
                    endif()
                endforeach()
                set(${out} "${path}${next}" PARENT_SCOPE)
                return()
            elseif(_state_${next} EQUAL 0)
                set(_state_${next} 1)
                list(APPEND stack "${next}|0")
            endif()
        endwhile()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# loom_check_layer_cycles(): stops when the rules above let layers use each other in a cycle
# (a layer that may use another, directly or through others, that may use it), naming it.
function(loom_check_layer_cycles)
    foreach(layer IN LISTS LOOM_LAYERS)
        set(_uses_${layer} "")
        foreach(entry IN LISTS LOOM_LAYER_USES_${layer})
            string(REGEX MATCH "^[^/]+" used "${entry}")
            list(APPEND _uses_${layer} "${used}")
        endforeach()
    endforeach()
    _loom_find_cycle(cycle "${LOOM_LAYERS}" _uses_)
    if(NOT cycle STREQUAL "")
        message(FATAL_ERROR "The layers of cmake/LoomLayers.cmake may use each other in a cycle: ${cycle}")
    endif()
endfunction()

# loom_feature_folder(<out> <path relative to the root>): the feature folder of a path
# ("progression/gameplay/ui/GameplayHud.cpp" -> "progression/gameplay"), with a leading tests/
# or bench/ left as it is (tests are no features); empty outside the feature layers.
function(loom_feature_folder out path)
    set(${out} "" PARENT_SCOPE)
    if(path MATCHES "^([^/]+)/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST LOOM_FEATURE_LAYERS)
        set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
endfunction()
