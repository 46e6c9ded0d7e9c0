# cmake -DWORK=<empty folder> -P check_service_slots_test.cmake
# The services check as the build runs it, over a fixture of the program's tree: a setter at namespace
# scope or a static one that takes a callable, and a callable kept in a static, fail the build and are
# named; an object's own callback, the registry itself and the tests pass.
set(check ${CMAKE_CURRENT_LIST_DIR}/check_service_slots.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/run_check.cmake)
set(arguments -DLMR_DIR=${WORK}/lmr -P ${check})

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/lmr/services/service_slot.h "void SetAnything(std::function<void()> f);\n")
file(WRITE ${WORK}/lmr/chart/pane.h
     "class Pane {\npublic:\n    void SetClock(std::function<long()> now) { clock = now; }\n"
     "    std::function<long()> clock;\n};\ninline ServiceSlot<void()> PaneOpener{\"PaneOpener\"};\n")
file(WRITE ${WORK}/lmr/chart/pane_test.cpp "void SetFake(std::function<void()> f);\n")
run_check(FALSE "" "" ${arguments})

file(WRITE ${WORK}/lmr/views/opener.h
     "using PageOpener = std::function<void(int page)>;\nvoid SetPageOpener(PageOpener opener);\n"
     "[[nodiscard]] bool SetTabCloser(const std::function<void()>& closer);\n")
file(WRITE ${WORK}/lmr/frame/frame.h
     "using Sink = void (*)(int);\nclass Frame {\npublic:\n    static void SetSink(Sink sink);\n};\n")
file(WRITE ${WORK}/lmr/grid/grid.cpp
     "namespace {\nstd::function<int(int)> g_lookup;\n}\n"
     "std::function<int(int)>& Lookup() {\n    static std::function<int(int)> lookup;\n    return lookup;\n}\n")
run_check(TRUE
          "lmr/views/opener.h: void SetPageOpener(PageOpener opener)|lmr/views/opener.h: [[nodiscard]] bool SetTabCloser|lmr/frame/frame.h: static void SetSink(Sink sink)|lmr/grid/grid.cpp: std::function<int(int)> g_lookup|lmr/grid/grid.cpp: static std::function<int(int)> lookup"
          "SetClock|SetAnything|SetFake|PaneOpener" ${arguments})
file(REMOVE_RECURSE ${WORK})
