# cmake -DWORK=<empty folder> -P check_folder_layers_test.cmake
# The layer check as the build runs it, over a fixture of three folders: a lower folder that includes
# a higher one fails the build and is named; includes downwards, tests and test data pass.
set(check ${CMAKE_CURRENT_LIST_DIR}/check_folder_layers.cmake)
set(layers "common/low,lmr/middle,lmr/middle/deep,lmr/high")

include(${CMAKE_CURRENT_LIST_DIR}/run_check.cmake)
set(arguments -DROOT=${WORK} -DLAYERS=${layers} -P ${check})

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/common/low/low.h "#pragma once\n#include \"platform/base/win_types.h\"\n")
file(WRITE ${WORK}/lmr/middle/middle.h "#pragma once\n#include \"common/low/low.h\"\n")
file(WRITE ${WORK}/lmr/middle/deep/deep.cpp "#include \"lmr/middle/middle.h\"\n")
file(WRITE ${WORK}/lmr/high/high.cpp "#include \"lmr/middle/deep/deep.h\"\n#include \"common/low/low.h\"\n")
# Tests drive their folder through whatever their programs link.
file(WRITE ${WORK}/common/low/low_test.cpp "#include \"lmr/high/high.h\"\n")
file(WRITE ${WORK}/lmr/middle/testdata/peer.cpp "#include \"lmr/high/high.h\"\n")
run_check(FALSE "" "" ${arguments})

# A lower folder that needs a higher one, a folder below a layer it sits in, and the program's own
# files above every layer.
file(WRITE ${WORK}/common/low/reach.cpp "#include \"lmr/middle/middle.h\"\n")
file(WRITE ${WORK}/lmr/middle/deep/up.cpp "#include \"lmr/high/high.h\"\n")
file(WRITE ${WORK}/lmr/middle/top.cpp "#include \"lmr/main_wiring.h\"\n")
run_check(TRUE "common/low/reach.cpp: #include \"lmr/middle/middle.h\"|lmr/middle/deep/up.cpp: #include \"lmr/high/high.h\"|lmr/middle/top.cpp: #include \"lmr/main_wiring.h\"" "" ${arguments})
file(REMOVE_RECURSE ${WORK})
