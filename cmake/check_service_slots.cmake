# Fails when code of lmr/ keeps a service of the program outside its registry (lmr/services): a free
# or static setter that takes a callable (a std::function, or a callable type named in the same file),
# or a std::function held in a static (at namespace scope or in a function). What a lower folder needs
# of a higher one is a slot of the registry, filled through a handle; an object's own callback, set on
# the object, stays with it. Tests, their support files and their data are left out.
# Run as: cmake -DLMR_DIR=<source>/lmr -P check_service_slots.cmake
file(GLOB_RECURSE files ${LMR_DIR}/*.cpp ${LMR_DIR}/*.h)
list(FILTER files EXCLUDE REGEX "/[^/]*test[^/]*$")
list(FILTER files EXCLUDE REGEX "/testdata/")
list(FILTER files EXCLUDE REGEX "^${LMR_DIR}/services/")

set(name "[A-Za-z_][A-Za-z0-9_]*")
set(faults "")
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "std::function<|Set[A-Z]|\\(\\*\\)")
    if(NOT lines)
        continue()
    endif()
    # The callable types the file names.
    set(callables "std::function<")
    foreach(line IN LISTS lines)
        if(line MATCHES "using (${name}) = (std::function<|[^=(]*\\(\\*\\))")
            list(APPEND callables "${CMAKE_MATCH_1}[ &>]")
        endif()
    endforeach()
    file(RELATIVE_PATH shown ${LMR_DIR}/.. ${file})
    foreach(line IN LISTS lines)
        set(fault FALSE)
        if(line MATCHES "static (const )?std::function<" OR line MATCHES "^(inline |const )*std::function<.*> ${name}( =.*|[{].*)?\;")
            set(fault TRUE)
        endif()
        foreach(callable IN LISTS callables)
            # A setter at namespace scope (at the line's start) or a static one.
            if(line MATCHES "^([[]+nodiscard[]]+ )?[A-Za-z_][A-Za-z_:<>*& ]*[ *&]Set[A-Z][A-Za-z0-9_]*\\((const )?${callable}"
               OR line MATCHES "^[ \t]+static [^(]*Set[A-Z][A-Za-z0-9_]*\\((const )?${callable}")
                set(fault TRUE)
            endif()
        endforeach()
        if(fault)
            string(STRIP "${line}" text)
            string(APPEND faults "\n  ${shown}: ${text}")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "A service of the program lies outside the registry of services (lmr/services/service_slot.h):${faults}")
endif()
