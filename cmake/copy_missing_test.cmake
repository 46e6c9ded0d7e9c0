# cmake -DWORK=<empty folder> -P copy_missing_test.cmake
# A shipped file reaches the program tree when it is missing there; one the user has is kept.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/from/Setting/Indicators/a.exp "shipped a")
file(WRITE ${WORK}/from/Setting/Indicators/b.exp "shipped b")
file(WRITE ${WORK}/to/Setting/Indicators/b.exp "the user's b")
execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${WORK}/from/Setting -DTO=${WORK}/to/Setting
                        -P ${CMAKE_CURRENT_LIST_DIR}/copy_missing.cmake RESULT_VARIABLE failed)
file(READ ${WORK}/to/Setting/Indicators/a.exp a)
file(READ ${WORK}/to/Setting/Indicators/b.exp b)
if(failed OR NOT a STREQUAL "shipped a" OR NOT b STREQUAL "the user's b")
    message(FATAL_ERROR "copy_missing: a='${a}' b='${b}' result=${failed}")
endif()
file(REMOVE_RECURSE ${WORK})
