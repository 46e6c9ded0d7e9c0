# Fails when the code of a layered folder includes a folder above it. The folders are layers, lowest
# first; a layer that needs something of a higher one declares a slot of the program's services
# (lmr/services) or an interface that the higher one fills (a hook, a query, an abstract class). A
# file belongs to the longest layer its path starts with; a file at the top of a layered tree (the
# program's own files at the top of lmr/) lies above every layer. Only includes into the trees the
# layers lie in are checked. Tests, their support files and their data are no layers of their own:
# they drive their folder through whatever the test programs link, so they are left out.
# Run as: cmake -DROOT=<source> -DLAYERS=common/messages,...,lmr/runners -P check_folder_layers.cmake
string(REPLACE "," ";" layers "${LAYERS}")
set(trees "")
foreach(layer ${layers})
    string(REGEX REPLACE "/.*" "" tree "${layer}")
    list(APPEND trees ${tree})
endforeach()
list(REMOVE_DUPLICATES trees)
string(REPLACE ";" "|" trees "${trees}")

# The layer of a folder below ROOT (or of an include's folder), -1 for none; kept once worked out.
function(layer_of path result)
    string(MAKE_C_IDENTIFIER "layer_${path}" known)
    if(DEFINED ${known})
        set(${result} ${${known}} PARENT_SCOPE)
        return()
    endif()
    set(best -1)
    set(bestLength 0)
    set(index 0)
    foreach(layer ${layers})
        string(LENGTH "${layer}/" length)
        string(SUBSTRING "${path}/" 0 ${length} head)
        if(head STREQUAL "${layer}/" AND length GREATER bestLength)
            set(best ${index})
            set(bestLength ${length})
        endif()
        math(EXPR index "${index} + 1")
    endforeach()
    set(${known} ${best} CACHE INTERNAL "")
    set(${result} ${best} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(layer ${layers})
    file(GLOB_RECURSE files ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.h)
    list(FILTER files EXCLUDE REGEX "/[^/]*test[^/]*$")
    list(FILTER files EXCLUDE REGEX "/testdata/")
    foreach(file ${files})
        file(RELATIVE_PATH shown ${ROOT} ${file})
        get_filename_component(own_folder "${shown}" DIRECTORY)
        layer_of("${own_folder}" own)
        file(STRINGS ${file} includes REGEX "^#include \"(${trees})/")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
            get_filename_component(folder "${target}" DIRECTORY)
            layer_of("${folder}" below)
            # An include into a layered tree that is no layer is a file at the tree's top.
            if(below GREATER own OR below EQUAL -1)
                string(APPEND faults "\n  ${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    string(REPLACE ";" " < " order "${layers}")
    message(FATAL_ERROR "A folder includes one above it (${order}):${faults}")
endif()
