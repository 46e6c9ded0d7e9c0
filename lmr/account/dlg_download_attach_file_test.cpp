#include "lmr/account/dlg_download_attach_file.h"

#include "lmr/views/loop_wait_test_support.h"

#include "common/config/comm_data_manager.h"
#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using views_testing::RunLoopUntil;

using platform::testing::RunUntilIdle;

constexpr WORD kAttachmentRequest = 0x0507;

class DownloadAttachFileTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // Attachments are written where the test can see them, inside its own folders.
        const char* saved = std::getenv("TMPDIR");
        savedTmp = saved != nullptr ? saved : "";
        tmp = platform::testing::InProgramFolder("tmp");
        std::filesystem::create_directories(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
        answers.Otherwise(
            [this](const platform::ModalRequest& request, HWND) { boxes.push_back(request.text); });
    }
    void TearDown() override {
        if (savedTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", savedTmp.c_str(), 1);
        GetCommDataManager().RemoveAllChannels();
        platform::BringStatesToRest();
    }
    static HWND DownloadWindow(const char* caption) { return ::FindWindow(nullptr, caption); }
    size_t FilesInTmp() const {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(tmp), std::filesystem::directory_iterator()));
    }
    // An attachment dialog as the information browser makes it, its request naming the dialog.
    CDlgDownloadAttachFile* MakeAttachmentDialog(CDlgDownloadAttachFile** slot, const char* name) {
        auto* dialog = new CDlgDownloadAttachFile(nullptr, slot, CDlgDownloadAttachFile::kAttachmentTemplate);
        dialog->m_caption = "下载附件";
        dialog->m_nameLabel = "附件名称";
        dialog->m_itemName = name;
        std::vector<BYTE> request(420, 0);
        WriteField<WORD>(request.data(), 0, kAttachmentRequest);
        WriteField<DWORD>(request.data(), 4, dialog->RequesterId());
        dialog->SetRequest(request.data(), static_cast<int>(request.size()));
        *slot = dialog;
        return dialog;
    }
    static CString ProgressText(CDlgDownloadAttachFile* dialog) {
        CString text;
        dialog->GetDlgItem(CDlgDownloadAttachFile::kProgressBar)->GetWindowText(text);
        return text;
    }
    // A whole reply as the dialog's connection hands it over.
    static void Deliver(CDlgDownloadAttachFile* dialog, const std::string& packet) {
        DeliverWholePacket(*dialog, packet);
    }
    static std::string AttachmentReply(DWORD requester, const std::string& bytes, DWORD statedLength) {
        std::string packet(420, '\0');
        WriteField<WORD>(packet.data(), 0, CDlgDownloadAttachFile::kAttachmentReply);
        WriteField<DWORD>(packet.data(), 4, requester);
        WriteField<DWORD>(packet.data(), 416, statedLength);
        return packet + bytes;
    }

    std::string savedTmp;
    std::string tmp;
    std::vector<std::string> openedText;
    // What the desktop is handed, read while the attachment is still there.
    platform::testing::ShellOpenRecorder shell{
        [this](const std::string& target) { openedText.push_back(platform::testing::ReadTestFile(target)); }};
    std::vector<std::string> boxes;
    platform::testing::ModalAnswers answers;
};

TEST_F(DownloadAttachFileTest, APageAddressNamesItsFileAfterTheMarker) {
    const struct {
        const char* address;
        bool taken;
        const char* url;
        const char* name;
        const char* extension;
    } cases[] = {
        {"http://h/a.pdf?UOINFOUOURL&年报.pdf&2", true, "http://h/a.pdf", "年报.pdf", ".PDF"},
        {"http://h/t?UOINFOUOURL&..\\..\\x.txt&0&", true, "http://h/t", "x.txt", ".TXT"},
        {"http://h/t?UOINFOUOURL&x.xls&4", true, "http://h/t", "x.xls", ".XLS"},
        {"http://h/t?UOINFOUOURL&x.txt", false, "", "", ""},
        {"http://h/t?UOINFOUOURL&x.txt&5", false, "", "", ""},
        {"http://h/t?UOINFOUOURL&x.txt&-1", false, "", "", ""},
        {"http://h/t?UOINFOUOURL&&1", false, "", "", ""},
        {"http://h/t?UOINFOUOURL&x.txt&z", false, "", "", ""},
        {"http://h/t?x.txt&1", false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        AttachmentAddress parsed;
        EXPECT_EQ(ParseAttachmentAddress(c.address, parsed), c.taken);
        EXPECT_STREQ(parsed.url, c.url);
        EXPECT_STREQ(parsed.name, c.name);
        EXPECT_STREQ(parsed.extension, c.extension);
    }
}

TEST_F(DownloadAttachFileTest, AFileNamedInAPageAddressIsFetchedSavedAndOpened) {
    peers::HttpPeer peer;
    peer.Serve("/files/a", peers::HttpReply::Page("第一行\r\n第二行"));
    OpenPageAddressDownload((peer.Url("/files/a") + "?UOINFOUOURL&报告.txt&0").c_str());
    HWND window = DownloadWindow("下载...");
    ASSERT_NE(window, nullptr);
    CString label;
    CWnd::FromHandle(window)->GetDlgItemText(CDlgDownloadAttachFile::kFileNameLabel, label);
    EXPECT_STREQ(label, "报告.txt") << "the next-to-last item of the address";
    ASSERT_TRUE(RunLoopUntil([&] { return DownloadWindow("下载...") == nullptr; }));
    ASSERT_EQ(shell.Opened().size(), 1u);
    EXPECT_EQ(shell.Opened()[0].substr(shell.Opened()[0].size() - 4), ".TXT");
    EXPECT_EQ(openedText[0], "第一行\r\n第二行");
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].method, "POST");
}

TEST_F(DownloadAttachFileTest, ARedirectedOrRefusedFetchClosesAndOpensNothing) {
    peers::HttpPeer peer;
    peer.Serve("/moved", peers::HttpReply::Redirect(302, "/elsewhere"));
    peer.Serve("/denied", peers::HttpReply::Status(401, "Unauthorized"));
    for (const char* path : {"/moved", "/denied"}) {
        SCOPED_TRACE(path);
        OpenPageAddressDownload((peer.Url(path) + "?UOINFOUOURL&a.htm&1").c_str());
        ASSERT_TRUE(RunLoopUntil([&] { return DownloadWindow("下载...") == nullptr; }));
    }
    EXPECT_TRUE(shell.Opened().empty());
    EXPECT_EQ(FilesInTmp(), 0u) << "no part of a file stays behind";
    EXPECT_EQ(peer.Requests().size(), 2u) << "the redirection is not followed";
}

TEST_F(DownloadAttachFileTest, AnUncheckedAttachmentWaitsForOpenAndARepliedOtherRequesterChangesNothing) {
    CDlgDownloadAttachFile* slot = nullptr;
    CDlgDownloadAttachFile* dialog = MakeAttachmentDialog(&slot, "附件.txt");
    dialog->m_directHttp = 1;
    ASSERT_TRUE(dialog->CreateAndShow());
    dialog->CheckDlgButton(CDlgDownloadAttachFile::kAutoOpenCheck, BST_UNCHECKED);
    Deliver(dialog, AttachmentReply(dialog->RequesterId() + 1, "x", 1));
    EXPECT_FALSE(dialog->GetDlgItem(CDlgDownloadAttachFile::kOpenButton)->IsWindowEnabled());
    // The stated length runs past the bytes that came: only those are kept.
    Deliver(dialog, AttachmentReply(dialog->RequesterId(), "内容", 4000));
    ASSERT_EQ(slot, dialog) << "the dialog stays for the open button";
    EXPECT_TRUE(shell.Opened().empty());
    EXPECT_TRUE(dialog->GetDlgItem(CDlgDownloadAttachFile::kOpenButton)->IsWindowEnabled());
    dialog->SendMessage(WM_COMMAND, CDlgDownloadAttachFile::kOpenButton, 0);
    EXPECT_EQ(slot, nullptr);
    RunUntilIdle();
    ASSERT_EQ(shell.Opened().size(), 1u);
    EXPECT_EQ(openedText[0], "内容");
}

} // namespace
