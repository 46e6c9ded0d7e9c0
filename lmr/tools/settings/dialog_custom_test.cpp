/*
 * Runs the dialog through window messages, with a queue of prepared answers in place of the market
 * picker, and checks the outcome in the button file, the message boxes and the controls. Each
 * dialog test writes its sections first, since the dialog reads them when it opens, and reads them
 * back after OK. A last test checks the helpers that split lines and shorten captions without any
 * dialog.
 */
#include "lmr/tools/settings/dialog_custom.h"
#include "lmr/tools/settings/settings_dialog_test_support.h"

#include "lmr/tools/settings/title_button_lines.h"

#include "common/controls/gbk_text_cut.h"

#include "common/config/config_test_support.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_messages.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;

namespace {

using Lines = std::vector<std::string>;

class DialogCustomTest : public SettingsDialogTest {
protected:
    static void WriteLines(const char* section, const Lines& lines) {
        for (size_t k = 0; k < lines.size(); ++k)
            WritePrivateProfileString(section, std::to_string(k + 1).c_str(), lines[k].c_str(),
                                      CDialogCustom::ButtonFile());
    }
    static Lines Stored(const char* section) {
        Lines lines;
        for (int k = 1;; ++k) {
            char value[512] = {};
            // The one-byte default "\x01" marks the first missing key and ends the loop, so a key
            // with an empty value still counts as a line.
            if (GetPrivateProfileString(section, std::to_string(k).c_str(), "\x01", value, sizeof value,
                                        CDialogCustom::ButtonFile()) == 1 &&
                value[0] == '\x01')
                return lines;
            lines.emplace_back(value);
        }
    }
    // Runs the dialog with the markets the picker answers, in order; act sees it open.
    INT_PTR Run(std::deque<CDialogCustom::PickedMarket> picks, const std::function<void(HWND)>& act) {
        CDialogCustom dialog(nullptr, [&picks](CWnd*, CDialogCustom::PickedMarket& picked) {
            // An empty queue answers as if the user had cancelled.
            if (picks.empty())
                return false;
            picked = picks.front();
            picks.pop_front();
            return true;
        });
        // Has to be set up before DoModal, which doesn't return until the dialog has closed.
        answers.Act(ModalKind::Dialog, act, IDCANCEL, CDialogCustom::kTemplateId);
        return dialog.DoModal();
    }
    static int ListCount(HWND dialog) {
        return static_cast<int>(::SendDlgItemMessage(dialog, CDialogCustom::kMoreList, LB_GETCOUNT, 0, 0));
    }

    ModalAnswers answers;
};

// The third line is the "more" button, so 港股 is the last real one and the line that OnAdd copies
// its fields from.
const Lines kButtons = {"沪深.bmp,0,1,102,1100,沪深,沪深", "港股.bmp,0,2,102,2000,港股,港股",
                        "更多.bmp,32768,3,更多行情,,更多,更多"};

TEST_F(DialogCustomTest, AMarketChosenForAButtonLeavesTheMoreListAndOkRewritesBothSections) {
    WriteLines("行情2", kButtons);
    WriteLines("更多行情", {"外汇.bmp,0,4,102,8100,美元指数,美元指数,美元指数", kMoreMarketsPlaceholder});
    WriteLines("Top", {"沪深,0,28768,,,沪深报价,沪深"});
    std::string before, after;
    int listed = -1;
    // The market picked for the second button is also the single entry of the "more" list, so this
    // one command both rewrites the button and empties the list.
    const INT_PTR result = Run({{"美元指数", 0x8100}}, [&](HWND dialog) {
        before = DialogItemText(dialog, CDialogCustom::kFirstButton + 1);
        ::SendMessage(dialog, WM_COMMAND, CDialogCustom::kFirstButton + 1, 0);
        after = DialogItemText(dialog, CDialogCustom::kFirstButton + 1);
        listed = ListCount(dialog);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(before, "港股");
    EXPECT_EQ(after, "美元指数");
    EXPECT_EQ(listed, 0);
    // "外汇.bmp,0,4,102" comes from the "more" line that was removed by the same pick. The word
    // 0x8100 is written with its sign extended, and the button line has no eighth field.
    EXPECT_EQ(Stored("行情2"),
              (Lines{kButtons[0], "外汇.bmp,0,4,102,ffff8100,美元指数,美元指数", kButtons[2]}));
    EXPECT_EQ(Stored("更多行情"), Lines{kMoreMarketsPlaceholder});
    EXPECT_EQ(Stored("Top"), Lines{"沪深,0,28768,,,沪深报价,沪深"}) << "other sections stay";
}

TEST_F(DialogCustomTest, TheMoreListRefusesRepeatsAndATwentySixthMarket) {
    WriteLines("行情2", kButtons);
    Lines more;
    for (int i = 0; i < 24; ++i)
        more.push_back("m.bmp,0,4,102,5100,市场" + std::to_string(i) + ",市场" + std::to_string(i) + ",x");
    more.emplace_back(kMoreMarketsPlaceholder);
    WriteLines("更多行情", more);
    // Starting from 24 rows: 沪深 is on a button, 市场3 is in the list, the third name holds a comma
    // and the fourth is empty, so all four are refused. 黄金 becomes row 25. The sixth press is
    // refused before the picker is asked, so 白银 is never taken from the queue.
    Run({{"沪深", 0x1100}, {"市场3", 0x5100}, {"甲,乙", 0x5100}, {"", 0}, {"黄金", 0x5600}, {"白银", 0x5700}},
        [&](HWND dialog) {
            for (int i = 0; i < 6; ++i)
                ::SendMessage(dialog, WM_COMMAND, CDialogCustom::kAddButton, 0);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
    EXPECT_EQ(answers.MessageBoxTexts(),
              (std::vector<std::string>{"已在按键中添加该行情板块,请重新选择!",
                                        "已在更多菜单中添加该行情板块,请重新选择!", "不存在", "不存在",
                                        "行情数目过大,请删除之后,继续添加!"}));
    const Lines stored = Stored("更多行情");
    // 24 old lines, 黄金 and the placeholder.
    ASSERT_EQ(stored.size(), 26u);
    EXPECT_EQ(stored[24], "港股.bmp,0,2,102,5600,黄金,黄金,黄金")
        << "fields 1 to 4 of the last button but one";
    EXPECT_EQ(stored[25], kMoreMarketsPlaceholder);
}

// There is no button section, and the "more" list is empty once its placeholder is dropped, so
// OnAdd falls through to the placeholder constant for its leading fields.
TEST_F(DialogCustomTest, WithNoLineToCopyTheFieldsComeFromThePlaceholder) {
    WriteLines("更多行情", {kMoreMarketsPlaceholder});
    int listed = -1;
    Run({{"黄金", 0x5600}}, [&](HWND dialog) {
        listed = ListCount(dialog);
        ::SendMessage(dialog, WM_COMMAND, CDialogCustom::kAddButton, 0);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(listed, 0) << "the placeholder is not listed";
    EXPECT_EQ(Stored("更多行情"),
              (Lines{"外汇空.bmp,128,1,102,5600,黄金,黄金,黄金", kMoreMarketsPlaceholder}));
}

TEST(TitleButtonLinesTest, FieldsCaptionsAndLabelRows) {
    const std::vector<CString> fields = SplitButtonLine("a,,c");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(std::string(ButtonLineField(fields, 2)), "");
    EXPECT_EQ(std::string(ButtonLineField(fields, 3)), "c");
    EXPECT_EQ(std::string(ButtonLineField(fields, 7)), "") << "a missing field reads empty";
    // In GBK each of these Chinese characters takes two bytes. The twelve-byte captions keep eight
    // bytes and gain "..", which brings them to ten, the length that still fits uncut.
    const struct {
        const char* caption;
        const char* shown;
    } captions[] = {
        {"上证指数期货", "上证指数.."}, // twelve bytes
        {"美元指数期", "美元指数期"},   // ten bytes stay
        {"ab上证指数期", "ab上证指.."}, // the ninth byte would split a character
    };
    for (const auto& c : captions)
        EXPECT_EQ(std::string(ShortButtonCaption(c.caption)), c.shown) << c.caption;
    // The empty part between the two semicolons and the one after the last semicolon give no row,
    // which leaves two.
    const std::vector<CString> rows = SplitLabelRows("3-成交量;;7-MACD;");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::string(rows[1]), "7-MACD");
}

} // namespace
