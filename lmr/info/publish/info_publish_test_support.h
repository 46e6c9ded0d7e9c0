#pragma once
// The publishing dialogs' surroundings in a test: a logged-in publishing user, a page frame that
// keeps what the dialogs send, channel 1 of the connection manager, and the server's answers as
// "ZOV Comm Data".
#include "lmr/chart/framework/login_account.h"
#include "lmr/info/publish/info_item_record.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/api_communication.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace publish_testing {

// The two categories the server names.
inline constexpr char kCategoryReply[] = "Action=getservicedetail\r\nerrorno=1\r\n\r\n12|要闻\x02"
                                         "13|公告";

struct SentPacket {
    std::vector<BYTE> bytes;
    DWORD flags;
    int channel;
    WORD Type() const { return ReadField<WORD>(bytes.data(), 0); }
};

class RecordingFrame : public CPageFrameBase {
public:
    void SendPacket(const BYTE* packet, int length, DWORD flags, int channel) override {
        sent.push_back({std::vector<BYTE>(packet, packet + length), flags, channel});
    }
    std::vector<SentPacket> sent;
};

class PublishTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        LoginAccountRecord& user = GetLoginAccount();
        user.role = 0x30000000;
        user.accountId = 8001;
        user.departmentNo = 10000;
        user.userName = "演示用户";
        user.starLevels = TRUE;
        user.referenceDepartment = 10000;
        SetLastActiveChildFrame(&frame);
        answers.Otherwise([this](const platform::ModalRequest& request, HWND) {
            if (request.kind == platform::ModalKind::MessageBox)
                boxes.push_back(request.text);
        });
        ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        // Channel 1 exists as a worker's, which binds no communication library: what goes out is
        // what the frame keeps.
        SetInProcessCommLibrary(&noLibrary);
        GetCommDataManager().AddChannels(host.m_hWnd, 0, 1, 0, 0, 0, 0, 0, TRUE, nullptr, 0);
    }
    void TearDown() override {
        GetCommDataManager().RemoveAllChannels();
        GetCommDataManager().AddChannels(host.m_hWnd, 0, 0, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
        SetInProcessCommLibrary(nullptr);
        host.DestroyWindow();
        platform::testing::RunUntilIdle();
        SetLastActiveChildFrame(nullptr);
        ClearLoginAccount();
        platform::BringStatesToRest();
    }

    // The packets of a type sent so far.
    std::vector<SentPacket> Sent(WORD type) const {
        std::vector<SentPacket> of;
        for (const SentPacket& packet : frame.sent)
            if (packet.Type() == type)
                of.push_back(packet);
        return of;
    }
    // The action texts the requester asked the account service for, in order.
    std::vector<std::string> AskedLists(DWORD requester) const {
        std::vector<std::string> texts;
        for (const SentPacket& packet : Sent(0x0C0A))
            if (packet.bytes.size() >= 30 && ReadField<DWORD>(packet.bytes.data(), 4) == requester)
                texts.emplace_back(packet.bytes.begin() + 30, packet.bytes.end());
        return texts;
    }
    static LRESULT Deliver(CWnd& window, const std::vector<BYTE>& packet) {
        return DeliverWholePacket(window, packet);
    }
    // An answer to an information request: the head repeated, the data's length at 416, the data.
    static std::vector<BYTE> InfoAnswer(WORD type, BYTE serial, DWORD requester, const std::string& data) {
        std::vector<BYTE> packet(420);
        WriteField<WORD>(packet.data(), 0, type);
        packet[2] = serial;
        WriteField<DWORD>(packet.data(), 4, requester);
        WriteField<DWORD>(packet.data(), 416, static_cast<DWORD>(data.size()));
        packet.insert(packet.end(), data.begin(), data.end());
        return packet;
    }
    static std::vector<BYTE> TextReply(DWORD requester, const std::string& text) {
        std::vector<BYTE> packet(20);
        WriteField<WORD>(packet.data(), 0, 0x0C0A);
        WriteField<DWORD>(packet.data(), 4, requester);
        WriteField<DWORD>(packet.data(), 16, static_cast<DWORD>(text.size()));
        packet.insert(packet.end(), text.begin(), text.end());
        return packet;
    }
    // A listed item's head: valid, its key, status, department and author.
    static std::string ItemHead(DWORD key, DWORD status, DWORD department, DWORD author, const char* title,
                                DWORD date = 20261220, DWORD stamps = 0) {
        InfoItemRecord item;
        item.bytes[0] = 0x7F;
        WriteField<DWORD>(item.bytes, 3, date);
        WriteField<DWORD>(item.bytes, 7, 100000);
        strcpy(reinterpret_cast<char*>(item.bytes + 11), title);
        strcpy(reinterpret_cast<char*>(item.bytes + 75), "2026\\12\\content");
        item.SetWord(info_item::kKey, key);
        item.SetWord(info_item::kStatus, status);
        item.SetWord(info_item::kDepartment, department);
        item.SetWord(info_item::kEnteredBy, author);
        for (DWORD i = 0; i < stamps; ++i)
            item.SetWord(info_item::kFirstStamp + static_cast<int>(i), 5000 + i);
        return std::string(reinterpret_cast<const char*>(item.bytes), 256);
    }
    static std::string Text(const CString& text) {
        return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
    }

    platform::testing::FakeClock clock{2026, 12, 20, 10, 0, 0};
    CommLibraryExports noLibrary{};
    RecordingFrame frame;
    CWnd host;
    platform::testing::ModalAnswers answers;
    std::vector<std::string> boxes;
};

// The publishing test over one dialog of the kind, which the test opens and which is closed after it.
template <typename Dialog> class PublishDialogTest : public PublishTest {
protected:
    void TearDown() override {
        if (dialog != nullptr && ::IsWindow(dialog->GetSafeHwnd()))
            dialog->DestroyWindow();
        platform::testing::RunUntilIdle();
        PublishTest::TearDown();
    }

    Dialog* dialog = nullptr;
};

// An item of a window's menu bar found by its captions (a top-level item when item is null): its
// command and its state flags (MF_GRAYED, MF_CHECKED), or id 0 when there is none.
struct MenuBarEntry {
    UINT id = 0;
    UINT state = 0;
};
inline MenuBarEntry FindMenuBarEntry(CWnd* window, const char* menu, const char* item = nullptr) {
    HMENU bar = ::GetMenu(window->m_hWnd);
    for (int i = 0; bar != nullptr && i < ::GetMenuItemCount(bar); ++i) {
        char text[64] = {};
        ::GetMenuString(bar, i, text, sizeof(text), MF_BYPOSITION);
        if (std::strcmp(text, menu) != 0)
            continue;
        if (item == nullptr)
            return {::GetMenuItemID(bar, i), ::GetMenuState(bar, i, MF_BYPOSITION)};
        HMENU popup = ::GetSubMenu(bar, i);
        for (int j = 0; popup != nullptr && j < ::GetMenuItemCount(popup); ++j) {
            ::GetMenuString(popup, j, text, sizeof(text), MF_BYPOSITION);
            if (std::strcmp(text, item) == 0)
                return {::GetMenuItemID(popup, j), ::GetMenuState(popup, j, MF_BYPOSITION)};
        }
    }
    return {};
}
// Chooses an enabled item of the menu bar as the bar does: its command goes to the window.
inline bool ChooseMenuBarEntry(CWnd* window, const char* menu, const char* item = nullptr) {
    const MenuBarEntry entry = FindMenuBarEntry(window, menu, item);
    if (entry.id == 0 || (entry.state & MF_GRAYED) != 0)
        return false;
    window->SendMessage(WM_COMMAND, MAKEWPARAM(entry.id, 0), 0);
    return true;
}
// Leaves the dialog as the user does, by its menu bar's "退出": its window is gone afterwards.
template <class Dialog> void QuitFromMenuBar(Dialog*& dialog) {
    const HWND window = dialog->m_hWnd;
    ASSERT_TRUE(ChooseMenuBarEntry(dialog, "退出"));
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(::IsWindow(window));
    dialog = nullptr;
}

} // namespace publish_testing
