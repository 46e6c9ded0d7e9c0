/*
 * Drives the interval ranking dialog as a user would and checks what reaches the page frame. Each
 * case runs the real modal dialog with an action inside it, and a recording frame turns the
 * request it receives into text that can be compared afterwards. The page's instrument and the
 * formula library's answer are set by the case, so both the default ranges and a cancelled formula
 * choice can be reached without further windows.
 */
#include "lmr/tools/settings/phase_sort_item.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/formula/calc_job_param.h"
#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

using namespace platform::testing;
using platform::ModalKind;

namespace {

// A page frame that keeps what an interval request tells it during the call.
class RankingFrame : public views_testing::RecordingFrame {
public:
    // The request is written out as "end,begin,kind,exact,ranges,condition" during the call,
    // because the dialog frees the ranges as soon as the message returns. Each range name ends
    // with a semicolon, and a missing condition reads "null".
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDataMessage() && wParam == CPhaseSortItem::kPhaseSortRequest) {
            const auto* request = reinterpret_cast<const PhaseSortRequest*>(lParam);
            std::string ranges;
            for (INT_PTR i = 0; i < request->ranges->GetSize(); ++i)
                ranges += std::string((*request->ranges)[i]->name) + ";";
            requests.push_back(std::to_string(request->endDate) + "," + std::to_string(request->beginDate) +
                               "," + std::to_string(request->kind) + "," +
                               std::to_string(request->exactExRights) + "," + ranges + "," +
                               (request->condition ? request->condition->name.GetString() : "null"));
            return 0;
        }
        return views_testing::RecordingFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> requests;
};

// Clearing shown makes the page answer null, which leads the dialog to its two share markets.
class InstrumentPage : public CViewCutPage {
public:
    StockUserInfo* GetCurrentStock(int) override { return shown ? &stock : nullptr; }
    StockUserInfo stock{};
    bool shown = true;
};

// The dialog with the formula library's answer given by the test.
class PickingRanking : public CPhaseSortItem {
public:
    // Null stands for a formula choice that was cancelled.
    CExpression* answer = nullptr;

protected:
    CExpression* PickFormula() override { return answer; }
};

class IntervalRankingTest : public views_testing::FramedPageTest<RankingFrame> {
protected:
    void PrepareProgram() override {
        UseTestProgramFolder();
        services.Fill(GetSettingsHooks().hasMainFrame, [] { return true; });
        // The market is registered so that 0x4000 has a name to show. When registration is refused
        // the object is still ours, and so it is deleted.
        CUOBourseInfo* futures = BuildDemoMarket(0x4000, "期货市场", DemoFuturesKinds());
        if (!RegisterBourseInfo(futures))
            delete futures;
    }
    void SetUp() override {
        // The base comes first because the page is created as a child of the frame.
        FramedPageTest::SetUp();
        page = new InstrumentPage;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame,
                                 0xE900, nullptr));
        page->stock.code.market = 0x4000;
        frame->currentPage = page;
        formula.name = "MYSORT";
        formula.description = "自编";
    }
    void TearDown() override {
        // The windows and pending messages are dealt with before the markets and the public data
        // are freed.
        FramedPageTest::TearDown();
        RunUntilIdle();
        FreeAllBourseInfo();
        platform::BringStatesToRest();
        ResetPublicData();
    }
    // Runs the dialog with act inside it; its result.
    INT_PTR Run(PickingRanking& ranking, const std::function<void(HWND)>& act) {
        // The answer has to be in place before DoModal, which does not return until the dialog
        // closes. IDCANCEL closes a dialog that act left open, for example after a refused OK.
        // Message box texts are gathered in messages.
        ModalAnswers modals;
        modals.Act(ModalKind::Dialog, act, IDCANCEL, CPhaseSortItem::kTemplateId);
        const INT_PTR result = ranking.DoModal();
        const std::vector<std::string> shown = modals.MessageBoxTexts();
        messages.insert(messages.end(), shown.begin(), shown.end());
        return result;
    }
    // A click notifies the dialog, so OnKindChosen runs; merely checking the button would not do
    // that.
    static void Choose(HWND dialog, int button) { ::SendDlgItemMessage(dialog, button, BM_CLICK, 0, 0); }
    static std::string Today() {
        const CTime now = CTime::GetCurrentTime();
        // The same form as the dates in the request: 2 March 2024 gives 2024 * 10000 + 3 * 100 + 2
        // = 20240302.
        return std::to_string(now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay());
    }

    InstrumentPage* page = nullptr;
    CExpression formula;
    std::vector<std::string> messages;
    ServiceSet services;
};

TEST_F(IntervalRankingTest, ThePagesMarketIsTheRangeAndOkOnOneDayHandsTheRequestOn) {
    const std::string market(GetPublicData()->GetMarketName(0x4000));
    ASSERT_FALSE(market.empty());
    PickingRanking ranking;
    std::string shown;
    EXPECT_EQ(Run(ranking,
                  [&](HWND dialog) {
                      shown = DialogItemText(dialog, CPhaseSortItem::kRangeText);
                      ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
                  }),
              IDOK);
    EXPECT_EQ(shown, market);
    // No dates were set, so both are today; 29913 is the sort kind of the first radio button, and
    // the 1 comes from the check box that starts checked.
    EXPECT_EQ(frame->requests,
              (std::vector<std::string>{Today() + "," + Today() + ",29913,1," + market + ";,null"}));
    EXPECT_EQ(CPhaseSortItem::Ranges().GetSize(), 0) << "each opening starts without ranges";
    // The Ranges() call above made a new empty array, which is freed again here.
    CPhaseSortItem::FreeRanges();
}

TEST_F(IntervalRankingTest, WithoutAnInstrumentBothShareMarketsAreTheRange) {
    page->shown = false;
    PickingRanking ranking;
    std::vector<LONG> codes;
    Run(ranking, [&](HWND dialog) {
        const auto* ranges = reinterpret_cast<const StockAreaArray*>(
            ::SendMessage(dialog, messages::CompileDataMessage(), CPhaseSortItem::kRangesAsked, 0));
        // The codes are copied while the dialog is open, since closing it deletes the ranges.
        for (INT_PTR i = 0; i < ranges->GetSize(); ++i)
            codes.push_back((*ranges)[i]->code);
    });
    EXPECT_EQ(codes, (std::vector<LONG>{0x1101, 0x1201}));
}

TEST_F(IntervalRankingTest, TheChooserReplacesTheRangesAndAnEndBeforeTheStartIsRefused) {
    PickingRanking ranking;
    ranking.SetDates(CTime(2024, 3, 2, 0, 0, 0), CTime(2024, 3, 1, 0, 0, 0));
    std::string shown;
    Run(ranking, [&](HWND dialog) {
        // The block lives on the stack, which works only because the dialog copies the ranges and
        // never deletes the ones it is given.
        StockArea block{"我的板块", -1};
        StockAreaArray chosen;
        chosen.Add(&block);
        ::SendMessage(dialog, messages::CompileDataMessage(), CPhaseSortItem::kReplaceRanges,
                      reinterpret_cast<LPARAM>(&chosen));
        shown = DialogItemText(dialog, CPhaseSortItem::kRangeText);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindowVisible(dialog)) << "the dialog stays open";
    });
    EXPECT_EQ(shown, "我的板块");
    EXPECT_EQ(messages, (std::vector<std::string>{"起始时间设置错误"}));
    EXPECT_TRUE(frame->requests.empty());
}

TEST_F(IntervalRankingTest, EachKindSendsItsSortKindAndACancelledFormulaKeepsThePreviousKind) {
    const struct {
        int button;
        bool withFormula;
        std::string kind;
        std::string condition;
        bool formulaTextEnabled;
    } cases[] = {
        {1877, false, "29916", "null", false}, {1163, false, "29913", "null", false},
        {1370, false, "29915", "null", false}, {1164, false, "29913", "null", false},
        {1164, true, "29917", "MYSORT", true},
    };
    for (const auto& c : cases) {
        frame->requests.clear();
        // A new dialog for each case starts at kind 0 with no formula, so nothing carries over
        // from the case before.
        PickingRanking ranking;
        ranking.answer = c.withFormula ? &formula : nullptr;
        bool enabled = false;
        std::string formulaText;
        Run(ranking, [&](HWND dialog) {
            // Fixes the kind to fall back to: after the cancelled formula the dialog returns to
            // 1336, so 29913 is sent and not 29917.
            if (c.button == 1164 && !c.withFormula)
                Choose(dialog, 1336);
            Choose(dialog, c.button);
            // Read before OK, because the controls are gone once the dialog has closed.
            enabled = ::IsWindowEnabled(::GetDlgItem(dialog, CPhaseSortItem::kFormulaText)) != FALSE;
            formulaText = DialogItemText(dialog, CPhaseSortItem::kFormulaText);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(frame->requests.size(), 1u) << c.button;
        const std::string& sent = frame->requests[0];
        // Two dates of eight digits, each with its comma, take 18 characters, so the five digits
        // of the sort kind start at index 18.
        EXPECT_EQ(sent.substr(18, 5), c.kind) << c.button << " " << sent;
        // The condition is the last field, so it is found from the last comma whatever the range
        // names hold.
        EXPECT_EQ(sent.substr(sent.rfind(',') + 1), c.condition) << c.button;
        EXPECT_EQ(enabled, c.formulaTextEnabled) << c.button;
        if (c.withFormula) {
            EXPECT_EQ(formulaText, "MYSORT-自编");
        }
    }
}

} // namespace
