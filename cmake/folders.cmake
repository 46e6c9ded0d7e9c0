# One folder, one library: the sources of a folder are its *.cpp files except *_test.cpp;
# its tests are the *_test.cpp files beside them, built into one GoogleTest program.

# lmr_folder_sources(<var> [RECURSE]): the folder's library sources; with RECURSE those of its
# sub-folders too (a folder kept in sub-folders by concern that builds as one library).
function(lmr_folder_sources var)
    cmake_parse_arguments(arg "RECURSE" "" "" ${ARGN})
    if(arg_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
        # A test's data may hold sources of its own (a module the test loads).
        list(FILTER sources EXCLUDE REGEX "/testdata/")
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
    lmr_keep_apart_from_unity(${sources})
    set(${var} ${sources} PARENT_SCOPE)
endfunction()

# Two different classes of one name in one program silently share one set of inline functions. The
# deliverables' links fail on that: gold compares the source line of every copy of an inline
# function. The comparison costs a link ten times its time (some fifty seconds a program in the
# sanitized tree), so it runs on the five deliverables, which hold all of the product's code, and
# not on each of the forty-odd test programs, which hold the same code again. -Wodr is the
# compiler's own check, which speaks only where link-time optimisation is on.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=gold;LINKER:--detect-odr-violations" LMR_HAVE_ODR_LINK_CHECK)
# An optimised object keeps no copy of an inline function that all its callers inlined, so gold
# found nothing to compare in the sanitized tree and two clashing definitions linked there, while
# the unoptimised tree refused them. Without inlining every object keeps a copy of each inline
# function it uses, so the check holds whatever the optimisation (keeping every inline function
# instead costs three times the compile time and names functions the system libraries lack).
# Builds without line information give gold nothing to compare anyway.
if(LMR_HAVE_ODR_LINK_CHECK AND NOT CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-inline>)
    # The check reads the line tables of the shared libraries a deliverable links against too, and
    # gold stops with an internal error on compressed ones, which ld.bfd writes for some sets of
    # inputs (libplatform.so has come out either way from one source tree).
    add_link_options(LINKER:--compress-debug-sections=none)
endif()
function(lmr_check_one_definition program)
    target_compile_options(${program} PRIVATE -Wodr)
    if(LMR_HAVE_ODR_LINK_CHECK)
        target_link_options(${program} PRIVATE -fuse-ld=gold LINKER:--detect-odr-violations
                            LINKER:--fatal-warnings)
    endif()
endfunction()

# lmr_folder_tests(<program> [RECURSE] LIBS <libs...>): the folder's test program (with RECURSE the
# tests of its sub-folders too), registered with CTest.
function(lmr_folder_tests program)
    cmake_parse_arguments(arg "RECURSE" "" "LIBS" ${ARGN})
    if(arg_RECURSE)
        file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
        list(FILTER tests EXCLUDE REGEX "/testdata/")
    else()
        file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    endif()
    if(NOT tests)
        return()
    endif()
    lmr_keep_apart_from_unity(${tests})
    add_executable(${program} ${tests})
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${program} PRIVATE ${arg_LIBS} platform_testing platform_leak_suppressions)
    # Every test file parses GoogleTest and the same standard headers: parse them once per program.
    # Test code is compiled without optimisation: under the sanitizers, optimising the expanded
    # assertions costs most of a test file's build time and buys the tests nothing (the code under
    # test keeps its own flags).
    target_compile_options(${program} PRIVATE -O0)
    target_precompile_headers(${program} PRIVATE <gtest/gtest.h> <string> <vector> <cstring> <memory>
                              <functional> <filesystem>)
    lmr_register_test_program(${program} ${tests})
endfunction()

# How many tests one CTest entry runs. Starting a sanitized test program costs more than most tests,
# so a program runs whole; a large one is cut into shards so that every core stays busy.
set(LMR_TESTS_PER_SHARD 80 CACHE STRING "Tests of one program that one CTest entry runs")

# lmr_register_test_program(<program> <test sources...>): CTest runs the program whole and shuffled,
# in shards of about LMR_TESTS_PER_SHARD tests; the order is random in every run and the seed is
# printed (--gtest_random_seed=N repeats it). A test whose suite name ends in "OwnProcess" ends its
# own process (a forced exit, a crash): it is left out of the shards and runs alone.
function(lmr_register_test_program program)
    set(count 0)
    set(alone)
    foreach(source ${ARGN})
        file(STRINGS ${source} declarations REGEX "^[ \t]*(TYPED_)?TEST(_F|_P)?\\(")
        list(LENGTH declarations n)
        math(EXPR count "${count} + ${n}")
        foreach(declaration ${declarations})
            if(declaration MATCHES "TEST(_F)?\\(([A-Za-z0-9_]+OwnProcess), *([A-Za-z0-9_]+)\\)")
                list(APPEND alone "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
            endif()
        endforeach()
    endforeach()
    math(EXPR shards "(${count} + ${LMR_TESTS_PER_SHARD} - 1) / ${LMR_TESTS_PER_SHARD}")
    if(shards LESS 1)
        set(shards 1)
    endif()
    math(EXPR cost "${count} / ${shards}")
    set(environment "TZ=Asia/Shanghai;LMR_DISPLAY=headless")
    # A folder whose tests are slow gives its shards a longer bound (LMR_TEST_SHARD_TIMEOUT, seconds).
    set(timeout 900)
    if(DEFINED LMR_TEST_SHARD_TIMEOUT)
        set(timeout ${LMR_TEST_SHARD_TIMEOUT})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        set(name ${program})
        if(shards GREATER 1)
            set(name ${program}/${index})
        endif()
        add_test(NAME ${name} COMMAND ${program} --gtest_shuffle --gtest_filter=-*OwnProcess.*
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
            COST ${cost} TIMEOUT ${timeout})
    endforeach()
    # A test of its own that skips itself (the display tests without Xvfb) is listed as not run rather
    # than passed, so that a run that never reached the display says so.
    foreach(test ${alone})
        add_test(NAME ${test} COMMAND ${program} --gtest_filter=${test}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300
                             SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endforeach()
endfunction()

# lmr_leak_checked_program(<program>): a deliverable built with the sanitizers ends with the leak
# check, which leaves out what the test programs' check leaves out (the tests start these programs).
function(lmr_leak_checked_program program)
    if(LMR_SANITIZE)
        target_link_libraries(${program} PRIVATE platform_leak_suppressions)
    endif()
endfunction()

# lmr_static_folder(<target> [RECURSE] [LIBS <libs...>]): a folder of common/ or lmr/ as a static
# library; with RECURSE its sub-folders belong to it.
function(lmr_static_folder target)
    cmake_parse_arguments(arg "RECURSE" "" "LIBS" ${ARGN})
    set(recurse)
    if(arg_RECURSE)
        set(recurse RECURSE)
    endif()
    lmr_folder_sources(sources ${recurse})
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${arg_LIBS})
    lmr_folder_tests(${target}_test ${recurse} LIBS ${target})
endfunction()

# lmr_keep_apart_from_unity(<sources...>): a file that includes the system's own socket headers
# cannot share a unity batch with files that see the Winsock names of platform/net (the same names
# are macros there), nor one that includes Xlib with files that see the window names Xlib makes
# macros (None, Status, Bool), so it is compiled on its own.
function(lmr_keep_apart_from_unity)
    foreach(source ${ARGN})
        file(STRINGS ${source} system_socket_includes REGEX "#include <(sys/socket|netinet/in|arpa/inet|netdb|X11/Xlib)\\.h>")
        if(system_socket_includes)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# lmr_keep_registrations(<target> <static libraries...>): links the libraries whole. An object file
# whose only work is to register classes for creation by name (page and chart files store the names)
# is referred to by nothing, so the linker would drop it from a static library. The main program
# links its folders this way.
function(lmr_keep_registrations target)
    foreach(lib ${ARGN})
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endforeach()
endfunction()
