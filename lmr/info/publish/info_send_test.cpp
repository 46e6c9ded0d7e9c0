/*
 * Drives the compose dialog through window messages and direct calls, with a simulated server on
 * the other side. Tests open the dialog, deliver hand-built replies addressed to its requester id,
 * and then inspect the packets it sent, the message boxes it raised and the texts of its controls.
 * Replies to item requests must also carry the current ask serial, so it is read after the request
 * has gone out. Packet checks read fields at fixed byte offsets.
 */
#include "lmr/info/publish/info_send.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/info/publish/info_publish_openers.h"
#include "lmr/info/publish/info_publish_test_support.h"
#include "lmr/tables/start_values.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"

#include <string>
#include <utility>

namespace {

using publish_testing::SentPacket;

// The opened dialog is kept in the base fixture's member, so helpers, tests and the base work on
// the same pointer. It is null when the dialog refused to open.
class InfoSendTest : public publish_testing::PublishDialogTest<CInfoSend> {
protected:
    CInfoSend* Open() {
        dialog = OpenInfoCompose(&host);
        return dialog;
    }
    // The category reply is needed by tests that refresh or submit: the refresh batch is built
    // from the category box, and a submitted title starts with the chosen category.
    CInfoSend* OpenWithCategories() {
        Open();
        Deliver(*dialog, TextReply(dialog->RequesterId(), std::string(publish_testing::kCategoryReply)));
        return dialog;
    }
    CString Item(UINT id) const {
        CString text;
        dialog->GetDlgItemText(id, text);
        return text;
    }
    // Writes a file of exactly the given number of bytes and returns its path, so a test can hit
    // the size limits to the byte.
    std::string File(const char* name, size_t size) {
        return platform::testing::WriteTestFile(name, std::string(size, 'x'));
    }
    CString SettingsFile(const char* name) const { return GetUserPath(4, 0) + name; }
};

TEST_F(InfoSendTest, OnlyAUserWithAPublishingRightGetsTheDialog) {
    // This role lacks a publishing right, so opening yields no dialog at all instead of one with
    // disabled controls.
    GetLoginAccount().role = 0x00800000;
    EXPECT_EQ(Open(), nullptr);
    // The copy of the account's right taken at start is 0; the dialog takes it again when it opens.
    TakeInfoRightCopy(0);
    GetLoginAccount().role = 0x80000000;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(static_cast<DWORD>(InfoRightCopy()), 0x80000000u);
    EXPECT_TRUE(dialog->GetDlgItem(CInfoSend::kStarBox)->IsWindowEnabled());
    // The copy lives outside the dialog, so it is set back to 0 here and does not carry over into
    // later tests.
    TakeInfoRightCopy(0);
    CString caption;
    dialog->GetWindowText(caption);
    // The account between the first brackets is empty in this setup; only the display name is
    // filled.
    EXPECT_EQ(Text(caption), "资讯录入    账号:[]名称[演示用户]");
    EXPECT_TRUE(dialog->IsDlgButtonChecked(CInfoSend::kAutoRefresh));
    EXPECT_TRUE(dialog->IsDlgButtonChecked(CInfoSend::kAutoLoad));
}

TEST_F(InfoSendTest, ClosingTheDialogLeavesTheProgramRunning) {
    Open();
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kClose, BN_CLICKED), 0);
    platform::testing::RunUntilIdle();
    // The dialog is one window among others, so closing it must not post a quit message that would
    // end the message loop.
    EXPECT_FALSE(platform::testing::TakeQuitMessage());
    // The dialog has been closed, so the pointer is dropped before anything can use it again.
    dialog = nullptr;
}

TEST_F(InfoSendTest, TheDialogAsksForDepartmentsAndCategoriesAndTheirDetailsFillTheBoxesAndTheServiceTree) {
    Open();
    // Both requests go out on opening, departments first, before any reply has arrived.
    EXPECT_EQ(AskedLists(dialog->RequesterId()),
              (std::vector<std::string>{"Action=getdepartment\r\n", "Action=getservicedetail\r\n"}));
    Deliver(*dialog, TextReply(dialog->RequesterId(), std::string(publish_testing::kCategoryReply)));
    CComboBox* box = static_cast<CComboBox*>(dialog->GetDlgItem(CInfoSend::kCategoryBox));
    ASSERT_EQ(box->GetCount(), 2);
    EXPECT_EQ(Text(Item(CInfoSend::kCategoryBox)), "要闻");
    // The same reply that fills the box is also written to the settings folder, with the category
    // number as the key.
    EXPECT_EQ(Text(ReadIniText("资讯类别", "12", "", SettingsFile("ServiceTree.ini"))), "12\\12;12\\%s");
    // A reply addressed to another window changes nothing.
    Deliver(*dialog,
            TextReply(dialog->RequesterId() + 1, "Action=getservicedetail\r\nerrorno=1\r\n\r\n14|其他"));
    EXPECT_EQ(box->GetCount(), 2);
}

TEST_F(InfoSendTest, SavedTitlesLoadInOrderAndATypedTitleMovesToTheFront) {
    // Titles are stored in quotes with ;,?. before, between and after them. The stored order is
    // the order of use, newest first.
    WriteIniString("SendInfoSaveTitle", "SaveTitle", ";,?.\"B\";,?.\"A\";,?.", SettingsFile("Quillmere.ini"));
    Open();
    ASSERT_EQ(dialog->SavedTitles().GetSize(), 2);
    EXPECT_EQ(Text(dialog->SavedTitles()[0]), "\"B\"");
    // A typed title is kept without its surrounding blanks; one of blanks only is not kept.
    for (const char* typed : {"A", " C  ", "   ", "A"}) {
        // Starting from B, A: typing A gives A, B; " C  " gives C, A, B; the blanks change
        // nothing; typing A again gives A, C, B. A known title moves and is not doubled.
        dialog->SetDlgItemText(CInfoSend::kTitleBox, typed);
        dialog->SaveTitleHistory();
    }
    EXPECT_EQ(Text(ReadIniText("SendInfoSaveTitle", "SaveTitle", "", SettingsFile("Quillmere.ini"))),
              ";,?.\"A\";,?.\"C\";,?.\"B\";,?.");
    // With 21 new titles and a limit of 20, t20 is first and t1 last; t0 and the three older
    // titles have dropped off the end.
    for (int i = 0; i < 21; ++i) {
        dialog->SetDlgItemText(CInfoSend::kTitleBox, CString("t") + std::to_string(i).c_str());
        dialog->SaveTitleHistory();
    }
    EXPECT_EQ(dialog->SavedTitles().GetSize(), 20);
    EXPECT_EQ(Text(dialog->SavedTitles()[0]), "\"t20\"");
    EXPECT_EQ(Text(dialog->SavedTitles()[19]), "\"t1\"");
}

TEST_F(InfoSendTest, AttachmentsAreLimitedInNumberAndSpaceAndDuplicatesAndProgramsAreDropped) {
    Open();
    dialog->AddAttachmentFile(File("a.txt", 0x100000).c_str());
    // The name differs from the first file only in case, which counts as a duplicate. This file,
    // the program and the empty file are all dropped without a message.
    dialog->AddAttachmentFile(File("A.TXT", 10).c_str());
    dialog->AddAttachmentFile(File("run.exe", 10).c_str());
    dialog->AddAttachmentFile(File("empty.doc", 0).c_str());
    EXPECT_EQ(dialog->Attachments().size(), 1u);
    // The streamed front() is evaluated only when the expectation fails, that is, when there is a
    // box to show.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    dialog->AddAttachmentFile(File("b.pdf", 0x200000).c_str());
    // So far 0x100000 + 0x200000 bytes are used, which leaves 0x100000 of the 0x400000. This file
    // is one byte larger than that and is refused.
    dialog->AddAttachmentFile(File("c.pdf", 0x100001).c_str());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "上传附件（c.pdf）1048577字节大于剩余附件空间1048576字节！");
    // The refused file left no trace: under the same name, one byte below the remaining space, it
    // is accepted. The next file's single byte then fills the space exactly.
    dialog->AddAttachmentFile(File("c.pdf", 0xFFFFF).c_str());
    dialog->AddAttachmentFile(File("d.pdf", 1).c_str());
    EXPECT_EQ(dialog->UsedAttachmentBytes(), 0x400000u) << "exactly the whole space is allowed";
    EXPECT_EQ(boxes.size(), 1u);
    CString row = dialog->AttachmentList().GetItemText(0, 0);
    EXPECT_EQ(Text(row), "a.txt    [1024.000 KB]");
    // Both limits are reached now, four files and no space left. The message about the number
    // shows that the count is tested before the space.
    dialog->AddAttachmentFile(File("e.pdf", 1).c_str());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "不能超过4个附件！！");
}

TEST_F(InfoSendTest, ASubmitGoesOutAsOnePacketWithTheCategoryTitleAttachmentsAndAnEmptyReviewerNote) {
    OpenWithCategories();
    platform::testing::WriteTestFile("one.txt", "111");
    platform::testing::WriteTestFile("two.doc", "22");
    dialog->AddAttachmentFile(platform::testing::InProgramFolder("one.txt").c_str());
    dialog->AddAttachmentFile(platform::testing::InProgramFolder("two.doc").c_str());
    // The title is still empty at this point, so the click ends silently even though attachments
    // are present.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kSubmit, BN_CLICKED), 0);
    EXPECT_TRUE(Sent(0x0C06).empty()) << "an empty title sends nothing";
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    dialog->SetDlgItemText(CInfoSend::kTitleBox, "T");
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kSubmit, BN_CLICKED), 0);
    const std::vector<SentPacket> submits = Sent(0x0C06);
    ASSERT_EQ(submits.size(), 1u);
    const std::vector<BYTE>& packet = submits[0].bytes;
    EXPECT_EQ(submits[0].flags, 0u);
    EXPECT_EQ(submits[0].channel, 1);
    // The packet is a 20-byte header, whose field at offset 4 holds the body length, followed by
    // the body padded to a multiple of 8. A body of 265 bytes, for instance, takes 272.
    const DWORD bodyLength = ReadField<DWORD>(packet.data(), 4);
    EXPECT_EQ(packet.size(), 20 + (bodyLength + 7) / 8 * 8);
    const BYTE* body = packet.data() + 20;
    // The title carries the category in brackets, the prefix that is cut off again when an item is
    // selected.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body + 4 + 11)), "[要闻] T");
    // The author's number, 8001 for the user of these tests.
    EXPECT_EQ(ReadField<DWORD>(body, 4 + 199 + 9 * 4), 8001u);
    // The two attachment lengths follow each other: 3 bytes for one.txt and 2 for two.doc.
    EXPECT_EQ(ReadField<DWORD>(body, 264), 3u);
    EXPECT_EQ(ReadField<DWORD>(body, 268), 2u);
    // This length covers the article text, two more bytes and the two 82-byte attachment slots,
    // but not the attachments' own data.
    const DWORD content = ReadField<DWORD>(body, 260);
    const std::string text(reinterpret_cast<const char*>(body + 284), content - 2 - 2 * 82);
    // The check stops the test early for a shorter text; size() - 70 is unsigned and would wrap
    // round to a huge offset.
    ASSERT_GE(text.size(), 70u);
    EXPECT_EQ(text.substr(text.size() - 70, 10), std::string("MIRTU\x01\x02UO\xFF", 10));
    // The slots are the last 164 bytes of the content. Each one ends in a line break at offsets 80
    // and 81.
    const BYTE* slots = body + 284 + content - 2 * 82;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slots + 80), 2), "\r\n");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slots + 82 + 80), 2), "\r\n");
    // The attachments' bytes follow the last slot with nothing between them, so only the lengths
    // checked above tell where one ends.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slots + 164), 5), "11122");

    // The server's answer clears the form, whoever submitted.
    Deliver(*dialog, InfoAnswer(0x0C06, 77, 1, ""));
    // The answer carried serial 77 and requester 1, neither taken from this dialog, and the form
    // is cleared all the same.
    EXPECT_TRUE(dialog->Attachments().empty());
    EXPECT_EQ(Text(Item(CInfoSend::kTitleBox)), "");
}

TEST_F(InfoSendTest, SubmittingNeedsTheFullOrTheSubmitRight) {
    // This role is enough to open the dialog but not to submit.
    GetLoginAccount().role = 0x20000000;
    OpenWithCategories();
    // A title is set so that the refusal comes from the missing right and not from the empty
    // title.
    dialog->SetDlgItemText(CInfoSend::kTitleBox, "T");
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kSubmit, BN_CLICKED), 0);
    EXPECT_TRUE(Sent(0x0C06).empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "抱歉！！你没有权限发布信息！！请与管理员联系！！");
}

TEST_F(InfoSendTest, TheRefreshSendsOneBatchAndListsOnlyTheUsersOwnItemsWithTheReturnedCount) {
    OpenWithCategories();
    // Advancing the clock by the refresh interval makes the timer due, and the message loop then
    // has to run for the refresh to happen. No button is pressed.
    clock.Advance(30000);
    platform::testing::RunUntilIdle();
    const std::vector<SentPacket> batches = Sent(0x8FFE);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(ReadField<WORD>(batches[0].bytes.data(), 16), 2) << "one request per category";
    EXPECT_EQ(batches[0].flags, 1u);
    // Read only after the batch has gone out, since sending it takes a new serial.
    const BYTE serial = CurrentAskSerial();
    // After 16 leading bytes come four items: one returned, one both returned and voided, one by
    // another author and one from another department. Only the first two belong in the list.
    const std::string data = std::string(16, '\0') + ItemHead(1, 8, 10000, 8001, "[要闻] 退回") +
                             ItemHead(2, 12, 10000, 8001, "[要闻] 作废") +
                             ItemHead(3, 0, 10000, 9999, "[要闻] 别人") +
                             ItemHead(4, 0, 20000, 8001, "[要闻] 别处");
    Deliver(*dialog, InfoAnswer(0x0502, static_cast<BYTE>(serial + 1), dialog->RequesterId(), data));
    EXPECT_EQ(dialog->Items().GetCount(), 0) << "a stale serial";
    Deliver(*dialog, InfoAnswer(0x0502, serial, dialog->RequesterId(), data));
    ASSERT_EQ(dialog->Items().GetCount(), 2);
    EXPECT_EQ(Text(Item(CInfoSend::kReturnedLabel)), "存在退回资讯  [个数:1]");
    // Looked up by key, so the test does not depend on how the two items are sorted.
    const tagZiXunInfoIndexNode* voided =
        dialog->Items().GetAt(0)->key == 2 ? dialog->Items().GetAt(0) : dialog->Items().GetAt(1);
    // Status 12 has the returned bit as well, but the voided colour takes precedence.
    EXPECT_EQ(CInfoSend::RowTextColour(voided), 0x00C8C8u);
}

// Counts the label's smoothed text pixels close to red and close to its blue.
std::pair<int, int> RedAndBluePixels(HWND label) {
    ::RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // RDW_UPDATENOW makes the label paint before RedrawWindow returns, so the pixels read below
    // show its current text.
    CRect client;
    ::GetClientRect(label, &client);
    int red = 0;
    int blue = 0;
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y) {
            const COLORREF c = platform::WindowPixel(label, POINT{x, y});
            // The limits leave room for edges blended with the background. The full returned
            // colour (255, 0, 0) counts as red, and the colour used without returned items (63,
            // 127, 255) counts as blue.
            red += GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
            blue += GetBValue(c) > 200 && GetRValue(c) < 120 && GetGValue(c) < 170;
        }
    return {red, blue};
}

TEST_F(InfoSendTest, TheReturnedCountShowsInBlueWithoutReturnedItemsAndInRedWithThem) {
    OpenWithCategories();
    const HWND label = dialog->GetDlgItem(CInfoSend::kReturnedLabel)->GetSafeHwnd();
    const struct {
        WORD status;
        const char* text;
        bool red;
    } cases[] = {{0, "没有退回资讯.", false}, {8, "存在退回资讯  [个数:1]", true}};
    for (const auto& c : cases) {
        // Each case refreshes first, which empties the list and takes a new serial. Without it the
        // second answer would be added to the item of the first.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kRefresh, BN_CLICKED), 0);
        const std::string data = std::string(16, '\0') + ItemHead(1, c.status, 10000, 8001, "[要闻] 一");
        Deliver(*dialog, InfoAnswer(0x0502, CurrentAskSerial(), dialog->RequesterId(), data));
        EXPECT_EQ(Text(Item(CInfoSend::kReturnedLabel)), c.text);
        const auto [red, blue] = RedAndBluePixels(label);
        // Each colour has to be present in one case and absent in the other; up to 5 stray pixels
        // are tolerated.
        EXPECT_EQ(c.red, red > 5) << c.text << " red " << red;
        EXPECT_EQ(!c.red, blue > 5) << c.text << " blue " << blue;
    }
}

TEST_F(InfoSendTest, ColumnClicksSortAscendingThenDescending) {
    OpenWithCategories();
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kRefresh, BN_CLICKED), 0);
    const std::string data = std::string(16, '\0') + ItemHead(1, 1, 10000, 8001, "[要闻] a") +
                             ItemHead(2, 0, 10000, 8001, "[要闻] b");
    Deliver(*dialog, InfoAnswer(0x0502, CurrentAskSerial(), dialog->RequesterId(), data));
    // The first click on column 1 sorts ascending and puts the unreviewed item 2 first, the second
    // click reverses that, and changing to column 0 starts ascending again, with "a" before "b".
    const struct {
        int column;
        DWORD firstKey;
    } clicks[] = {{1, 2}, {1, 1}, {0, 1}};
    for (const auto& click : clicks) {
        dialog->OnColumnClick(click.column);
        EXPECT_EQ(dialog->Items().GetAt(0)->key, click.firstKey) << click.column;
    }
}

TEST_F(InfoSendTest, VoidingSendsAStateChangeOnlyForAnItemNotYetReviewed) {
    OpenWithCategories();
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kRefresh, BN_CLICKED), 0);
    // The later date given to the first item puts it in row 0 of the descending list, so row 0
    // holds the item that may not be changed and row 1 the one that may.
    const std::string data = std::string(16, '\0') + ItemHead(1, 1, 10000, 8001, "[要闻] a", 20261221) +
                             ItemHead(2, 0, 10000, 8001, "[要闻] b", 20261220);
    Deliver(*dialog, InfoAnswer(0x0502, CurrentAskSerial(), dialog->RequesterId(), data));
    dialog->ItemList().SetSelectionMark(0);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kVoid, BN_CLICKED), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "不能修改该资讯!!");
    EXPECT_TRUE(Sent(0x0C08).empty());
    dialog->ItemList().SetSelectionMark(1);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kVoid, BN_CLICKED), 0);
    const std::vector<SentPacket> changes = Sent(0x0C08);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(ReadField<DWORD>(changes[0].bytes.data(), 4), 264u);
    // The item was the second entry of the answer, so its position is 1, counted from 0.
    EXPECT_EQ(ReadField<int32_t>(changes[0].bytes.data(), 20 + 4), 1) << "the entry's place in its answer";
    // The record starts 8 bytes into the body and its status word 203 bytes into the record. The
    // value is 4, the voided bit set on a status that was 0.
    EXPECT_EQ(ReadField<DWORD>(changes[0].bytes.data(), 20 + 8 + 203), 4u);
    // No answer has been delivered since the click; the row shows the new state at once.
    EXPECT_EQ(Text(dialog->ItemList().GetItemText(1, 3)), "已作废");
}

TEST_F(InfoSendTest, SelectingAnItemLoadsItsContentAndDownloadsItsAttachmentsOneByOne) {
    OpenWithCategories();
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kRefresh, BN_CLICKED), 0);
    const std::string data = std::string(16, '\0') + ItemHead(1, 8, 10000, 8001, "[要闻] 退回", 20261220, 2);
    Deliver(*dialog, InfoAnswer(0x0502, CurrentAskSerial(), dialog->RequesterId(), data));
    const LPARAM node = reinterpret_cast<LPARAM>(dialog->Items().GetAt(0));
    // Code 21 is not the one for an activated attachment, so the value is taken as a pointer to a
    // node of the list.
    dialog->SendMessage(kZovListNotify, 21, node);
    ASSERT_EQ(Sent(0x0503).size(), 1u);
    // The title comes from the list entry, so it appears without its category before any content
    // has arrived.
    EXPECT_EQ(Text(Item(CInfoSend::kTitleBox)), "退回");
    // Two 82-byte slots, each with the file name at its start and a line break in its last two
    // bytes, at 80 and 162.
    std::string slots(2 * 82, '\0');
    const std::string reason = "资讯退回信息.txt";
    memcpy(&slots[0], "a.doc", 5);
    memcpy(&slots[82], reason.data(), reason.size());
    for (size_t at : {80u, 162u}) {
        slots[at] = '\r';
        slots[at + 1] = '\n';
    }
    Deliver(*dialog, InfoAnswer(0x0503, CurrentAskSerial(), dialog->RequesterId(), "<P>x</P>\r\n" + slots));
    ASSERT_EQ(dialog->Attachments().size(), 2u);
    // Only one request is out although two attachments are listed; each answer triggers the next
    // request.
    EXPECT_EQ(Sent(0x0507).size(), 1u) << "the first attachment at once";
    Deliver(*dialog, InfoAnswer(0x0507, CurrentAskSerial(), dialog->RequesterId(), "DOC"));
    EXPECT_EQ(Sent(0x0507).size(), 2u) << "the next one after the answer";
    Deliver(*dialog, InfoAnswer(0x0507, CurrentAskSerial(), dialog->RequesterId(), "信息被退回：\r\n太短"));
    // The second answer was the last one, so no third request follows and the download run ends.
    EXPECT_EQ(Sent(0x0507).size(), 2u);
    EXPECT_FALSE(dialog->IsDownloading());
    // The second attachment is one that IsReturnText accepts, so its text is shown in the dialog
    // as well as stored.
    EXPECT_EQ(Text(Item(CInfoSend::kReturnText)), "信息被退回：\r\n太短");
    EXPECT_TRUE(dialog->Attachments()[0]->IsDownloaded());
}

TEST_F(InfoSendTest, TheMenuBarsItemsReachTheirButtonsAndExitCloses) {
    using publish_testing::ChooseMenuBarEntry;
    using publish_testing::FindMenuBarEntry;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(FindMenuBarEntry(dialog, "递交审核").id, static_cast<UINT>(CInfoSend::kSubmitCommand));
    EXPECT_NE(FindMenuBarEntry(dialog, "附件控制", "另存附件").state & MF_GRAYED, 0u);
    // The add item takes the file the user picks, as the add button does.
    answers.Choose(platform::ModalKind::OpenFile, {File("c.txt", 10)});
    // The picked file is queued beforehand, because choosing the entry opens the file dialog
    // within this call.
    ASSERT_TRUE(ChooseMenuBarEntry(dialog, "附件控制", "添加附件"));
    EXPECT_EQ(dialog->Attachments().size(), 1u);
    // The count is static and may already be above 0, so only the change is checked.
    const int toggles = CInfoSend::ToolBarToggleCount();
    ASSERT_TRUE(ChooseMenuBarEntry(dialog, "隐藏/显示工具条"));
    EXPECT_EQ(CInfoSend::ToolBarToggleCount(), toggles + 1);
    // Without the right to maintain, the maintenance item says so as its button does.
    GetLoginAccount().role = 0x00800000;
    ASSERT_TRUE(ChooseMenuBarEntry(dialog, "资讯维护"));
    EXPECT_EQ(boxes, std::vector<std::string>{"你没有权限维护信息！！\r\n请与管理员联系！！"});
    publish_testing::QuitFromMenuBar(dialog);
}

// Expecting exactly 1 after one toggle requires the shared count to be 0 when this test starts.
// The bar is hidden after an odd number of toggles and visible again after an even one.
TEST_F(InfoSendTest, TheToolBarToggleCountIsSharedAndTheFirstToggleHidesIt) {
    Open();
    dialog->SendMessage(WM_COMMAND, CInfoSend::kToggleToolBarCommand, 0);
    EXPECT_EQ(CInfoSend::ToolBarToggleCount(), 1);
    EXPECT_FALSE(dialog->ToolBar().IsWindowVisible());
    dialog->SendMessage(WM_COMMAND, CInfoSend::kToggleToolBarCommand, 0);
    EXPECT_TRUE(dialog->ToolBar().IsWindowVisible());
}

} // namespace
