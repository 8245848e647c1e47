# Every outside library is a Debian package; a missing one stops configuration
# with the name of the package that provides it.
find_package(PkgConfig QUIET)
if(NOT PkgConfig_FOUND)
    message(FATAL_ERROR "pkg-config not found: install the Debian package 'pkg-config' (scripts/setup.sh does this)")
endif()

# loom_require_pkg(<target-name> <pkg-config module> <debian package>)
# Creates the imported target Loom::<target-name>.
function(loom_require_pkg name module debian)
    if(TARGET Loom::${name})
        return()
    endif()
    pkg_check_modules(LOOM_PKG_${name} QUIET IMPORTED_TARGET GLOBAL ${module})
    if(NOT LOOM_PKG_${name}_FOUND)
        message(FATAL_ERROR "${module} not found: install the Debian package '${debian}' (scripts/setup.sh does this)")
    endif()
    add_library(Loom::${name} ALIAS PkgConfig::LOOM_PKG_${name})
endfunction()

find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND)
    message(FATAL_ERROR "nlohmann-json not found: install the Debian package 'nlohmann-json3-dev' (scripts/setup.sh does this)")
endif()

find_package(GTest QUIET)
if(NOT GTest_FOUND)
    message(FATAL_ERROR "GoogleTest not found: install the Debian packages 'libgtest-dev libgmock-dev'")
endif()

if(LOOM_BUILD_BENCH)
    find_package(benchmark QUIET)
    if(NOT benchmark_FOUND)
        message(FATAL_ERROR "Google Benchmark not found: install the Debian package 'libbenchmark-dev'")
    endif()
endif()

# loom_add_library(<name> SOURCES ... DEPS ...): one library target per folder, named loom_<name>.
function(loom_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(loom_${name} STATIC ${ARG_SOURCES})
    target_include_directories(loom_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(loom_${name} PUBLIC ${ARG_DEPS})
endfunction()

# loom_add_test(<name> SOURCES ... DEPS ... [LABELS ...] [SERIAL]): a GoogleTest executable registered with CTest.
# Unit tests carry the label "unit"; the sanitizer run executes those.
function(loom_add_test name)
    cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS;LABELS" ${ARGN})
    if(NOT ARG_LABELS)
        set(ARG_LABELS unit)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE LOOM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # SERIAL: tests that keep to real time (recorded sound) run alone, so a machine busy with the other
    # tests cannot stretch their frames.
    set(serial FALSE)
    if(ARG_SERIAL)
        set(serial TRUE)
    endif()
    gtest_discover_tests(${name} PROPERTIES LABELS "${ARG_LABELS}" RUN_SERIAL ${serial} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, in name order.
# Targets may refer to each other in any order, so folders join simply by existing.
function(loom_add_all_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# loom_add_benchmark(<name> SOURCES ... DEPS ...): a Google Benchmark program (never a test).
function(loom_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE LOOM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
