# Fails when the code of a platform folder includes a folder above it. The folders are floors, lowest
# first; a floor that needs something of a higher one owns an interface the higher one fills in
# (a hook, a query, an abstract class). Tests and their support files are not floors of their own:
# they drive their folder through whatever the test programs link, so they are left out.
# Run as: cmake -DPLATFORM_DIR=<source>/platform -P check_platform_layers.cmake
set(floors base gdi window backend net controls skin testing)

set(faults "")
list(LENGTH floors floorCount)
math(EXPR lastFloor "${floorCount} - 1")
foreach(own RANGE ${lastFloor})
    list(GET floors ${own} folder)
    file(GLOB files ${PLATFORM_DIR}/${folder}/*.cpp ${PLATFORM_DIR}/${folder}/*.h)
    list(FILTER files EXCLUDE REGEX "/[^/]*test[^/]*$")
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^#include \"platform/[a-z]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"platform/([a-z]+)/.*" "\\1" target "${line}")
            list(FIND floors ${target} floor)
            if(floor GREATER own)
                file(RELATIVE_PATH shown ${PLATFORM_DIR} ${file})
                string(APPEND faults "\n  platform/${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    string(REPLACE ";" " < " order "${floors}")
    message(FATAL_ERROR "A platform folder includes one above it (${order}):${faults}")
endif()
