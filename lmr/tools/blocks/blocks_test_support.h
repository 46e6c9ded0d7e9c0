#pragma once
// Test support of the block dialogs: the demo market's store (its system blocks, the own selection
// and "关注一") in the test's program folder, a page frame that writes down what the dialogs tell it,
// a page showing one of the demo stocks, and the application whose profile the dialogs write.
#include "lmr/tools/blocks/dlg_add_block.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/tools/blocks/pickers_test_support.h"

#include "lmr/grid/column_dictionary.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/win_app.h"
#include "tools/demo_market/demo_blocks.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace blocks_testing {

using platform::ModalKind;

// Writes down the block notices, the instruments and blocks handed to it and the "Compile Data"
// requests, which it answers 0 as a frame that takes none of them.
class BlockFrame : public views_testing::RecordingFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::DownloadUoMessage()) {
            notices.emplace_back(wParam, lParam);
            return 1;
        }
        if (message == messages::CompileDragDataMessage() && lParam != 0) {
            const auto* open = reinterpret_cast<const PageOpenParam*>(lParam);
            dragged.push_back(std::to_string(wParam) + ":" +
                              (open->HasName() ? std::string(open->name) : std::string(open->code.code, 6)));
            return 1;
        }
        if (message == messages::CompileDataMessage()) {
            requests.push_back(wParam);
            return 0;
        }
        return RecordingFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> notices;
    std::vector<std::string> dragged;
    std::vector<WPARAM> requests;
};

// A page that shows one instrument and writes down the tabs it is asked to show.
class StockPage : public CViewCutPage {
public:
    StockUserInfo* GetCurrentStock(int) override { return stock; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CViewCutPage::kRefreshWatchTreeMessage && lParam != 0) {
            shownTabs.emplace_back(reinterpret_cast<const char*>(lParam));
            return 1;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    StockUserInfo* stock = nullptr;
    std::vector<std::string> shownTabs;
};

// A window that opened a block dialog: it writes down the blocks named to it and answers with answer.
class NotifyWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDataMessage() && wParam == 2) {
            named.emplace_back(reinterpret_cast<LPCSTR>(lParam));
            return answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> named;
    LRESULT answer = 0;
};

class BlockDialogTest : public views_testing::FramedPageTest<BlockFrame> {
protected:
    void PrepareProgram() override {
        UseTestProgramFolder();
        DemoPrepareStoreFolder();
        ASSERT_TRUE(PlaceDemoStore(model));
        GetPublicData()->InitDefaults();
    }
    void SetUp() override {
        FramedPageTest::SetUp();
        page = new StockPage;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame,
                                 0xE900, nullptr));
        page->stock = Stock(DemoFollowBlockCodes(model)[0]);
        frame->currentPage = page;
        // The active page's instrument stands for the selection, as in the program.
        services.Fill(GetSettingsHooks().getSelectedStocks, [this](StockInfoArray& selected) {
            if (page->stock == nullptr)
                return false;
            selected.Add(page->stock);
            return true;
        });
        notify.CreateEx(0, "Static", "通知", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    void TearDown() override {
        notify.DestroyWindow();
        FramedPageTest::TearDown();
        platform::testing::RunUntilIdle();
        DemoForgetStore();
        // Placing the store loads the market tables, which build the report columns.
        FreeColumnDictionary();
    }

    // Runs the dialog; act sees it open, then it is cancelled as a user would unless act ended it.
    template <typename Dialog> INT_PTR Run(Dialog& dialog, std::function<void()> act) {
        answers.Act(
            ModalKind::Dialog,
            [&dialog, act](HWND) {
                act();
                if (dialog.m_nModalResult == -1)
                    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, Dialog::kTemplateId);
        return dialog.DoModal();
    }
    // A dialog that asks for a block's name, when it opens, gets the name typed and OK.
    template <typename NameDialog> void AnswerNameIn(const char* name) {
        answers.Act(
            ModalKind::Dialog,
            [name](HWND window) {
                ::SetDlgItemText(window, NameDialog::kNameEdit, name);
                ::SendMessage(window, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, NameDialog::kTemplateId);
    }
    // The new block's name dialog.
    void AnswerName(const char* name) { AnswerNameIn<CDlgNewBlock>(name); }
    // The add-to-block dialog, when it opens, gets the block chosen and OK.
    void AnswerBlock(const char* block) {
        answers.Act(
            ModalKind::Dialog,
            [block](HWND window) {
                auto* chooser = static_cast<CDlgAddBlock*>(CWnd::FromHandlePermanent(window));
                Choose(chooser->BlockList(), block);
                Press(*chooser, IDOK);
            },
            IDCANCEL, CDlgAddBlock::kTemplateId);
    }
    static void Press(CWnd& dialog, UINT id) { dialog.SendMessage(WM_COMMAND, id, 0); }
    static void Choose(CListCtrl& list, const char* text) {
        const int row = pickers_testing::RowOf(list, text);
        ASSERT_GE(row, 0) << text;
        platform::testing::Click(list.m_hWnd, pickers_testing::RowCentre(list, row));
    }

    static StockUserInfo* Stock(const CodeInfo& code) { return GetStockUserInfo(&code, FALSE); }
    static std::vector<CodeInfo> Codes(const char* block) {
        std::vector<CodeInfo> codes;
        for (const BlockFileEntry& entry : LoadBlockFile(block).entries)
            codes.push_back(entry.code);
        return codes;
    }
    static bool BlockFileExists(const char* block) {
        return GetFileAttributes(GetBlockFilePath(block)) != INVALID_FILE_ATTRIBUTES;
    }
    static CString UserDefinitions() { return GetBlockFolder() + "UsrDefblock.def"; }
    static std::vector<std::string> Keys(const char* section, const CString& file) {
        CStringArray keys;
        ReadIniKeyNames(section, keys, file);
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            names.emplace_back(keys[i].GetString());
        return names;
    }
    // The code-entry box hands the dialog the instrument typed into it.
    static LRESULT TypeCode(CWnd& dialog, const CodeInfo& code) {
        PageOpenParam typed;
        typed.Reset();
        typed.SetKey(&code);
        return dialog.SendMessage(messages::CompileDragDataMessage(), drag_code::MakeCurrent,
                                  reinterpret_cast<LPARAM>(&typed));
    }

    DemoModel model{7, kDemoTradeDate};
    CWinApp app{"测试"};
    platform::testing::ModalAnswers answers;
    StockPage* page = nullptr;
    NotifyWindow notify;
    ServiceSet services;
};

} // namespace blocks_testing
