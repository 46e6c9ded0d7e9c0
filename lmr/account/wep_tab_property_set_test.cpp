#include "lmr/account/wep_tab_property_set.h"

#include "lmr/account/report_tab_dialogs_test_support.h"

#include <functional>

namespace {

using platform::ModalKind;

std::string Chosen(CComboBox& box) {
    CString text;
    if (box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    return std::string(text);
}

const std::vector<std::string> kMarketMenus = {"",     "外盘",     "港股",       "市场一级", "外汇",
                                               "期货", "沪深股票", "自定义菜单", "排名"};

class TabPropertyTest : public ReportTabDialogTest {
protected:
    // Runs the dialog on the code; act sees it open. Its end code.
    INT_PTR Run(WepTabPropertySet& dialog, const char* code, std::function<void()> act) {
        dialog.m_caption = "甲";
        dialog.m_code = code;
        answers.Act(
            ModalKind::Dialog, [act](HWND) { act(); }, IDCANCEL, WepTabPropertySet::kTemplateId);
        return dialog.DoModal();
    }
    void ChoosePageKind(WepTabPropertySet& dialog, const char* text) {
        dialog.PageKinds().SetCurSel(dialog.PageKinds().FindStringExact(-1, text));
        Notify(dialog, WepTabPropertySet::kPageKindList, CBN_SELCHANGE);
    }
};

TEST_F(TabPropertyTest, TheCodeChoosesTheEntriesAndThePageKindTheMenus) {
    struct Case {
        const char* code;
        const char* pageKind;
        const char* market;
        std::vector<std::string> menus;
        const char* menu;
    };
    const Case cases[] = {
        {"82;8100;1201;深证;1", "分类股", "深证A股", kMarketMenus, "沪深股票"},
        {"82;300;;40", "自选股", "上证", {"", "自选股"}, ""},
        // The empty name piece is dropped: four pieces, no menu.
        {"82;200;1101;;20", "板块股", "上证", {"", "板块"}, ""},
        // 16 is no menu value (the table holds 10).
        {"82;8100;8100;直;16", "分类股", "直盘", kMarketMenus, ""},
    };
    for (const Case& c : cases) {
        WepTabPropertySet dialog(nullptr);
        std::vector<std::string> markets, menus;
        std::string pageKind, market, menu, title;
        Run(dialog, c.code, [&] {
            markets = Rows(dialog.Markets());
            pageKind = Chosen(dialog.PageKinds());
            market = Chosen(dialog.Markets());
            menus = Rows(dialog.Menus());
            menu = Chosen(dialog.Menus());
            CString caption;
            dialog.GetWindowText(caption);
            title = caption;
        });
        EXPECT_EQ((std::vector<std::string>{"上证", "深证A股", "直盘"}), markets) << c.code;
        EXPECT_EQ(c.pageKind, pageKind) << c.code;
        EXPECT_EQ(c.market, market) << c.code;
        EXPECT_EQ(c.menus, menus) << c.code;
        EXPECT_EQ(c.menu, menu) << c.code;
        EXPECT_EQ("甲属性设置", title);
    }
}

TEST_F(TabPropertyTest, AnotherPageKindRefillsTheMenusKeepingTheCodesMenuWhileListed) {
    WepTabPropertySet dialog(nullptr);
    std::vector<std::string> steps;
    Run(dialog, "82;8100;1101;甲;1", [&] {
        ChoosePageKind(dialog, "自选股");
        steps.push_back(Chosen(dialog.Menus()));
        steps.push_back(std::to_string(dialog.Menus().GetCount()));
        ChoosePageKind(dialog, "分类股");
        steps.push_back(Chosen(dialog.Menus()));
    });
    EXPECT_EQ((std::vector<std::string>{"", "2", "沪深股票"}), steps);
}

TEST_F(TabPropertyTest, OkWritesTheChosenPiecesAndAnEmptyMenuWritesNone) {
    struct Case {
        const char* pageKind;
        const char* market;
        const char* menu;
        const char* code;
    };
    const Case cases[] = {
        {"分类股", "上证", "外汇", "82;8100;1101;甲;10;"},
        {"分类股", "直盘", "", "82;8100;8100;甲;"},
        {"板块股", "深证A股", "板块", "82;200;1201;甲;20;"},
    };
    for (const Case& c : cases) {
        WepTabPropertySet dialog(nullptr);
        const INT_PTR result = Run(dialog, "82;8100;1101;甲;1", [&] {
            ChoosePageKind(dialog, c.pageKind);
            dialog.Markets().SetCurSel(dialog.Markets().FindStringExact(-1, c.market));
            dialog.Menus().SetCurSel(dialog.Menus().FindStringExact(-1, c.menu));
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(c.code, std::string(dialog.m_code));
    }
}

} // namespace
