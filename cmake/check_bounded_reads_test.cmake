# cmake -DWORK=<empty folder> -P check_bounded_reads_test.cmake
# The bounded-reads check as the build runs it, over a fixture of product folders: an unbounded read in
# product code fails the build and is named; bounded reads, tests and their support files pass.
set(check ${CMAKE_CURRENT_LIST_DIR}/check_bounded_reads.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/run_check.cmake)
set(arguments -DROOT=${WORK} -DFOLDERS=lmr,recv -P ${check})

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/lmr/grid/answer.cpp
     "int Count(const BoundedBytes& bytes) { return bytes.Field<int>(4); }\n"
     "auto Type(const void* p, size_t n) { return ReadFieldWithin<WORD>(p, n, 0); }\n")
file(WRITE ${WORK}/lmr/grid/answer_test.cpp "auto type = ReadField<WORD>(packet.data(), 0);\n")
file(WRITE ${WORK}/recv/session_test_support.h "inline int Head(const char* p) { return ReadField<int>(p, 0); }\n")
run_check(FALSE "" "" ${arguments})

file(WRITE ${WORK}/recv/login_answer.cpp "const DWORD code = ReadField<DWORD>(answer, 8);\n")
file(WRITE ${WORK}/lmr/frame/notice.h "    WORD kind = ::ReadField<WORD>(data, 2);\n")
run_check(TRUE "recv/login_answer.cpp: const DWORD code = ReadField<DWORD>(answer, 8)|lmr/frame/notice.h: WORD kind"
          "lmr/grid/answer|session_test_support.h" ${arguments})
file(REMOVE_RECURSE ${WORK})
