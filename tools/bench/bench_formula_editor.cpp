// Typing into the formula source view: one character typed at the end of a 2,000-line source and
// taken back (each keystroke raises the protected notice, colours its line and fills the completion
// list), and the same with "/*", whose star colours the whole text.
#include "formix/editor/script_edit_view_formula.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/symbol_table.h"

#include "platform/window/message_api.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Measures the cost of keystrokes by sending key messages straight to a real source view in a
// popup window. SourceViewBench builds the symbol tables, the window and the long source once per
// benchmark call, outside the timed loop. Every iteration erases what it typed, so the text keeps
// its length and each pass starts from the same state.
constexpr int kSourceLines = 2000;

class SourceViewBench {
public:
    SourceViewBench() {
        for (CMapVariabile*& table : tables)
            table = new CMapVariabile;
        RegisterBuiltinFunctions(&tables[kFunctionTable]);
        // The function table is filled before the tables are published and before the view takes
        // its keywords from it; m_symbols must be set before LoadKeywordsFromSymbols.
        SetGlobalTables(tables);
        parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        view = new CScriptEditViewFormula;
        view->Create(&parent, CRect(0, 0, 800, 600), CCompileEditView::kSourceViewId);
        view->m_symbols = tables[kFunctionTable];
        view->LoadKeywordsFromSymbols();
        std::string source;
        for (int i = 0; i < kSourceLines; ++i)
            source += "L" + std::to_string(i) + ":MA(CLOSE,5)+REF(HIGH,1)*2;\r\n";
        view->SetWindowText(source.c_str());
        view->FormatAll();
        view->SetFocus();
    }
    // The windows go first and the global tables are withdrawn next, so that neither still refers
    // to the symbol tables when they are freed.
    ~SourceViewBench() {
        view->DestroyWindow();
        parent.DestroyWindow();
        SetGlobalTables(nullptr);
        for (CMapVariabile*& table : tables)
            table = FreeSymbolTable(table, true);
    }
    void Type(UINT character) { view->SendMessage(WM_CHAR, character, 1); }
    // A real Backspace arrives as a key-down followed by a character. SendMessage bypasses the
    // message loop that would derive the second from the first, so both are sent here.
    void Erase() {
        view->SendMessage(WM_KEYDOWN, VK_BACK, 1);
        view->SendMessage(WM_CHAR, VK_BACK, 1);
    }
    void CaretToEnd() {
        const long end = view->GetRichEditCtrl().GetTextLength();
        view->GetRichEditCtrl().SetSel(end, end);
    }

private:
    CMapVariabile* tables[3] = {};
    CWnd parent;
    CScriptEditViewFormula* view = nullptr;
};

void BM_KeystrokeAtTheEnd(benchmark::State& state) {
    SourceViewBench bench;
    // Each source line ends in a line break, so the caret lands on an empty line after the last
    // formula.
    bench.CaretToEnd();
    for (auto _ : state) {
        bench.Type('M');
        bench.Erase();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeystrokeAtTheEnd)->Unit(benchmark::kMillisecond);

void BM_CommentOpenedAtTheEnd(benchmark::State& state) {
    SourceViewBench bench;
    bench.CaretToEnd();
    for (auto _ : state) {
        bench.Type('/');
        bench.Type('*');
        bench.Erase();
        bench.Erase();
    }
    // Two characters typed and two erased count as four items, so items per second reads as
    // keystrokes per second.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_CommentOpenedAtTheEnd)->Unit(benchmark::kMillisecond);

} // namespace
