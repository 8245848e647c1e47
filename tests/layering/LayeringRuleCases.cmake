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
        string(FIND "${out}" "${needle}" named)
        if(result EQUAL 0 OR named EQUAL -1)
            string(APPEND failures "\n  accepted ${what}\n${out}")
        endif()
    elseif(NOT result EQUAL 0)
        string(APPEND failures "\n  refused ${what}\n${out}")
    endif()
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
    execute_process(COMMAND ${CMAKE_COMMAND} -DLOOM_ROOT=${tree} -P ${LOOM_ROOT}/cmake/CheckLayerIncludes.cmake
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    expect_outcome(${expected} "${path} includes" "${path}: ${line}")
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
