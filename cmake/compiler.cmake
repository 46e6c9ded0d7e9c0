# Compiler settings shared by every target: g++ only, because GBK string literals need
# -fexec-charset, which clang does not support. The execution charset is GB18030: it encodes every
# GBK character with the same bytes, and unlike GBK it can also encode the few non-Chinese
# characters that the standard headers themselves contain (the "µs" suffix of <chrono>).
# The one exception is the fuzzing build (LMR_FUZZ), which needs clang's libFuzzer: there literals
# stay UTF-8, which does not matter for finding crashes in parsers of outside bytes.

# Sources and headers are found from the repository root: #include "platform/base/cstring.h".
include_directories(${CMAKE_SOURCE_DIR})

if(LMR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzzing build needs clang (CC=clang CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer -O1 -g1)
    add_link_options(-fsanitize=address)
    return()
endif()

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "The build needs g++ (GBK literals rely on -fexec-charset)")
endif()

add_compile_options(
    -Wall -Wextra
    $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>
    $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=GB18030>
)
if(LMR_WERROR)
    add_compile_options(-Werror)
endif()
# In a unity batch every source but the first is an included file, so g++ takes a test fixture in an
# anonymous namespace, used as the base of the test's class, for a header's type; in a single source
# file that is what anonymous namespaces are for.
if(LMR_UNITY)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

if(LMR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
    add_link_options(-fsanitize=address,undefined)
endif()
