# cmake -DFROM=<folder> -DTO=<folder> -P copy_missing.cmake
# Copies the files below FROM into TO, keeping their relative paths, where TO has no file of that
# name: what a user changed in the program tree stays as it is.
file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*)
foreach(file ${files})
    if(NOT EXISTS ${TO}/${file})
        get_filename_component(folder ${TO}/${file} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(COPY_FILE ${FROM}/${file} ${TO}/${file})
    endif()
endforeach()
