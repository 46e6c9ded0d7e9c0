// The test instruments' list with the main program's keyboard sprite behind it, and the name prompt
// of combined conditions.
#include "formix/editor/dlg_input_union_name.h"
#include "formix/editor/dlg_stock_list.h"
#include "formix/library/formula_import_export_test_support.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/stock/stock_user_info.h"
#include "platform/controls/list_ctrl_test_support.h"

#include <cstring>

namespace {

using namespace import_export_testing;

// Runs the instrument list and the name prompt modally and plays the user from inside the queued
// modal answer, because DoModal does not return before the dialog ends. The fixture's host answers
// as the main program: it logs the keys offered to it and resolves codes to its own records. The
// dialogs hand back pointers to those records, so results are compared by address, and the records
// must outlive the dialogs.
StockUserInfo Stock(WORD market, const char* code, const char* name) {
    StockUserInfo stock;
    stock.code.market = market;
    // Exactly six bytes are copied, without a terminator, so the code passed in needs at least six
    // characters.
    std::memcpy(stock.code.code, code, 6);
    std::strncpy(stock.name, name, sizeof stock.name);
    return stock;
}

// Plays the main program for the dialogs: market is what it knows, offers what it was asked to
// take, and takeKeys its answer to each key.
class StockListTest : public ImportExportTest {
protected:
    void SetUp() override {
        ImportExportTest::SetUp();
        Start();
        // The main program: typed keys go to its sprite when told so; codes resolve to its records.
        host.answer = [this](WPARAM code, LPARAM lParam) -> LRESULT {
            if (code == compile_code::KeyTyped) {
                const MSG* message = reinterpret_cast<HostKeyOffer*>(lParam)->message;
                offers.push_back({message->message, message->wParam});
                // Nonzero tells the dialog that the sprite has used the key; 0 leaves it to the
                // dialog.
                return takeKeys;
            }
            if (code == compile_code::StockOfCode) {
                const auto* key = reinterpret_cast<const CodeInfo*>(lParam);
                // By reference, because the address of the element is returned; a copy would be
                // gone when the dialog uses it.
                for (StockUserInfo& stock : market)
                    if (stock.code == *key)
                        return reinterpret_cast<LRESULT>(&stock);
            }
            return 0;
        };
    }
    // The sprite's pick of the instrument with the key, delivered to the dialog.
    static LRESULT Pick(HWND dialog, const StockUserInfo* stock) {
        PageOpenParam pick{};
        if (stock)
            pick.code = stock->code;
        // SendMessage returns after the dialog has handled the pick, so the address of a local is
        // good for the whole call.
        return ::SendMessage(dialog, messages::CompileDragDataMessage(), 0x1000,
                             stock ? reinterpret_cast<LPARAM>(&pick) : 0);
    }
    static std::vector<std::string> Rows(HWND dialog) {
        auto* list = static_cast<CDlgStockList*>(CWnd::FromHandlePermanent(dialog));
        return platform::testing::ColumnTexts(list->List(), 0);
    }
    static void SelectRow(HWND dialog, int row) {
        auto* list = static_cast<CDlgStockList*>(CWnd::FromHandlePermanent(dialog));
        // State and selection mark are both set, so the dialog finds the same row whichever of
        // them it reads.
        list->List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->List().SetSelectionMark(row);
    }

    // The last record shares the code 600000 with the first but lies in another market, which
    // makes it a duplicate by code alone.
    StockUserInfo market[4] = {Stock(0x1101, "600000", "浦发银行"), Stock(0x1201, "000001", "平安银行"),
                               Stock(0x1101, "600036", "招商银行"), Stock(0x1201, "600000", "深市同码")};
    std::vector<std::pair<UINT, WPARAM>> offers;
    LRESULT takeKeys = 0;
};

TEST_F(StockListTest, TheFixedInstrumentStaysAndNoCodeIsListedTwice) {
    CDlgStockList dialog(Manager());
    CArray<StockUserInfo*, StockUserInfo*> given;
    given.Add(&market[1]);
    dialog.SetStocks(&market[0], given);
    std::vector<std::string> shown;
    std::vector<LRESULT> answers;
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            shown = Rows(h);
            // Row 0 is the fixed instrument, so this deletion ends in the first message box and
            // removes nothing.
            SelectRow(h, 0);
            Press(h, CDlgStockList::kDeleteButton);
            Press(h, CDlgStockList::kAddButton);
            // New; the fixed instrument's code in another market; the fixed one again; no record.
            answers = {Pick(h, &market[2]), Pick(h, &market[3]), Pick(h, &market[0]), Pick(h, nullptr)};
            // A code the main program does not know.
            StockUserInfo unknown = Stock(0x1101, "999999", "无");
            answers.push_back(Pick(h, &unknown));
            // Escape, not taken by the sprite, is turned into "加入": the dialog stays until it ends
            // with the answer's result.
            platform::testing::QueueKey(VK_ESCAPE);
        },
        IDOK, CDlgStockList::kTemplate);
    // One answer for each expected box: the refused deletion and the two duplicates. They are
    // queued before DoModal, which blocks.
    modal.Return(ModalKind::MessageBox, IDOK)
        .Return(ModalKind::MessageBox, IDOK)
        .Return(ModalKind::MessageBox, IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"浦发银行", "平安银行"}));
    EXPECT_EQ(Boxes(modal), (std::vector<std::string>{"固定股票，不能删除!", "重复加入", "重复加入"}));
    // A duplicate is answered 0 just like a new instrument; -1 is for a pick with no record or
    // with a code that cannot be resolved.
    EXPECT_EQ(answers, (std::vector<LRESULT>{0, 0, 0, -1, -1}));
    // The add button's press, the Escape key, and then the add that Escape was turned into.
    EXPECT_EQ(offers,
              (std::vector<std::pair<UINT, WPARAM>>{{WM_CHAR, 0}, {WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 0}}));
    CArray<StockUserInfo*, StockUserInfo*> kept;
    dialog.GetStocks(kept);
    // The fixed instrument is not handed back: of the three rows, only the given one and the newly
    // picked one return.
    ASSERT_EQ(kept.GetSize(), 2);
    EXPECT_EQ(kept[0], &market[1]);
    EXPECT_EQ(kept[1], &market[2]);
}

TEST_F(StockListTest, WithoutAFixedInstrumentEveryRowCanGoAndKeysTakenByTheSpriteStayThere) {
    CDlgStockList dialog(Manager());
    CArray<StockUserInfo*, StockUserInfo*> given;
    for (int i : {0, 1, 2})
        given.Add(&market[i]);
    // With no fixed instrument, row 0 is an ordinary row and can be deleted without a box.
    dialog.SetStocks(nullptr, given);
    std::vector<std::string> after;
    {
        ModalAnswers modal;
        modal.Act(
            ModalKind::Dialog,
            [&](HWND h) {
                SelectRow(h, 0);
                Press(h, CDlgStockList::kDeleteButton);
                after = Rows(h);
                Press(h, CDlgStockList::kCancelButton);
            },
            IDOK, CDlgStockList::kTemplate);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(after, (std::vector<std::string>{"平安银行", "招商银行"}));
    CArray<StockUserInfo*, StockUserInfo*> kept;
    dialog.GetStocks(kept);
    // Cancel does not bring the deleted row back: three given less one deleted leaves two. A
    // caller has to go by DoModal's result before using the list.
    ASSERT_EQ(kept.GetSize(), 2);
    EXPECT_EQ(kept[0], &market[1]);

    // Taken by the sprite, a key never reaches the dialog manager.
    takeKeys = 1;
    BOOL taken = FALSE;
    CDlgStockList again(Manager());
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&taken](HWND h) {
            MSG escape{h, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
            // Called directly, not through the message queue, so that its return value can be
            // checked.
            taken = CWnd::FromHandlePermanent(h)->PreTranslateMessage(&escape);
            Press(h, IDOK);
        },
        IDCANCEL, CDlgStockList::kTemplate);
    // The queued answer's own result is IDCANCEL, so IDOK can only come from the press.
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_TRUE(taken);
    // No WM_CHAR follows the Escape, so a key the sprite took is not turned into an add.
    EXPECT_EQ(offers, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_ESCAPE}}));
}

TEST_F(StockListTest, TheCombinedConditionNameComesBackAsTyped) {
    // The empty name is a case of its own: OK accepts it and hands it back empty.
    for (const std::string& typed : {std::string(), std::string("均线组合")}) {
        CDlgInputUnionName prompt(Manager());
        ModalAnswers modal;
        modal.Act(
            ModalKind::Dialog,
            [&typed](HWND h) {
                ::SetFocus(::GetDlgItem(h, CDlgInputUnionName::kNameEdit));
                TypeText(typed);
                Press(h, IDOK);
            },
            IDCANCEL, CDlgInputUnionName::kTemplate);
        EXPECT_EQ(prompt.DoModal(), IDOK);
        EXPECT_EQ(prompt.m_name, typed.c_str());
    }
}

} // namespace
