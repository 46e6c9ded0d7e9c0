#pragma once
// Test support of the report tab dialogs: a program folder with market descriptors whose kinds the
// dialogs list, a block definition file, and the tab files of the settings folder.
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/stock/bourse_test_support.h"
#include "lmr/tables/report_tab_styles.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_box_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <string>
#include <vector>

// The texts a list or a drop-down list shows, in order.
inline std::vector<std::string> Rows(CListBox& list) {
    return platform::testing::ListBoxRows(list);
}

inline std::vector<std::string> Rows(CComboBox& box) {
    return platform::testing::ComboBoxRows(box);
}

class ReportTabDialogTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        EmptyBourseRegistry();
        // A kind's index is its market word's low four bits; kinds without instruments are not offered.
        RegisterBourse(0x1100, {{"上证指数类", 0x1100, 0}, {"上证", 0x1101, 10}, {"上证B股", 0x1102, 0}},
                       100);
        RegisterBourse(0x1200, {{"深证指数类", 0x1200, 0}, {"深证A股", 0x1201, 5}}, 200);
        RegisterBourse(0x8100, {{"直盘", 0x8100, 3}}, 300);
        platform::testing::WriteTestFile("Block\\block.def",
                                         "[行业板块]\r\n有色金属=1\r\n[自定义板块]\r\n我的=1\r\n");
    }
    void TearDown() override {
        FreeAllBourseInfo();
        WindowTest::TearDown();
    }
    static void WriteTabs(const CString& file, const char* section,
                          std::initializer_list<std::pair<const char*, const char*>> lines) {
        for (const auto& [caption, code] : lines)
            ::WritePrivateProfileString(section, caption, code, file);
    }
    // Caption = code of every key of a section, in file order.
    static std::vector<std::string> SectionLines(const CString& file, const char* section) {
        CStringArray keys;
        ReadIniKeyNames(section, keys, file);
        std::vector<std::string> lines;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            lines.push_back(std::string(keys[i]) + "=" +
                            std::string(ReadIniText(section, keys[i], "", file)));
        return lines;
    }
    // Sends the dialog a control's notification as the control does.
    static void Notify(CWnd& dialog, UINT id, UINT code) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }

    platform::testing::ModalAnswers answers;
};
