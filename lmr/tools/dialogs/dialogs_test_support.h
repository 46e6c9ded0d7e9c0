#pragma once
// What the tool dialogs' tests share: a received packet handed to a dialog as the page frame's data
// notification hands it; the rows of a list setting dialog read, marked and its buttons pressed.
#include "lmr/tools/dialogs/list_setting_dialog.h"

#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dialogs_testing {

inline LRESULT DeliverPacket(HWND window, const std::vector<BYTE>& packet,
                             DWORD kind = kCommDataWholePacket) {
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwType = kCommNotifyData;
    record.dwDataKind = kind;
    record.dwDataLength = static_cast<DWORD>(packet.size());
    record.pData = packet.data();
    return ::SendMessage(window, messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
}

// A list setting dialog shown by the test: the first column of its rows, a row marked as a click
// marks it, a button clicked.
class ListSettingDialogTest : public ::testing::Test {
protected:
    // The rows as the steps saw them, one list per look.
    using RowsSeen = std::vector<std::vector<std::string>>;
    // What a user does in the dialog, one step after another.
    using Steps = std::vector<std::function<void(HWND)>>;

    void TearDown() override { platform::testing::DestroyTestWindows(); }
    // Shows the dialog, takes the steps in turn inside it and leaves it as "关闭" does: the rows as
    // first shown and after each step.
    template <class Dialog> static RowsSeen RowsAfterSteps(Dialog& dialog, const Steps& steps) {
        RowsSeen seen;
        platform::testing::ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND window) {
                seen.push_back(Rows(window));
                for (const auto& step : steps) {
                    step(window);
                    seen.push_back(Rows(window));
                }
            },
            IDCANCEL, Dialog::kTemplateId);
        dialog.DoModal();
        return seen;
    }
    static std::vector<std::string> Rows(HWND window) {
        std::vector<std::string> rows;
        const HWND list = ::GetDlgItem(window, CListSettingDialog::kList);
        const int count = static_cast<int>(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            LVITEM item{};
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            rows.emplace_back(text);
        }
        return rows;
    }
    static void Mark(HWND window, int row) {
        LVITEM item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessage(::GetDlgItem(window, CListSettingDialog::kList), LVM_SETITEMSTATE,
                      static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    static void Press(HWND window, UINT id) {
        platform::testing::Click(::GetDlgItem(window, static_cast<int>(id)), {3, 3});
        platform::testing::RunUntilIdle();
    }
};

} // namespace dialogs_testing
