#pragma once
// Test support of the market and instrument pickers: markets made to measure (forex, futures,
// foreign and gold groups, a stock market), a page frame that writes down what reaches it, and the
// input helpers that let a dialog's own pre-translation see the mouse as its modal loop does.
#include "lmr/settings/public_data.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/controls/list_view.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"

#include <string>
#include <vector>

namespace pickers_testing {

// Registers one market of key with its kinds.
inline void AddMarket(WORD key, const char* name, const std::vector<DemoKind>& kinds) {
    CUOBourseInfo* bourse = BuildDemoMarket(key, name, kinds);
    if (!RegisterBourseInfo(bourse))
        delete bourse;
}

inline DemoKind Kind(WORD market, const char* name, std::vector<DemoStock> stocks) {
    return DemoKind{market, name, std::move(stocks), {{540, 900}}, 100, 2};
}

// A forex group with two named markets (one named with leading blanks), one unnamed and one empty;
// the Dalian futures exchange; the London metals and the gold banks; Shanghai stocks.
inline void RegisterPickerMarkets() {
    AddMarket(0x8100, "直盘",
              {Kind(0x8101, "直盘", {{"EURUSD", "欧元美元", "OYMY"}, {"GBPUSD", "英镑美元", "YBMY"}})});
    AddMarket(0x8200, "交叉盘", {Kind(0x8201, "  交叉盘", {{"EURJPY", "欧元日元", "OYRY"}})});
    AddMarket(0x8400, "无名", {Kind(0x8401, "", {{"USDXXX", "美元其他", "MYQT"}})});
    AddMarket(0x8700, "中间价", {Kind(0x8701, "中间价", {})});
    AddMarket(0x4110, "大连",
              {Kind(0x4111, "大连", {{"M2501", "豆粕2501", "DP25"}, {"C2501", "玉米2501", "YM25"}})});
    AddMarket(0x5210, "伦敦金属", {Kind(0x5211, "伦敦金属", {{"CAD", "伦铜", "LT"}})});
    AddMarket(0x5600, "工商银行", {Kind(0x5601, "工行", {{"ICBCAU", "工行金", "GHJ"}})});
    AddMarket(0x5650, "金店", {Kind(0x5651, "金店", {{"SHOPAU", "金店金", "JDJ"}})});
    AddMarket(0x1100, "上海", {Kind(0x1101, "上证A股", {{"600000", "浦发银行", "PFYH"}})});
}

// A page frame that writes down the instruments handed to it with "Compile Drag Data".
class PickerFrame : public views_testing::RecordingFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            const auto* open = reinterpret_cast<const PageOpenParam*>(lParam);
            dropped.push_back(std::to_string(wParam) + ":" + std::string(open->code.code, 6).c_str());
            return 1;
        }
        return RecordingFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> dropped;
};

class PickerTest : public views_testing::FramedPageTest<PickerFrame> {
protected:
    void PrepareProgram() override {
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        RegisterPickerMarkets();
    }
    void TearDown() override {
        FramedPageTest::TearDown();
        platform::testing::RunUntilIdle();
        FreeAllBourseInfo();
    }

    platform::testing::ModalAnswers answers;
};

// The texts of a list's rows, in order.
inline std::vector<std::string> Rows(CListCtrl& list) {
    return platform::testing::ColumnTexts(list, 0);
}

// The row of the text, -1 when the list has none.
inline int RowOf(CListCtrl& list, const std::string& text) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (text == list.GetItemText(i, 0).GetString())
            return i;
    return -1;
}

inline CPoint RowCentre(CListCtrl& list, int row) {
    CRect rect;
    list.GetItemRect(row, &rect, LVIR_BOUNDS);
    return rect.CenterPoint();
}

inline CPoint Centre(CWnd* window) {
    CRect rect;
    window->GetClientRect(&rect);
    return rect.CenterPoint();
}

// The block of the name clicked in the block list of the dialog on the window, then the dialog's OK.
template <class BlockDialog> void ChooseBlockAndOk(HWND window, const std::string& name) {
    auto* dialog = dynamic_cast<BlockDialog*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(dialog, nullptr);
    CListCtrl& list = dialog->BlockList();
    const int row = RowOf(list, name);
    ASSERT_GE(row, 0);
    platform::testing::Click(list.m_hWnd, RowCentre(list, row));
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
}

// Serves the queued messages as the dialog's modal loop does: through its pre-translation first.
inline void ServeThrough(CWnd& dialog) {
    MSG msg{};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog.PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// A click (or a double click) of the left button at a client point of the window, handed out as the
// dialog's modal loop does: through the dialog's pre-translation first.
inline void ClickThrough(CWnd& dialog, CWnd* target, CPoint client, int presses = 1) {
    CPoint screen = client;
    target->ClientToScreen(&screen);
    platform::InjectMouse(WM_MOUSEMOVE, screen);
    for (int i = 0; i < presses; ++i) {
        platform::InjectMouse(WM_LBUTTONDOWN, screen);
        platform::InjectMouse(WM_LBUTTONUP, screen);
    }
    ServeThrough(dialog);
}

// A key pressed and released in the focus window, handed out as the dialog's modal loop does.
inline void KeyThrough(CWnd& dialog, UINT vk) {
    platform::InjectKey(vk, true);
    platform::InjectKey(vk, false);
    ServeThrough(dialog);
}

} // namespace pickers_testing
