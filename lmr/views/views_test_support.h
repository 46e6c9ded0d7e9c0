#pragma once
// Pieces of the view and page tests: a main window with a page frame that records what reaches it,
// a stand-in chart object whose answers, pushes, handles and requests the test decides, and a
// trace the objects and the frame write into in order.
#include <gtest/gtest.h>

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/config_test_support.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_user_info.h"
#include "common/store/local_data_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/cdc.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace views_testing {

using Trace = std::vector<std::string>;

// A chart object: it answers its handle hit-test with a fixed value inside its rectangle, fills its
// rectangle when drawn, logs answers, pushes and keys, and builds a 20-byte request naming its tag.
class StubPane : public CUODrawObj {
public:
    StubPane(RECT rect, std::string name, Trace* trace = nullptr)
        : CUODrawObj(rect), name(std::move(name)), trace(trace) {}
    void OnAnswer(const AnswerView& received, CUOView*) override {
        answerRequester = received.Requester();
        log("answer");
    }
    void OnPush(void*, CUOView*) override { log("push"); }
    BOOL ReceivesWhileInactive() const override { return wantsHidden; }
    int HitTestHandles(int x, int y, CUOView*, int, int) override {
        return ::PtInRect(&m_rect, POINT{x, y}) ? handleAnswer : 0;
    }
    BOOL MoveHandle(int handle, int, int, CUOView*, int) override {
        log("handle" + std::to_string(handle));
        return TRUE;
    }
    BOOL OnKeyDown(UINT key, UINT, UINT, CUOView*) override {
        log("key" + std::to_string(key));
        return consumeKeys;
    }
    void Draw(CDC* dc, CUOView*) override {
        if (colour != CLR_INVALID)
            dc->FillSolidRect(&m_rect, colour);
    }
    BYTE* MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int, std::vector<StockUserInfo*>*,
                  AskPacketList*, std::vector<int>*) override {
        *outLength = 0;
        if (askTag == 0)
            return nullptr;
        // A quote request of a Shanghai instrument, so that it goes to the quotes channel.
        AskDataHead head{};
        head.type = 0x0201;
        head.serial = serial;
        head.key = askTag;
        head.code.market = 0x1101;
        head.count = 1;
        BYTE record[sizeof head + sizeof(CodeInfo)] = {};
        std::memcpy(record, &head, sizeof head);
        std::memcpy(record + sizeof head, &head.code, sizeof(CodeInfo));
        *outLength = sizeof record;
        return NewAskPacket(record, sizeof record);
    }
    void RequestData() override { log("request"); }
    BOOL OnFigureCommand(CUOView*, int command, int) override {
        log("figure" + std::to_string(command));
        return TRUE;
    }
    void Layout(CUOView* view, UINT message, void* param) override {
        layouts.push_back({view, message, param});
    }

    struct LayoutNotice {
        CUOView* view;
        UINT message;
        void* param;
    };
    std::vector<LayoutNotice> layouts;
    std::string name;
    Trace* trace;
    int handleAnswer = 0;
    BOOL wantsHidden = FALSE;
    // The requester of the last answer that reached it.
    DWORD answerRequester = 0;
    BOOL consumeKeys = FALSE;
    COLORREF colour = CLR_INVALID;
    DWORD askTag = 0;

private:
    void log(const std::string& what) {
        if (trace != nullptr)
            trace->push_back(name + ":" + what);
    }
};

// A page frame that logs the characters, keys and commands it is sent, the code-change notice and
// the containers handed to the servers, and reads link lists from a table.
class RecordingFrame : public CPageFrameBase {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR)
            trace.push_back("char" + std::to_string(wParam));
        else if (message == WM_KEYDOWN)
            trace.push_back("keydown" + std::to_string(wParam));
        else if (message == WM_COMMAND)
            trace.push_back("command" + std::to_string(LOWORD(wParam)));
        else if (message == WM_FRAME_CODE_CHANGED)
            trace.push_back("codechanged");
        return CPageFrameBase::WindowProc(message, wParam, lParam);
    }
    void SendPacket(const BYTE* packet, int length, DWORD flags, int) override {
        containers.emplace_back(packet, packet + length);
        char text[24];
        std::snprintf(text, sizeof text, "batch%#x", static_cast<unsigned>(flags));
        trace.push_back(text);
    }
    int ReadPageValue(const char* key, CStringArray* out) override {
        out->RemoveAll();
        auto found = links.find(key);
        if (found == links.end())
            return 0;
        for (const std::string& number : found->second)
            out->Add(number.c_str());
        return static_cast<int>(out->GetSize());
    }
    CViewCutPage* GetCurrentPage() override { return currentPage; }
    void ShowMainLeftBar(BOOL show) override { trace.push_back(show ? "mainleftbar1" : "mainleftbar0"); }
    int GetPageId() const override { return pageId; }
    CWnd* GetRecentPane(int n) override { return n == 0 ? latestPane : nullptr; }
    // The keyboard codes the test gives a page request: type, flags and market word.
    int MapWizardCode(StockLinkParam* record, int code) override {
        auto found = wizardCodes.find(code);
        if (found == wizardCodes.end())
            return 0;
        record->type = found->second.type;
        record->flags = found->second.flags;
        record->code.market = found->second.code.market;
        return 1;
    }
    // The layouts asked for go to the trace; the test names the frame that shows them.
    CPageFrameBase* OpenLayoutByName(LPCSTR name, const CodeInfo*) override {
        trace.push_back(std::string("layout:") + name);
        return layoutFrame;
    }

    Trace trace;
    std::vector<std::vector<BYTE>> containers;
    std::map<std::string, std::vector<std::string>> links;
    CViewCutPage* currentPage = nullptr;
    int pageId = -1;
    CWnd* latestPane = nullptr;
    std::map<int, StockLinkParam> wizardCodes;
    CPageFrameBase* layoutFrame = nullptr;
};

// The requests inside the containers, in the order they travel.
inline std::vector<std::vector<BYTE>> ContainedRequests(const std::vector<std::vector<BYTE>>& containers) {
    std::vector<std::vector<BYTE>> requests;
    for (const auto& container : containers) {
        if (container.size() < static_cast<size_t>(kAskContainerHeadSize))
            continue;
        WORD count = 0;
        std::memcpy(&count, container.data() + 16, 2);
        size_t at = kAskContainerHeadSize + 2 * count;
        for (WORD i = 0; i < count; ++i) {
            WORD slot = 0;
            std::memcpy(&slot, container.data() + kAskContainerHeadSize + 2 * i, 2);
            if (at + slot <= container.size())
                requests.emplace_back(container.begin() + static_cast<long>(at),
                                      container.begin() + static_cast<long>(at + slot));
            at += slot;
        }
    }
    return requests;
}

// The requester ids of the stand-in requests inside the containers, in the order they travel.
inline std::vector<DWORD> RequestTags(const std::vector<std::vector<BYTE>>& containers) {
    std::vector<DWORD> tags;
    for (const auto& request : ContainedRequests(containers)) {
        AskDataHead head{};
        if (request.size() >= sizeof head) {
            std::memcpy(&head, request.data(), sizeof head);
            if (head.type == 0x0201)
                tags.push_back(head.key);
        }
    }
    return tags;
}

// An instrument of the test's own, outside the stock tables.
inline StockUserInfo Stock(WORD market, const char* code, const char* name = "") {
    StockUserInfo stock{};
    stock.code.market = market;
    std::strncpy(stock.code.code, code, sizeof stock.code.code);
    std::strncpy(stock.name, name, sizeof stock.name - 1);
    return stock;
}

// A page whose instruments are the test's own, outside the stock tables: it keeps the record it is
// told to show, which is what the switches decide.
class RecordShowingPage : public CViewCutPage {
public:
    int GotoStock(const StockLinkParam* record, int, int, CUOView*, int) override {
        SetPageRecord(record);
        return 0;
    }
    int OpenTrend(StockUserInfo* stock) override {
        trendsOpened.push_back(stock);
        return 0;
    }
    std::vector<StockUserInfo*> trendsOpened;
};

// The page shows the instrument under a record of the type and flags; its current pane, a stub the
// test keeps in panes, is the instrument's.
inline void ShowInstrumentOnPage(CViewCutPage* page, const StockUserInfo& stock, LONG type, LONG flags,
                                 std::vector<std::unique_ptr<StubPane>>& panes) {
    StockLinkParam record{};
    record.type = type;
    record.flags = flags;
    record.code = stock.code;
    page->SetPageRecord(&record);
    panes.push_back(std::make_unique<StubPane>(CRect(0, 0, 10, 10), "pane"));
    page->SetCurrentCut(panes.back().get());
    page->SetCurrentStock(&stock);
}

// A window that closes each menu it owns once the menu waits, keeping a pixel of the pop-up's
// picture (inside its image gutter).
template <class Base> class MenuClosing : public Base {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && lParam != 0) {
            gutter = platform::WindowPixel(reinterpret_cast<HWND>(lParam), {8, 8});
            platform::testing::TapKey(VK_ESCAPE);
            return 0;
        }
        return Base::WindowProc(message, wParam, lParam);
    }
    COLORREF gutter = CLR_INVALID;
};

// A page frame that plays a script of keys whenever a pop-up menu it owns waits for input, recording
// each pop-up as it opens (its items as ReadItems gives them) and each command chosen in it.
template <std::vector<std::string> (*ReadItems)(HMENU)> class ScriptedMenuFrame : public RecordingFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The frame's own update would grey the commands that no handler of the test takes.
        if (message == WM_INITMENUPOPUP) {
            shown.push_back(ReadItems(reinterpret_cast<HMENU>(wParam)));
            return 0;
        }
        // Chosen commands are only recorded: the frame's own handlers would open their pages.
        if (message == WM_COMMAND && HIWORD(wParam) == 0) {
            chosen.push_back(LOWORD(wParam));
            return 0;
        }
        // A spent script closes the menu rather than leave the test waiting.
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
            const UINT key = script.empty() ? VK_ESCAPE : script.front();
            if (!script.empty())
                script.pop_front();
            platform::testing::TapKey(key);
            return 0;
        }
        return RecordingFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::vector<std::string>> shown;
    std::vector<UINT> chosen;
    std::deque<UINT> script;
};

// The test's own program folder, its data folders found afresh, with the demo markets registered.
inline void UseDemoMarketsInTestFolder() {
    UseTestProgramFolder();
    ResetDataFolders();
    RegisterDemoMarkets();
}

// The test's own program folder over the settings' built-in colours and fonts, with the demo markets
// registered.
inline void UseDemoMarketsOnBuiltInSettings() {
    UseTestProgramFolder();
    UseBuiltInSettingsOnce();
    RegisterDemoMarkets();
}

// A main window with one page frame of the class, which is the active one.
template <typename Frame> class FramedPageTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PrepareProgram());
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame = new Frame;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
        SetLastActiveChildFrame(frame);
    }
    // What the windows need before they are made: a program folder, settings, markets.
    virtual void PrepareProgram() {}
    void TearDown() override {
        SetLastActiveChildFrame(nullptr);
        // Preparing may have ended the set-up before the windows were made.
        if (main != nullptr && ::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        WindowTest::TearDown();
    }
    // A view of the class, made a visible child of the parent (the frame by default).
    template <typename View>
    View* MakeView(CRect rect = CRect(0, 0, 400, 300), CWnd* parent = nullptr, UINT id = 0xE900) {
        auto* view = new View;
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect,
                                 parent != nullptr ? parent : frame, id, nullptr));
        return view;
    }

    CMDIFrameWnd* main = nullptr;
    Frame* frame = nullptr;
};

// The page frame that records what reaches it.
class PageFrameTest : public FramedPageTest<RecordingFrame> {};

// The page-frame opener of a test: it notes the page ids asked for and answers one report frame,
// made on first use, whose current page keeps the record it is told to show.
class ReportFrameOpener {
public:
    explicit ReportFrameOpener(CMDIFrameWnd* main) {
        m_opener = PageFrameOpener.Fill(
            [this, main](int pageId, int, const StockUserInfo*, UINT) -> CPageFrameBase* {
                opened.push_back(pageId);
                if (frame == nullptr) {
                    frame = new RecordingFrame;
                    frame->Create(nullptr, "报价", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main);
                    page = new RecordShowingPage;
                    page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame,
                                 0xE900, nullptr);
                    frame->currentPage = page;
                }
                return frame;
            });
    }
    ReportFrameOpener(const ReportFrameOpener&) = delete;
    ReportFrameOpener& operator=(const ReportFrameOpener&) = delete;

    RecordingFrame* frame = nullptr;
    RecordShowingPage* page = nullptr;
    std::vector<int> opened;

private:
    ServiceHandle m_opener;
};

} // namespace views_testing
