# What the deliverables reach (make reach, tools/reach). Where objects are built without inlining
# (every tree but the optimised ones, the sanitized test tree among them), each function and datum
# also gets a section of its own, and each deliverable's link leaves out the sections that nothing
# it starts from refers to and writes its link map under reach/. A function that no map keeps is
# one no deliverable can run. The tests pay only for the larger objects; no second compile.
if(LMR_HAVE_ODR_LINK_CHECK AND NOT CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    set(LMR_REACH ON)
    add_compile_options(-ffunction-sections -fdata-sections)
else()
    set(LMR_REACH OFF)
endif()
set(LMR_REACH_MAP_DIR ${CMAKE_BINARY_DIR}/reach)

# lmr_record_reach(<deliverable> [MAP <file>]): its link keeps what its entry points reach, and says
# what in its map (reach/<deliverable>.map unless named). A library keeps what it exports (its
# version script), a program what main and the static constructors reach.
function(lmr_record_reach program)
    cmake_parse_arguments(arg "" "MAP" "" ${ARGN})
    if(NOT LMR_REACH)
        return()
    endif()
    if(NOT arg_MAP)
        set(arg_MAP ${LMR_REACH_MAP_DIR}/${program}.map)
    endif()
    get_filename_component(folder ${arg_MAP} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    target_link_options(${program} PRIVATE -fuse-ld=gold LINKER:--gc-sections LINKER:-Map=${arg_MAP})
endfunction()
