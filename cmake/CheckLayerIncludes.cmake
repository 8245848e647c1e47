# Fails when a source file includes a header from a layer it may not use (cmake/LoomLayers.cmake).
#   cmake -DLOOM_ROOT=<source tree> -P cmake/CheckLayerIncludes.cmake
# Every .h/.hpp/.cpp file of every layer folder, and of tests/<layer> and bench/<layer>, is read;
# every fault is listed with its file before the run fails.

cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED LOOM_ROOT)
    message(FATAL_ERROR "LOOM_ROOT is not set: pass -DLOOM_ROOT=<source tree>")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/LoomLayers.cmake")

set(globs "")
foreach(layer IN LISTS LOOM_LAYERS)
    foreach(base "" "tests/" "bench/")
        foreach(ext h hpp cpp)
            list(APPEND globs "${LOOM_ROOT}/${base}${layer}/*.${ext}")
        endforeach()
    endforeach()
endforeach()
file(GLOB_RECURSE files LIST_DIRECTORIES false ${globs})
list(SORT files)

set(faults "")
set(count 0)
foreach(file IN LISTS files)
    file(RELATIVE_PATH user "${LOOM_ROOT}" "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" used "${line}")
        loom_layer_allows(allowed "${user}" "${used}")
        if(NOT allowed)
            string(APPEND faults "\n  ${user} includes \"${used}\"")
        endif()
    endforeach()
    math(EXPR count "${count} + 1")
endforeach()

if(NOT faults STREQUAL "")
    message(FATAL_ERROR "A layer includes a header above it (the allowed uses are in cmake/LoomLayers.cmake):${faults}")
endif()
message(STATUS "Layering: ${count} files, no include from a layer above")
