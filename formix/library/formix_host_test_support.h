#pragma once
// Test support of the library: a window that plays the main program's main window. It answers
// "Compile Data" 0 with a context of formula maps of its own and 32 with the number of instruments
// selected, and records every "Compile Data" code it is sent.
#include "formix/library/formix_exports.h"
#include "formix/library/formix_state.h"
#include "formix/tree/formula_tree_test_support.h"

#include "common/config/config_test_support.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/formix_api.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/host_context.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace formix_testing {

class FormulaHost {
public:
    FormulaHost() {
        for (CMapVariabile*& map : maps)
            map = new CMapVariabile;
        RegisterBuiltinFunctions(&maps[kHostThirdTable]);
        for (CMapVariabile* map : maps)
            context.Add(map);
        context.Add(reinterpret_cast<void*>(&FormulaHost::OnFormulaEvent));
        for (int slot = kHostDataSource; slot < kHostFirstCallerPointer; ++slot)
            context.Add(nullptr);
        window = platform::testing::CreateOwnedTestWindow(this, "FormixTestHost", &FormulaHost::Proc,
                                                          WS_OVERLAPPEDWINDOW, {0, 0, 400, 300}, 0, "host");
    }
    ~FormulaHost() {
        DestroyWindow(window);
        for (CMapVariabile*& map : maps)
            map = FreeSymbolTable(map, true);
    }

    CExpValue* AddFormula(LPCSTR name, BYTE kind, LPCSTR source = "A:CLOSE;") {
        return formula_tree_testing::EnterFormula(maps[kHostFormulaTable], name, kind, source);
    }
    CExpValue* Mapped(LPCSTR name, BYTE kind) {
        CValue* value = nullptr;
        return LookupFormula(maps[kHostFormulaTable], name, kind, value) ? static_cast<CExpValue*>(value)
                                                                         : nullptr;
    }
    int Asked(WPARAM code) const {
        int count = 0;
        for (WPARAM seen : codes)
            count += seen == code;
        return count;
    }

    // A notice the library sent: its code and the name of the formula it carried (empty for none).
    struct Notice {
        WPARAM code;
        std::string name;
        bool operator==(const Notice&) const = default;
    };

    HWND window = nullptr;
    CMapVariabile* maps[3] = {};
    CPtrArray context;
    bool answerContext = true;
    LRESULT selectedInstruments = 0;
    // Answers the other "Compile Data" codes, as the main program's frame would.
    std::function<LRESULT(WPARAM, LPARAM)> answer;
    std::vector<WPARAM> codes;
    // "Compile Update Data" and "Compile Drag Data" in the order they came.
    std::vector<Notice> updates;
    std::vector<Notice> drags;
    static inline std::vector<char> events;

private:
    static int OnFormulaEvent(void*, void*, void*, char event) {
        events.push_back(event);
        return 1;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = platform::testing::TestWindowOwner<FormulaHost>(hwnd, "FormixTestHost");
        if (self && (message == messages::CompileUpdateDataMessage() ||
                     message == messages::CompileDragDataMessage())) {
            // Of the codes the library sends, only 4104 carries a text instead of a formula.
            auto* formula = wParam == 4104 ? nullptr : reinterpret_cast<CExpression*>(lParam);
            auto& notices = message == messages::CompileUpdateDataMessage() ? self->updates : self->drags;
            notices.push_back({wParam, formula ? formula->name.GetString() : ""});
            return 0;
        }
        if (!self || message != messages::CompileDataMessage())
            return DefWindowProc(hwnd, message, wParam, lParam);
        self->codes.push_back(wParam);
        if (wParam == kHostContextRequest)
            return self->answerContext ? reinterpret_cast<LRESULT>(&self->context) : 0;
        if (wParam == 32)
            return self->selectedInstruments;
        return self->answer ? self->answer(wParam, lParam) : 0;
    }
};

// The test's program folder as the settings' home, and a host window; the library's manager is
// closed at the end, before the host lets its maps go, and the library forgets the host.
class FormixLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    void TearDown() override {
        ZovCloseCompile(0);
        platform::testing::RunUntilIdle();
        platform::BringStatesToRest();
    }

    static INT_PTR Request(int type, void* owner = nullptr, int param = 0, int show = SW_SHOW) {
        ExpressRequest request;
        request.Init(type);
        request.type = type;
        request.owner = owner;
        request.args[0] = param;
        ExpressCall call{0, &request};
        return ZovOpenExpress(show, &call);
    }

    FormulaHost host;
};

} // namespace formix_testing
