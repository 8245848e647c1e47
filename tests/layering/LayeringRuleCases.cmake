# Runs the layering checks on small trees made here, one case at a time, and fails when a check
# accepts an upward use or refuses an allowed one.
#   cmake -DLOOM_ROOT=<source tree> -DWORK=<scratch folder> -DGENERATOR=<generator> -P LayeringRuleCases.cmake

cmake_minimum_required(VERSION 3.25)
set(failures "")
# A scratch folder of this run's own: two runs of the suite at once must not build in one tree.
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND mktemp -d "${WORK}/run-XXXXXX" OUTPUT_VARIABLE WORK OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# Records a failure unless the check came out as expected: a "fault" case must fail and name the
# fault (the needle), an "ok" case must pass.
macro(expect_outcome expected needle what)
    if("${expected}" STREQUAL "fault")
        # CMake wraps long messages: compare with every run of white space as one space.
        string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
        string(FIND "${flat}" "${needle}" named)
        if(result EQUAL 0 OR named EQUAL -1)
            string(APPEND failures "\n  accepted ${what}\n${out}")
        endif()
    elseif(NOT result EQUAL 0)
        string(APPEND failures "\n  refused ${what}\n${out}")
    endif()
endmacro()

# Splits a case "subject|fault or ok|needle" into subject, expected and needle (empty when absent).
macro(split_case case)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 subject)
    list(GET fields 1 expected)
    set(needle "")
    list(LENGTH fields field_count)
    if(field_count GREATER 2)
        list(GET fields 2 needle)
    endif()
endmacro()

# Runs the include check on a tree, leaving its result and output.
macro(check_includes tree)
    execute_process(COMMAND ${CMAKE_COMMAND} -DLOOM_ROOT=${tree} -P ${LOOM_ROOT}/cmake/CheckLayerIncludes.cmake
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
endmacro()

# Include cases: file in the tree | its include line | "fault" or "ok".
set(include_cases
    "framework/windows/Window.h|#include \"gameplay/GameplayFeedback.h\"|fault"
    "framework/context/Thing.cpp|#include \"services/analytics/AnalyticsModel.h\"|fault"
    "framework/api/LoomApi.h|#include \"core/Tuple.h\"|ok"
    "framework/api/LoomApi.h|// #include \"gameplay/GameplayFeedback.h\"|ok"
    "engine/scene/Scene.h|#  include <gameplay/scene/GameplayScene.h>|fault"
    "engine/scene/Scene.h|#include \"core/Point2D.h\"|fault"
    "core/LevelModel.h|#include \"engine/scene/Component.h\"|fault"
    "core/LevelModel.h|#include \"engine/base/Log.h\"|ok"
    "generation/LevelGenerator.cpp|#include \"framework/config/ConfigModel.h\"|fault"
    "generation/LevelGenerator.cpp|#include \"gameplay/BoardLayout.h\"|fault"
    "gameplay/views/TipView.cpp|#include \"progression/LevelPacksModel.h\"|fault"
    "gameplay/views/TipView.cpp|#include \"framework/runtime/Singleton.h\"|ok"
    "services/analytics/AnalyticsModel.cpp|#include \"app/FrameworkContext.h\"|fault"
    "services/analytics/AnalyticsModel.cpp|#include \"progression/GameplayWonSignal.h\"|ok"
    "app/FrameworkContext.cpp|#include \"services/analytics/AnalyticsModule.h\"|ok"
    "tests/framework/windows/Window.test.cpp|#include \"gameplay/scene/GameplayScene.h\"|fault"
    "tests/framework/windows/Window.test.cpp|#include \"tests/gameplay/BoardFixture.h\"|fault"
    "tests/framework/windows/Window.test.cpp|#include \"tests/engine/support/EngineFixture.h\"|ok"
    "bench/core/Core.bench.cpp|#include \"generation/LevelGenerator.h\"|fault")

set(index 0)
foreach(case IN LISTS include_cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 path)
    list(GET fields 1 line)
    list(GET fields 2 expected)
    math(EXPR index "${index} + 1")
    set(tree "${WORK}/include-${index}")
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/${path}" "#pragma once\n${line}\n")
    check_includes("${tree}")
    expect_outcome(${expected} "${path} includes" "${path}: ${line}")
endforeach()

# Feature folder cases: trees of several files, each "file>included file" making an include; a
# "fault" tree must fail naming the cycle, an "ok" tree must pass.
set(feature_cases
    "progression/a/A.h>progression/b/B.h,progression/b/B.h>progression/a/A.h|fault|progression/a -> progression/b -> progression/a"
    "services/x/X.cpp>progression/p/P.h,progression/p/P.h>economy/e/E.h,economy/e/E.cpp>economy/e/E.h|ok|"
    "services/a/A.cpp>services/b/B.h,services/b/B.cpp>services/c/C.h,services/c/C.h>services/a/A.h|fault|services/a -> services/b -> services/c -> services/a"
    "tests/services/a/A.test.cpp>services/b/B.h,services/b/B.h>services/a/A.h|ok|"
    "gameplay/views/V.h>gameplay/input/I.h,gameplay/input/I.h>gameplay/views/V.h|ok|")
set(index 0)
foreach(case IN LISTS feature_cases)
    split_case("${case}")
    math(EXPR index "${index} + 1")
    set(tree "${WORK}/feature-${index}")
    file(REMOVE_RECURSE "${tree}")
    string(REPLACE "," ";" includes "${subject}")
    foreach(include IN LISTS includes)
        string(REPLACE ">" ";" pair "${include}")
        list(GET pair 0 path)
        list(GET pair 1 used)
        file(APPEND "${tree}/${path}" "#include \"${used}\"\n")
        if(NOT EXISTS "${tree}/${used}")
            file(WRITE "${tree}/${used}" "#pragma once\n")
        endif()
    endforeach()
    check_includes("${tree}")
    expect_outcome(${expected} "in a cycle: ${needle}" "the feature includes ${subject}")
endforeach()

# Rule cases: the real rules with some uses replaced ("layer=uses"); a "fault" set must stop
# naming the cycle of layers, an "ok" set must pass.
set(rule_cases
    "economy=services framework engine|fault|economy -> services -> progression -> economy"
    "progression=progression services economy framework|fault|progression -> services -> progression"
    "framework=framework app engine|fault|framework -> app -> "
    "economy=economy framework engine|ok|")
set(index 0)
foreach(case IN LISTS rule_cases)
    split_case("${case}")
    string(REPLACE "=" ";" rule "${subject}")
    list(GET rule 0 layer)
    list(GET rule 1 uses)
    math(EXPR index "${index} + 1")
    set(script "${WORK}/rules-${index}.cmake")
    file(WRITE "${script}" "cmake_minimum_required(VERSION 3.25)\ninclude(${LOOM_ROOT}/cmake/LoomLayers.cmake)\n"
                           "set(LOOM_LAYER_USES_${layer} ${uses})\nloom_check_layer_cycles()\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${script} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    expect_outcome(${expected} "in a cycle: ${needle}" "the rule ${layer} uses ${uses}")
endforeach()

# Link cases: a small project whose libraries sit in layer folders. "fault" trees must stop
# configuration naming every upward link; "ok" trees must configure.
function(write_link_tree tree user_dir user_kind used_dir)
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/CMakeLists.txt"
         "cmake_minimum_required(VERSION 3.25)\nproject(LayeringCase CXX)\n"
         "include(${LOOM_ROOT}/cmake/LoomLayers.cmake)\n"
         "add_subdirectory(${used_dir})\nadd_subdirectory(${user_dir})\nloom_check_layer_links()\n")
    file(WRITE "${tree}/${used_dir}/used.cpp" "int used() { return 1; }\n")
    file(WRITE "${tree}/${used_dir}/CMakeLists.txt" "add_library(loom_used STATIC used.cpp)\n")
    file(WRITE "${tree}/${user_dir}/user.cpp" "int used();\nint main() { return used() - 1; }\n")
    if(user_kind STREQUAL "library")
        file(WRITE "${tree}/${user_dir}/CMakeLists.txt"
             "add_library(loom_user STATIC user.cpp)\ntarget_link_libraries(loom_user PUBLIC loom_used)\n")
    else()
        file(WRITE "${tree}/${user_dir}/CMakeLists.txt"
             "add_executable(user_tests user.cpp)\ntarget_link_libraries(user_tests PRIVATE loom_used)\n")
    endif()
endfunction()

set(link_cases
    "framework/context|library|gameplay/levelpacks|fault"
    "tests/framework/context|executable|gameplay|fault"
    "core|library|engine/scene|fault"
    "core|library|engine/base|ok"
    "gameplay|library|framework/api|ok"
    "tests/gameplay|executable|gameplay|ok")
set(index 0)
foreach(case IN LISTS link_cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 user_dir)
    list(GET fields 1 user_kind)
    list(GET fields 2 used_dir)
    list(GET fields 3 expected)
    math(EXPR index "${index} + 1")
    set(tree "${WORK}/link-${index}")
    write_link_tree("${tree}" "${user_dir}" "${user_kind}" "${used_dir}")
    execute_process(COMMAND ${CMAKE_COMMAND} -G ${GENERATOR} -S ${tree} -B ${tree}/build
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    expect_outcome(${expected} "(${user_dir}/) links loom_used (${used_dir}/)" "the link ${user_dir} -> ${used_dir}")
endforeach()

file(REMOVE_RECURSE "${WORK}")
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "The layering checks got these cases wrong:${failures}")
endif()
