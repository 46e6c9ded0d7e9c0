# add_source_check(<name> SCRIPT <check.cmake> ARGUMENTS <-D...>... FILES <sources>... BEFORE <target>
#                  COMMENT <text> [TEST <check_test.cmake>])
# Runs a check script over the sources at each build in which one of them changed, before <target> is
# built; the build fails when the check does. With TEST, ctest runs the check's own test, <name>_check,
# over a fixture folder of its own.
function(add_source_check name)
    cmake_parse_arguments(PARSE_ARGV 1 check "" "SCRIPT;BEFORE;COMMENT;TEST" "ARGUMENTS;FILES")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.checked)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} ${check_ARGUMENTS} -P ${check_SCRIPT}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${check_FILES} ${check_SCRIPT}
        COMMENT "${check_COMMENT}")
    add_custom_target(${name} DEPENDS ${stamp})
    add_dependencies(${check_BEFORE} ${name})
    if(check_TEST)
        add_test(NAME ${name}_check COMMAND ${CMAKE_COMMAND} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}_test -P
                                            ${check_TEST})
    endif()
endfunction()
