/*
 * Drives the column dialog through its real window in its four modes: field groups, ranking items,
 * star-map axes and page links. Each test first writes the stored settings, then opens the dialog
 * with a callback that selects rows and presses buttons by window messages, and afterwards
 * compares the texts seen and the values stored. The callback runs inside the modal loop, so what
 * it sees is copied into locals and mostly checked after the dialog has closed. The derived
 * fixtures add the storage helpers of their mode, and the one for page links also sets up a frame
 * with views.
 */
#include "lmr/tools/settings/dlg_table_setting.h"

#include "lmr/grid/col_property_file.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/report_menus.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/column_dialog_test_support.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_split_view_base.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;
using Dlg = CDlgTableSetting;

namespace {

using Texts = std::vector<std::string>;

// Holds what the modes have in common: a built column dictionary, access to the profile sections,
// and helpers that act on the open dialog as a user would.
class TableSettingTest : public ColumnDialogTest {
protected:
    void SetUp() override {
        ColumnDialogTest::SetUp();
        BuildColumnDictionary();
        // As a quote report leaves it: its quote columns are looked up in that group.
        SetCurrentColGroup("股票行情字段");
    }

    // The section is deleted first, so no key of an earlier, longer group survives. The ids are
    // then written under their positions: {10058, 10047} becomes "0=10058" and "1=10047".
    static void WriteGroup(const char* name, const std::vector<int>& ids) {
        const CString file = GetConfigFilePath(kConfigColumnGroups);
        WritePrivateProfileString(name, nullptr, nullptr, file);
        // An empty group still has its section.
        std::string lines;
        // The zero is appended as a character and so becomes part of the string, ending each entry
        // as WritePrivateProfileSection expects.
        for (size_t i = 0; i < ids.size(); ++i)
            lines += std::to_string(i) + "=" + std::to_string(ids[i]) + '\0';
        // An extra zero ends the whole block; with no ids it is all the block holds.
        lines += '\0';
        WritePrivateProfileSection(name, lines.c_str(), file);
    }
    // Reads a section into a map by key, so the order of the lines is lost. A line without an
    // equals sign would appear with its whole text as both key and value, since npos + 1 wraps to
    // 0.
    static std::map<std::string, std::string> Section(const char* name, const CString& file) {
        std::vector<char> buffer(32 * 1024);
        const DWORD length =
            GetPrivateProfileSection(name, buffer.data(), static_cast<DWORD>(buffer.size()), file);
        std::map<std::string, std::string> lines;
        for (DWORD at = 0; at < length && buffer[at] != '\0';) {
            const std::string entry(&buffer[at]);
            // Steps over the entry and its terminating zero to the start of the next one.
            at += static_cast<DWORD>(entry.size()) + 1;
            const size_t equals = entry.find('=');
            lines[entry.substr(0, equals)] = entry.substr(equals + 1);
        }
        return lines;
    }
    static std::map<std::string, std::string> GroupSection(const char* name) {
        return Section(name, GetConfigFilePath(kConfigColumnGroups));
    }

    // Runs the dialog of the mode; act sees it open and ends it (Cancel when it does not).
    INT_PTR Run(UINT mode, const CString& tableGroup, const std::function<void(Dlg& dialog)>& act) {
        // The answer has to be queued before DoModal, which does not return until the dialog has
        // ended. The lambda may hold the dialog by reference because the dialog outlives that
        // call.
        Dlg dialog(nullptr, mode);
        dialog.SetTableFieldGroup(tableGroup);
        modals->Act(ModalKind::Dialog, [&](HWND window) {
            act(dialog);
            // A result of -1 means that nothing has ended the dialog yet. That covers callbacks
            // that press nothing and an OK that was refused, either of which would otherwise leave
            // the modal loop running.
            if (::IsWindow(window) && dialog.m_nModalResult == -1)
                ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        });
        return dialog.DoModal();
    }

    static HWND Item(Dlg& dialog, int id) { return ::GetDlgItem(dialog.m_hWnd, id); }
    static Texts ListTexts(Dlg& dialog, int id) {
        const HWND list = Item(dialog, id);
        Texts texts;
        const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    // Selects rows of a list as a click would, telling the dialog.
    static void Select(Dlg& dialog, int id, std::initializer_list<int> rows) {
        const HWND list = Item(dialog, id);
        // LB_GETSELCOUNT fails with LB_ERR on a single-selection list, which tells the two kinds
        // apart without knowing the mode.
        const bool multiple = ::SendMessage(list, LB_GETSELCOUNT, 0, 0) != LB_ERR;
        // Row -1 addresses all rows, so an earlier selection does not add to the new one.
        if (multiple)
            ::SendMessage(list, LB_SETSEL, FALSE, -1);
        // Selecting by message raises no notification, so LBN_SELCHANGE is sent by hand once all
        // rows are set. On a single-selection list the last row given wins.
        for (int row : rows) {
            if (multiple) {
                ::SendMessage(list, LB_SETSEL, TRUE, row);
                ::SendMessage(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
            } else {
                ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            }
        }
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list));
    }
    // Compares whole texts, so "现价" does not find the marked entry "现价*". The result is -1 when
    // the text is absent, and callers that select the row depend on it being there.
    static int Find(const Texts& texts, const std::string& text) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text)
                return static_cast<int>(i);
        return -1;
    }
    // Sends the command to the dialog itself with a zero notification code, which is BN_CLICKED.
    // It arrives even if the button is disabled or hidden, so the handler's own checks are what
    // gets tested.
    static void Press(Dlg& dialog, int id) { ::SendMessage(dialog.m_hWnd, WM_COMMAND, id, 0); }
    static std::string Text(Dlg& dialog, int id) { return DialogItemText(dialog.m_hWnd, id); }
    static bool Checked(Dlg& dialog, int id) {
        return ::IsDlgButtonChecked(dialog.m_hWnd, id) == BST_CHECKED;
    }

    // Held by pointer so that a test with several cases can replace it and begin each case with an
    // empty list of requests.
    std::unique_ptr<ModalAnswers> modals = std::make_unique<ModalAnswers>();
};

TEST_F(TableSettingTest, TheReportsGroupIsChosenAndItsFirstTwoColumnsNeitherLeaveNorMoveUp) {
    WriteGroup("股票", {10058, 10047});
    WriteGroup("自选", {10058, 10047, 10049, 10050});
    WriteGroup("期货", {10058});
    WriteGroup("财务", {10058});
    Texts groups, shownAtFirst, afterRemove, afterUp, afterDown;
    // Both flags start at the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool thirdOffered = true, amplitudeOffered = false;
    Run(Dlg::kFieldGroupMode, "自选", [&](Dlg& dialog) {
        const HWND combo = Item(dialog, Dlg::kFieldGroupCombo);
        for (int i = 0; i < ::SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
            char text[64] = {};
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            groups.push_back(text);
        }
        shownAtFirst = ListTexts(dialog, Dlg::kShownList);
        const Texts available = ListTexts(dialog, Dlg::kAvailableList);
        thirdOffered = Find(available, "现价") >= 0;
        amplitudeOffered = Find(available, "振幅") >= 0;
        // These are the two fixed columns, so Remove has to leave the list as it was.
        Select(dialog, Dlg::kShownList, {0, 1});
        Press(dialog, Dlg::kRemoveButton);
        afterRemove = ListTexts(dialog, Dlg::kShownList);
        // Row 1 is fixed, and row 2 could only move up into a fixed place, so nothing may change.
        Select(dialog, Dlg::kShownList, {1, 2});
        Press(dialog, Dlg::kUpButton);
        afterUp = ListTexts(dialog, Dlg::kShownList);
        // The first free column still moves down, trading places with the one below it.
        Select(dialog, Dlg::kShownList, {2});
        Press(dialog, Dlg::kDownButton);
        afterDown = ListTexts(dialog, Dlg::kShownList);
    });
    // The combo sorts its entries, so the expected order differs from the order in which the
    // groups were written.
    EXPECT_EQ(groups, (Texts{"财务", "股票", "期货", "自选"}));
    EXPECT_EQ(shownAtFirst, (Texts{"代码", "名称", "现价", "涨跌"}));
    EXPECT_FALSE(thirdOffered) << "a shown column is not available";
    EXPECT_TRUE(amplitudeOffered) << "the dictionary group of the field group's name offers the rest";
    EXPECT_EQ(afterRemove, shownAtFirst);
    EXPECT_EQ(afterUp, shownAtFirst);
    EXPECT_EQ(afterDown, (Texts{"代码", "名称", "涨跌", "现价"}));
    EXPECT_EQ(GroupSection("自选").size(), 4u) << "Cancel writes nothing";
}

// The shown list is 10058, 10047, 10049, 10050 and the added 10070 when OK is pressed. Keys are
// list positions, so the lost column at position 3 leaves out key 3 and the last column keeps key
// 4.
TEST_F(TableSettingTest, AnAddedColumnIsWrittenInPlaceAndAColumnTheDictionaryLostLeavesAGap) {
    WriteGroup("自选", {10058, 10047, 10049, 10050});
    CString saved;
    const INT_PTR result = Run(Dlg::kFieldGroupMode, "自选", [&](Dlg& dialog) {
        const int amplitude = Find(ListTexts(dialog, Dlg::kAvailableList), "振幅");
        ASSERT_GE(amplitude, 0);
        Select(dialog, Dlg::kAvailableList, {amplitude});
        Press(dialog, Dlg::kAddButton);
        // The column is dropped from the dictionary only after the list was filled, so it is still
        // a row when OK writes the group.
        RemoveColProperty(10050);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(GroupSection("自选"), (std::map<std::string, std::string>{
                                        {"0", "10058"}, {"1", "10047"}, {"2", "10049"}, {"4", "10070"}}));
}

TEST_F(TableSettingTest, ASystemGroupCannotBeSavedEmptyButAUserGroupCan) {
    // Id 60000 is not in the dictionary: the section has one line, yet the dialog opens with an
    // empty list, and nothing has to be removed first.
    WriteGroup("股票", {60000});
    WriteGroup("我的", {60000});
    const struct {
        const char* group;
        bool refused;
    } cases[] = {{"股票", true}, {"我的", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        // Prepared in both cases, though only the refused group brings up the message box.
        modals->Return(ModalKind::MessageBox, IDOK);
        bool open = false;
        const INT_PTR result = Run(Dlg::kFieldGroupMode, c.group, [&](Dlg& dialog) {
            EXPECT_TRUE(ListTexts(dialog, Dlg::kShownList).empty()) << "an unknown id is not listed";
            Press(dialog, IDOK);
            // Read straight after OK, because Run cancels a dialog that is still open. That is
            // also why the refused case returns IDCANCEL.
            open = dialog.m_nModalResult == -1;
        });
        EXPECT_EQ(open, c.refused);
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        const auto& asked = modals->Requests();
        // The dialog counts as a request too, so the last request is the message box if one came
        // up and the dialog if not.
        const bool warned = !asked.empty() && asked.back().text == "系统字段分组不允许为空！";
        EXPECT_EQ(warned, c.refused);
        if (warned) {
            EXPECT_EQ(asked.back().caption, "错误");
        }
        // A refused save leaves the line with 60000 in the file, while an accepted one empties the
        // group.
        EXPECT_EQ(GroupSection(c.group).size(), c.refused ? 1u : 0u);
        // The old object is destroyed before its successor is built; a plain assignment would have
        // both alive for a moment.
        modals.reset();
        modals = std::make_unique<ModalAnswers>();
    }
}

// Five columns are registered and three of them shown. "成交" begins the shown "成交量" and is held
// back although its id is not shown, which leaves only "金额".
TEST_F(TableSettingTest, AColumnWhoseCaptionBeginsAShownOneIsNotOffered) {
    CMapWordToPtrEx* group = NewColGroupMap();
    group->SetOptions(0, kColGroupUsesFile);
    for (const auto& [id, caption] : {std::pair<WORD, const char*>{10058, "代码"},
                                      {10047, "名称"},
                                      {10051, "成交量"},
                                      {10090, "成交"},
                                      {10091, "金额"}}) {
        auto* record = new CZovTableColProperty(id, -1, -1, -1, -1, 0, 8);
        record->caption = caption;
        group->PutColProperty(id, record);
    }
    RegisterColGroup("试验字段", group);
    SetCurrentColGroup("试验字段");
    // The field group carries the full name, while Run passes only "试验", so opening it also tests
    // the match by beginning.
    WriteGroup("试验字段", {10058, 10047, 10051});
    Texts available;
    Run(Dlg::kFieldGroupMode, "试验",
        [&](Dlg& dialog) { available = ListTexts(dialog, Dlg::kAvailableList); });
    EXPECT_EQ(available, Texts{"金额"}) << "the report's group is found by its beginning, the columns too";
}

// The low two bits of the third and fifth values hold the alignment: 37 and 21 give 1, centred,
// and choosing right turns them into 38 and 22, which give 2. The last value is the width.
TEST_F(TableSettingTest, AGroupsColumnPropertiesAreShownEditedWrittenAndPutIntoTheDictionary) {
    WriteGroup("自选", {10058, 10047, 10049});
    WritePrivateProfileString("自选", "10049", "现价;0;37;0;21;0;8", ColPropertyFilePath());
    // This line must come through OK unchanged, which shows that saving does not rewrite the
    // section from loaded columns alone.
    WritePrivateProfileString("自选", "10503", "开盘;0;36;0;20;0;9", ColPropertyFilePath());
    std::string width;
    bool centred = false;
    Run(Dlg::kFieldGroupMode, "自选", [&](Dlg& dialog) {
        // Row 2 is column 10049, the one with a stored line, and selecting it fills the width and
        // alignment controls.
        Select(dialog, Dlg::kShownList, {2});
        width = Text(dialog, Dlg::kWidthEdit);
        centred = Checked(dialog, Dlg::kCentreRadio);
        ::SendMessage(Item(dialog, Dlg::kRightRadio), BM_CLICK, 0, 0);
        ::SetDlgItemText(dialog.m_hWnd, Dlg::kWidthEdit, "300");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(width, "8");
    EXPECT_TRUE(centred);
    const auto lines = Section("自选", ColPropertyFilePath());
    EXPECT_EQ(lines.at("10049"), "现价;0;38;0;22;0;300");
    EXPECT_EQ(lines.at("10503"), "开盘;0;36;0;20;0;9") << "keys beyond 10502 are never loaded";
    const CZovTableColProperty* record = GetColProperty(10049);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->dataFormat & 3, 2);
    EXPECT_EQ(record->headerFormat & 3, 2);
    // The file and the dictionary differ on purpose: the line keeps the typed 300, while the
    // record in memory is limited to 127.
    EXPECT_EQ(record->width, 127) << "a width the record cannot hold is the largest it can";
}

TEST_F(TableSettingTest, EditsWrittenAtAGroupChangeSurviveCancel) {
    WriteGroup("自选", {10058, 10047, 10049});
    // The second group is there only so that the combo has something to change to.
    WriteGroup("股票行情字段", {10058, 10047, 10049});
    WritePrivateProfileString("自选", "10049", "现价;0;37;0;21;0;8", ColPropertyFilePath());
    const INT_PTR result = Run(Dlg::kFieldGroupMode, "自选", [&](Dlg& dialog) {
        Select(dialog, Dlg::kShownList, {2});
        ::SetDlgItemText(dialog.m_hWnd, Dlg::kWidthEdit, "12");
        // CB_SETCURSEL raises no notification, so CBN_SELCHANGE is sent by hand. Handling it
        // writes the width typed for the group being left, before Run cancels the dialog.
        const HWND combo = Item(dialog, Dlg::kFieldGroupCombo);
        ::SendMessage(combo, CB_SETCURSEL,
                      static_cast<WPARAM>(::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>("股票行情字段"))),
                      0);
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(Dlg::kFieldGroupCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo));
    });
    EXPECT_EQ(result, IDCANCEL);
    // Only the width has changed, from 8 to 12; the Cancel that follows does not take it back.
    EXPECT_EQ(Section("自选", ColPropertyFilePath()).at("10049"), "现价;0;37;0;21;0;12");
}

// Ranking items are stored under the profile's section in menu order.
class RankingItemsTest : public TableSettingTest {
protected:
    // Collects distinct known columns from four dictionary groups in their order. It can return
    // fewer than asked for, so callers check the size before relying on it.
    static std::vector<int> RankableColumns(size_t count) {
        std::vector<int> ids;
        for (const char* name : {"股票行情字段", "股票扩展行情", "财务数据", "股本数据"}) {
            const CMapWordToPtrEx* group = FindColGroupMap(name);
            for (INT_PTR i = 0; group != nullptr && i < group->GetIdList().GetSize() && ids.size() < count;
                 ++i) {
                const int id = group->GetIdList()[i];
                // These six ids are among those CannotRank drops at OK; including them would upset
                // the counts the tests expect.
                if (id != 10047 && id != 10058 && id != 10073 && id != 10074 && id != 10075 && id != 10125 &&
                    HasColProperty(static_cast<WORD>(id)) &&
                    std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
            }
        }
        return ids;
    }
    // The record starts zeroed and gets no command numbers, so any number found after OK was
    // assigned by the dialog. 32 is the width of each name field.
    static void StoreItems(const std::vector<int>& ids, const char* descending, const char* ascending) {
        for (int id : ids) {
            RankMenuItem item{};
            item.columnId = id;
            SetFixedFieldText(item.descendingText, 32, descending);
            SetFixedFieldText(item.ascendingText, 32, ascending);
            WriteIniRecord(kRankMenuSection, std::to_string(id).c_str(), &item, sizeof item, RankMenuFile());
        }
    }
    static std::vector<RankMenuItem> Stored() { return ReadRankMenuItems(); }
};

// Commands run from 27321 to 27369 as starting points. Unnamed columns take one each, so 49 of 50
// fit. Columns with both names take two, so the 25th starts at 27321 + 24 * 2 = 27369 and the rest
// find no room. The warning goes by the number of columns, so 30 of them raise none.
TEST_F(RankingItemsTest, EveryColumnTakesACommandAndOnly49AreKept) {
    const struct {
        const char* descending;
        const char* ascending;
        size_t columns;
        size_t kept;
        bool warned;
    } cases[] = {
        {"", "", 50, 49, true},
        {"跌", "涨", 30, 25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        // Removes what the previous case stored, since both cases use the same section.
        WritePrivateProfileString(kRankMenuSection, nullptr, nullptr, RankMenuFile());
        const std::vector<int> ids = RankableColumns(c.columns);
        ASSERT_EQ(ids.size(), c.columns);
        StoreItems(ids, c.descending, c.ascending);
        if (c.warned)
            modals->Return(ModalKind::MessageBox, IDOK);
        Run(Dlg::kRankingMode, "", [&](Dlg& dialog) { Press(dialog, IDOK); });
        const auto& asked = modals->Requests();
        // The dialog is the first request, and the warning, if there is one, the second.
        ASSERT_EQ(asked.size(), c.warned ? 2u : 1u);
        if (c.warned) {
            EXPECT_EQ(asked.back().text, "自定义排名项目超过最大数(49项),超过的将自动删除");
        }
        const std::vector<RankMenuItem> stored = Stored();
        ASSERT_EQ(stored.size(), c.kept);
        const bool both = *c.ascending != '\0';
        // Stops short of the last record, which is checked on its own below because it marks the
        // end of the command range.
        for (size_t i = 0; i + 1 < stored.size(); ++i) {
            EXPECT_EQ(stored[i].columnId, ids[i]);
            // With both names the third column (i = 2) has 27325 for descending and 27326 for
            // ascending; with none it has 27323 and no ascending command.
            EXPECT_EQ(stored[i].descendingCommand, static_cast<LONG>(27321 + i * (both ? 2 : 1)));
            EXPECT_EQ(stored[i].ascendingCommand, both ? static_cast<LONG>(27322 + i * 2) : 0);
        }
        EXPECT_EQ(stored.back().descendingCommand, 27369);
        EXPECT_EQ(stored.back().ascendingCommand, both ? 27370 : 0);
        if (!both) {
            // A column stored without names receives its caption as the descending name.
            EXPECT_EQ(std::string(FixedFieldText(stored.front().descendingText, 32)),
                      std::string(GetColumnCaption(static_cast<WORD>(ids[0]))));
        }
        modals.reset();
        modals = std::make_unique<ModalAnswers>();
    }
}

// Typed names go into a cache when the selection moves on. Cancel stores no records but leaves
// that cache, so the second dialog of the test finds the names there, and its OK writes them.
TEST_F(RankingItemsTest, NamesTypedBeforeACancelComeBackAndLongOnesAreCutWhereACharacterEnds) {
    StoreItems({10049, 10057}, "", "");
    // Twenty characters, forty bytes: the field keeps fifteen of them.
    const std::string longName = "很长的名字很长的名字很长的名字很长的名字";
    Run(Dlg::kRankingMode, "", [&](Dlg& dialog) {
        Select(dialog, Dlg::kShownList, {0});
        ::SetDlgItemText(dialog.m_hWnd, Dlg::kDescendingEdit, longName.c_str());
        ::SetDlgItemText(dialog.m_hWnd, Dlg::kAscendingEdit, "价低");
        // Moving to the other row is what takes the typed names out of the edit fields and into
        // the record of row 0.
        Select(dialog, Dlg::kShownList, {1});
    });
    std::string descending, ascending;
    Run(Dlg::kRankingMode, "", [&](Dlg& dialog) {
        // Leaving row 0 and coming back fills the fields again from its cached record.
        Select(dialog, Dlg::kShownList, {1});
        Select(dialog, Dlg::kShownList, {0});
        descending = Text(dialog, Dlg::kDescendingEdit);
        ascending = Text(dialog, Dlg::kAscendingEdit);
        Press(dialog, IDOK);
    });
    // The field is 32 bytes wide and keeps at most 31. The 31st byte would be half of the
    // sixteenth character, so the cut falls at 30.
    EXPECT_EQ(descending, longName.substr(0, 30));
    EXPECT_EQ(ascending, "价低");
    const std::vector<RankMenuItem> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    // The first column has both names and takes 27321 and 27322; the second has none and continues
    // at 27323.
    EXPECT_EQ(stored[0].descendingCommand, 27321);
    EXPECT_EQ(stored[0].ascendingCommand, 27322);
    EXPECT_EQ(stored[1].descendingCommand, 27323);
}

// The code column may be added to the list, and only OK removes it. The price column, second in
// the list, therefore gets the first command, with no gap left for the dropped one.
TEST_F(RankingItemsTest, TheCodeColumnIsDroppedAtOk) {
    Run(Dlg::kRankingMode, "", [&](Dlg& dialog) {
        // Taken once before the loop: adding a column in this mode marks its entry instead of
        // removing it, so the row numbers stay valid.
        const Texts available = ListTexts(dialog, Dlg::kAvailableList);
        for (const char* caption : {"代码", "现价"}) {
            Select(dialog, Dlg::kAvailableList, {Find(available, caption)});
            Press(dialog, Dlg::kAddButton);
        }
        EXPECT_EQ(ListTexts(dialog, Dlg::kShownList), (Texts{"代码", "现价"}));
        EXPECT_EQ(ListTexts(dialog, Dlg::kAvailableList)[static_cast<size_t>(Find(available, "现价"))],
                  "现价*");
        Press(dialog, IDOK);
    });
    const std::vector<RankMenuItem> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].columnId, 10049);
    EXPECT_EQ(stored[0].descendingCommand, 27321);
}

class StarAxesTest : public TableSettingTest {
protected:
    std::string Stored(const char* section, int key) {
        // The default "none" makes a deleted key distinguishable from one stored empty.
        return std::string(app->GetProfileString(section, std::to_string(key).c_str(), "none"));
    }
};

TEST_F(StarAxesTest, EachAxisKeepsItsColumnsAndOnlyTheUsedSlotsAreStored) {
    // Fills all twenty X slots with 10049 to 10068. The next write then puts an unknown id into
    // the second slot, which leaves nineteen columns to show.
    for (int k = 0; k < 20; ++k)
        app->WriteProfileString("星空图X", std::to_string(29190 + k).c_str(),
                                std::to_string(10049 + k).c_str());
    app->WriteProfileString("星空图X", "29191", "60000");
    // Not a slot key; it stands in the same section to show that saving leaves other entries
    // alone.
    app->WriteProfileString("星空图X", "Current", "10049");
    app->WriteProfileString("星空图Y", "29211", "10057");
    Texts x, y, xAgain, available;
    bool xChecked = false;
    const INT_PTR result = Run(Dlg::kStarMapMode, "", [&](Dlg& dialog) {
        xChecked = Checked(dialog, Dlg::kXAxisRadio);
        x = ListTexts(dialog, Dlg::kShownList);
        available = ListTexts(dialog, Dlg::kAvailableList);
        // Down to three columns on X.
        while (ListTexts(dialog, Dlg::kShownList).size() > 3) {
            // Removing row 3 again and again leaves rows 0 to 2.
            Select(dialog, Dlg::kShownList, {3});
            Press(dialog, Dlg::kRemoveButton);
        }
        ::SendMessage(Item(dialog, Dlg::kYAxisRadio), BM_CLICK, 0, 0);
        // Read after the click on Y, which first put the three X columns into their slots; going
        // back to X has to show those three again.
        y = ListTexts(dialog, Dlg::kShownList);
        ::SendMessage(Item(dialog, Dlg::kXAxisRadio), BM_CLICK, 0, 0);
        xAgain = ListTexts(dialog, Dlg::kShownList);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(xChecked);
    EXPECT_EQ(x.size(), 19u) << "a column the dictionary does not know is not shown";
    EXPECT_EQ(x[0], "现价");
    EXPECT_EQ(y, Texts{"涨幅%"});
    EXPECT_EQ(xAgain.size(), 3u);
    for (const char* never : {"代码", "名称", "涨速", "序"})
        EXPECT_EQ(Find(available, never), -1) << never;
    EXPECT_EQ(Stored("星空图X", 29190), "10049");
    // The unknown id was never listed, so the columns behind it moved up one slot: 10051 from the
    // third to the second, 10052 from the fourth to the third.
    EXPECT_EQ(Stored("星空图X", 29191), "10051");
    EXPECT_EQ(Stored("星空图X", 29192), "10052");
    // The slots used before the removal must lose their keys, not keep old ids or a zero.
    for (int key = 29193; key <= 29209; ++key)
        EXPECT_EQ(Stored("星空图X", key), "none") << key;
    EXPECT_EQ(Stored("星空图Y", 29211), "10057");
    EXPECT_EQ(std::string(app->GetProfileString("星空图X", "Current", "")), "10049");
}

// Twenty-one columns are added one after another, and the last finds all twenty slots taken. The
// first request is the dialog and the second the message.
TEST_F(StarAxesTest, TheTwentyFirstColumnIsRefused) {
    modals->Return(ModalKind::MessageBox, IDOK);
    size_t shown = 0;
    Run(Dlg::kStarMapMode, "", [&](Dlg& dialog) {
        for (int i = 0; i < 21; ++i) {
            const Texts available = ListTexts(dialog, Dlg::kAvailableList);
            // Shown columns stay in the available list with a star at the end, so the first entry
            // without one is the next column that can be added.
            int row = 0;
            while (row < static_cast<int>(available.size()) &&
                   available[static_cast<size_t>(row)].back() == '*')
                ++row;
            Select(dialog, Dlg::kAvailableList, {row});
            Press(dialog, Dlg::kAddButton);
        }
        shown = ListTexts(dialog, Dlg::kShownList).size();
    });
    EXPECT_EQ(shown, 20u);
    ASSERT_EQ(modals->Requests().size(), 2u);
    EXPECT_EQ(modals->Requests()[1].text, "已超过可设置选项的最大数目，建议您删除一些不常用的选项");
    EXPECT_EQ(modals->Requests()[1].caption, "提示");
}

// Four columns are added from the top, then the fourth is removed. Its entry has to lose the star
// in place, with the list as long as before.
TEST_F(StarAxesTest, AShownColumnIsMarkedWhereItIsOfferedAndComesBackThereOnceWhenRemoved) {
    Texts before, marked, after;
    Run(Dlg::kStarMapMode, "", [&](Dlg& dialog) {
        before = ListTexts(dialog, Dlg::kAvailableList);
        ASSERT_GE(before.size(), 4u);
        for (int row = 0; row < 4; ++row) {
            Select(dialog, Dlg::kAvailableList, {row});
            Press(dialog, Dlg::kAddButton);
        }
        marked = ListTexts(dialog, Dlg::kAvailableList);
        Select(dialog, Dlg::kShownList, {3});
        Press(dialog, Dlg::kRemoveButton);
        after = ListTexts(dialog, Dlg::kAvailableList);
        EXPECT_EQ(ListTexts(dialog, Dlg::kShownList), (Texts{before[0], before[1], before[2]}));
    });
    ASSERT_EQ(marked.size(), before.size());
    for (size_t row = 0; row < 4; ++row)
        EXPECT_EQ(marked[row], before[row] + "*");
    // Takes the marked list and changes row 3 alone, so a lost star elsewhere or an extra entry
    // would also fail the comparison.
    Texts expected = marked;
    expected[3] = before[3];
    EXPECT_EQ(after, expected) << "the marked entry turns plain; no second entry is appended";
}

} // namespace

namespace {

// A view of the frame as the link dialog sees it: a name and a unit number.
class NamedUnit : public CUOSplitViewBase {
public:
    NamedUnit(const char* name, SHORT number) : m_name(name) { SetUnitNumber(number); }
    CString GetTitle() override { return m_name; }

private:
    CString m_name;
};

class PageLinksTest : public TableSettingTest {
protected:
    // The frame receives five units, and the frame itself is made the last active one, since the
    // dialog gets its views and page definition from GetActiveChildFrame.
    void SetUp() override {
        TableSettingTest::SetUp();
        // The page definitions' file lies in a folder a fresh program folder lacks.
        CreateDirectories(GetAppPath() + "SelfDir\\", TRUE);
        frame.GetPageDefinition().name = "我的版面";
        for (NamedUnit* unit : {&self, &report, &unnamed, &chart, &trend})
            frame.GetViewList()->push_back(unit);
        SetLastActiveChildFrame(&frame);
    }
    void TearDown() override {
        // The frame is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        SetLastActiveChildFrame(nullptr);
        TableSettingTest::TearDown();
    }
    // Works as Run does, except that the parent window is given: it is the unit whose links are
    // edited. The mode needs no field group.
    INT_PTR RunLinks(CWnd* parent, const std::function<void(Dlg& dialog)>& act) {
        Dlg dialog(parent, Dlg::kPageLinkMode);
        modals->Act(platform::ModalKind::Dialog, [&](HWND window) {
            act(dialog);
            if (::IsWindow(window) && dialog.m_nModalResult == -1)
                ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        });
        return dialog.DoModal();
    }
    // Joins the stored parts again with a comma after each, giving the same form SaveLinkedPages
    // writes. Empty parts, such as one after the last comma, are left out.
    static std::string Stored(const char* key) {
        CStringArray out;
        GetPageInfoSetting().ReadPageValue(key, &out, &Frame().GetPageDefinition());
        std::string joined;
        for (INT_PTR i = 0; i < out.GetSize(); ++i)
            if (!out[i].IsEmpty())
                joined += std::string(out[i]) + ",";
        return joined;
    }
    static CPageFrameBase& Frame() { return *GetActiveChildFrame(); }

    CPageFrameBase frame;
    // The unit numbers lie apart from the list positions, so a link stored by position or label
    // instead of unit number would show up.
    NamedUnit self{"自身", 1}, report{"报价", 12}, unnamed{"", 13}, chart{"K线", 15}, trend{"分时", 16};
};

TEST_F(PageLinksTest, TheFramesNamedViewsAreNumberedAndTheLinkedOnesStoredUnderTheUnitsNumber) {
    // Links unit 16 beforehand, which must appear in the linked list at opening.
    GetPageInfoSetting().WritePageValue("1", "16,", &frame.GetPageDefinition());
    Texts available, linked;
    std::string caption;
    const INT_PTR result = RunLinks(&self, [&](Dlg& dialog) {
        caption = WindowCaption(dialog.m_hWnd);
        available = ListTexts(dialog, Dlg::kAvailableList);
        linked = ListTexts(dialog, Dlg::kShownList);
        // Rows 0 and 1 are units 12 and 15. They are appended after the linked 16, and the value
        // is written in list order, not in the order of the frame: "16,12,15,".
        Select(dialog, Dlg::kAvailableList, {0});
        Press(dialog, Dlg::kAddButton);
        Select(dialog, Dlg::kAvailableList, {1});
        Press(dialog, Dlg::kAddButton);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("请给自身设定关联页面", caption);
    EXPECT_EQ((Texts{"1、报价", "2、K线", "3、分时"}), available)
        << "the unit and the unnamed view are left out";
    EXPECT_EQ((Texts{"3、分时"}), linked);
    EXPECT_EQ("16,12,15,", Stored("1"));
}

TEST_F(PageLinksTest, KeysTypedAtOpeningMoveWithinThePagesAndNeverBringColumnsIn) {
    Texts before, after;
    const INT_PTR result = RunLinks(&self, [&](Dlg& dialog) {
        before = ListTexts(dialog, Dlg::kAvailableList);
        // The keys go to whichever control has the focus after opening. Had the hidden dictionary
        // combo kept it, they would change its selection and could fill the list with columns.
        for (UINT key : {VK_DOWN, VK_UP, VK_END}) {
            ::SendMessage(::GetFocus(), WM_KEYDOWN, key, 0);
            ::SendMessage(::GetFocus(), WM_KEYUP, key, 0);
        }
        // The hidden dictionary combo's change, however it comes, leaves the pages offered.
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(Dlg::kDictionaryCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, Dlg::kDictionaryCombo)));
        after = ListTexts(dialog, Dlg::kAvailableList);
        // Row 1 must still be the unit numbered 15, so the stored value also proves that the item
        // data survived the keys.
        Select(dialog, Dlg::kAvailableList, {1});
        Press(dialog, Dlg::kAddButton);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((Texts{"1、报价", "2、K线", "3、分时"}), before);
    EXPECT_EQ(before, after);
    EXPECT_EQ("15,", Stored("1"));
}

TEST_F(PageLinksTest, AParentThatIsNoUnitShowsEmptyListsAndItsOkDoesNothing) {
    Texts available;
    bool stillOpen = false;
    // A plain window is not a split view unit, so the dialog has no unit to link: both lists stay
    // empty and SaveLinkedPages returns false, which keeps the dialog open at OK.
    CWnd notAUnit;
    RunLinks(&notAUnit, [&](Dlg& dialog) {
        available = ListTexts(dialog, Dlg::kAvailableList);
        Press(dialog, IDOK);
        stillOpen = dialog.m_nModalResult == -1;
    });
    EXPECT_TRUE(available.empty());
    EXPECT_TRUE(stillOpen);
    // The second half uses a real unit with no links, where OK does succeed and writes the empty
    // list.
    GetPageInfoSetting().WritePageValue("1", "", &frame.GetPageDefinition());
    RunLinks(&self, [&](Dlg& dialog) { Press(dialog, IDOK); });
    EXPECT_EQ("", Stored("1")) << "no link at all is stored as an empty value";
}

} // namespace
