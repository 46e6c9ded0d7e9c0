# Fails when product code reads a field of bytes without the bound of those bytes: ReadField<T>(data,
# offset) reads wherever it is told, so a record from a peer or a file that is shorter than its layout
# would be read past its end. Product code reads through BoundedBytes, AnswerView or ReadFieldWithin
# (platform/base). Tests, their support files and their data are left out.
# Run as: cmake -DROOT=<source> -DFOLDERS=lmr,common,... -P check_bounded_reads.cmake
string(REPLACE "," ";" folders "${FOLDERS}")
set(files "")
foreach(folder ${folders})
    file(GLOB_RECURSE found ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "/[^/]*test[^/]*$")
list(FILTER files EXCLUDE REGEX "/testdata/")

set(faults "")
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "ReadField<")
    file(RELATIVE_PATH shown ${ROOT} ${file})
    foreach(line IN LISTS lines)
        if(line MATCHES "(^|[^A-Za-z0-9_])ReadField<")
            string(STRIP "${line}" text)
            string(APPEND faults "\n  ${shown}: ${text}")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Product code reads a field without the bound of its bytes (read through BoundedBytes, AnswerView or ReadFieldWithin):${faults}")
endif()
