/*
 * Drives the maintenance dialog from both sides: button and menu commands go in as window
 * messages, server answers are delivered as packets, and the checks read the packets sent, the
 * boxes shown and the controls. A test sets the account's role before Open, since the dialog takes
 * its rights while opening. List then fills the rows, and the selection decides which of them a
 * command works on. Answers to modal questions are queued before the command that raises them.
 * Packet fields are read at fixed offsets, behind a 20-byte envelope.
 */
#include "lmr/info/publish/info_modify.h"

#include "lmr/info/editor/hyper_tool_bar.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/info/publish/dlg_input_info.h"
#include "lmr/info/publish/info_publish_openers.h"
#include "lmr/info/publish/info_publish_test_support.h"
#include "lmr/tables/start_values.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/edit.h"
#include "platform/testing/test_environment.h"

#include <algorithm>
#include <string>

namespace {

using platform::ModalKind;
using publish_testing::SentPacket;

const std::string kOperators = "Action=getoperator\r\nerrorno=1\r\n\r\n8001|演示用户\x02"
                               "8002|编辑";

class InfoModifyTest : public publish_testing::PublishDialogTest<CInfoModify> {
protected:
    // The category and operator replies are delivered at once, so tests start with both lists
    // known. Null comes back when the opener refuses, and then nothing is delivered.
    CInfoModify* Open() {
        dialog = OpenInfoMaintenance(&host);
        if (dialog != nullptr) {
            Deliver(*dialog, TextReply(dialog->RequesterId(), std::string(publish_testing::kCategoryReply)));
            Deliver(*dialog, TextReply(dialog->RequesterId(), kOperators));
        }
        return dialog;
    }
    // Lists today's items of the heads and selects every row.
    void List(const std::string& heads) {
        // The refresh must come first: it makes the request whose serial the answer has to carry,
        // and an index answer with another serial is dropped.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoModify::kRefresh, BN_CLICKED), 0);
        // The 16 zero bytes take the place of the index head, which the reader skips before it
        // cuts the rest into item heads.
        Deliver(*dialog,
                InfoAnswer(0x0502, CurrentAskSerial(), dialog->RequesterId(), std::string(16, '\0') + heads));
    }
    // Call this after List, because rows added later are not selected by it.
    void SelectAll() {
        for (int row = 0; row < dialog->ItemList().GetItemCount(); ++row)
            dialog->ItemList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // SendMessage returns after the handler has run, so the packets and boxes of a command can be
    // checked on the next line.
    void Command(UINT id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void Check(UINT id, bool on) { dialog->CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
};

TEST_F(InfoModifyTest, AUserWithoutAPublishingRightIsRefused) {
    // The role has bits set, but none of the top four, where the roles of the other tests have
    // theirs; PublishingRights must yield zero for it.
    GetLoginAccount().role = 0x0F800000;
    EXPECT_EQ(Open(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "对不起，您没有权限使用该功能！！");
}

TEST_F(InfoModifyTest, TheDialogAsksForItsListsAndAllCategoriesComeFirstAndSendOneBatch) {
    Open();
    // The order counts as well as the content, since the vectors are compared element by element.
    EXPECT_EQ(AskedLists(dialog->RequesterId()),
              (std::vector<std::string>{"Action=getoperator\r\n", "Action=getdepartment\r\n",
                                        "Action=getservicedetail\r\n", "Action=getrankinfo\r\n"}));
    CComboBox* box = static_cast<CComboBox*>(dialog->GetDlgItem(CInfoModify::kCategoryBox));
    // Two categories and the entry for all of them in front.
    ASSERT_EQ(box->GetCount(), 3);
    CString first;
    box->GetLBText(0, first);
    EXPECT_EQ(Text(first), "所有资讯");
    Command(CInfoModify::kRefresh);
    const std::vector<SentPacket> batches = Sent(0x8FFE);
    ASSERT_EQ(batches.size(), 1u);
    // Two categories are asked for, yet only one packet leaves: the word at offset 16 is expected
    // to read 2.
    EXPECT_EQ(ReadField<WORD>(batches[0].bytes.data(), 16), 2);
}

TEST_F(InfoModifyTest, TheMenuBarRunsTheButtonsOfItsCaptionsTogglesTheToolBarAndExits) {
    using publish_testing::ChooseMenuBarEntry;
    using publish_testing::FindMenuBarEntry;
    Open();
    ASSERT_NE(dialog, nullptr);
    // The state is a set of menu flags, so one flag is masked out and the others do not matter.
    EXPECT_NE(FindMenuBarEntry(dialog, "资讯索引", "删除索引").state & MF_GRAYED, 0u);
    EXPECT_NE(FindMenuBarEntry(dialog, "附件处理").state & MF_GRAYED, 0u);
    EXPECT_NE(FindMenuBarEntry(dialog, "隐藏/显示工具条").state & MF_CHECKED, 0u);
    // This entry cannot be chosen, which the helper reports as false.
    EXPECT_FALSE(ChooseMenuBarEntry(dialog, "资讯内容", "上传内容"));
    ASSERT_TRUE(ChooseMenuBarEntry(dialog, "资讯索引", "刷新"));
    EXPECT_EQ(Sent(0x8FFE).size(), 1u) << "as the refresh button";

    // Each toggle turns the tool bar over, and the editor, once ready, stands below it only while
    // it shows.
    platform::testing::AdvanceClock(clock, 100);
    ASSERT_TRUE(dialog->Editor()->IsReady());
    CWnd* bar = dialog->GetDlgItem(CInfoModify::kToolBarId);
    ASSERT_NE(bar, nullptr);
    // Measured anew at each call, in screen coordinates, so only differences between two calls are
    // compared.
    auto editorTop = [&] {
        CRect rect;
        dialog->Editor()->GetWindowRect(&rect);
        return rect.top;
    };
    ASSERT_TRUE(ChooseMenuBarEntry(dialog, "隐藏/显示工具条"));
    // The state after the first toggle is the baseline, whichever it is; the second toggle must
    // reverse it.
    const bool firstShown = bar->IsWindowVisible() != FALSE;
    const int firstTop = editorTop();
    ASSERT_TRUE(ChooseMenuBarEntry(dialog, "隐藏/显示工具条"));
    EXPECT_NE(bar->IsWindowVisible() != FALSE, firstShown);
    // If the first toggle left the bar shown, the second hides it and the editor's top rises by
    // the bar's height of 28, giving -28; otherwise it sinks by 28.
    EXPECT_EQ(editorTop() - firstTop, firstShown ? -28 : 28);

    // A dialog whose window is destroyed deletes itself, so the exit is the last use of the
    // pointer.
    publish_testing::QuitFromMenuBar(dialog);
}

TEST_F(InfoModifyTest, TheToolBarNeverSwitchesTheEditorsModeAndItsBoxesTakeTheDialogsFont) {
    Open();
    ASSERT_NE(dialog, nullptr);
    platform::testing::AdvanceClock(clock, 100);
    ASSERT_TRUE(dialog->Editor()->IsReady());
    // Lets pending work finish before the button states are read.
    platform::testing::RunUntilIdle();
    // The dynamic cast also proves that the control under this id is the hyper tool bar and not a
    // plain one.
    auto* bar = dynamic_cast<CHyperToolBar*>(dialog->GetDlgItem(CInfoModify::kToolBarId));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->GetToolBarCtrl().IsButtonEnabled(CHyperToolBar::kDesignButton));
    EXPECT_TRUE(bar->GetToolBarCtrl().IsButtonEnabled(33396)) << "undo stays";
    const LRESULT font = dialog->SendMessage(WM_GETFONT);
    // WM_GETFONT returns the font handle, so equality means the very same font object, not merely
    // a similar face.
    EXPECT_EQ(bar->GetFontNameBox().SendMessage(WM_GETFONT), font);
    EXPECT_EQ(bar->GetFontSizeBox().SendMessage(WM_GETFONT), font);
}

TEST_F(InfoModifyTest, SavingTheContentWritesTheContentTextToTheNamedFileWithTxtAppended) {
    Open();
    List(ItemHead(7, 0, 10000, 8001, "[要闻] a"));
    // Row -1 addresses all rows, so this clears the whole selection.
    dialog->ItemList().SetItemState(-1, 0, LVIS_SELECTED);
    // Counts the file pickers among the modal requests so far, to tell "no picker was opened" from
    // "a picker was cancelled".
    auto pickers = [&] {
        return std::count_if(answers.Requests().begin(), answers.Requests().end(),
                             [](const platform::ModalRequest& r) { return r.kind == ModalKind::SaveFile; });
    };
    ASSERT_TRUE(publish_testing::ChooseMenuBarEntry(dialog, "资讯内容", "保存内容"));
    EXPECT_EQ(pickers(), 0) << "no selected item, nothing to save";
    SelectAll();
    dialog->SetDlgItemText(CInfoModify::kContentEdit, "正文");
    const std::string path = platform::testing::InProgramFolder("saved");
    // The picker returns a path without an extension; the dialog has to append .txt itself.
    answers.Choose(ModalKind::SaveFile, {path});
    ASSERT_TRUE(publish_testing::ChooseMenuBarEntry(dialog, "资讯内容", "保存内容"));
    EXPECT_EQ(platform::testing::ReadTestFile(path + ".txt"), "正文");
}

// Each case sets one status, date, department or author and at most one check box, and asks
// PassesListFilter directly, without filling the list.
TEST_F(InfoModifyTest, TheListFilterDropsEntriesRuleByRule) {
    GetLoginAccount().role = 0x10000000;
    Open();
    // Written as year, month and day in one number. The filter compares it with the current day,
    // so the test clock has to stand on it.
    const DWORD today = 20261220;
    const struct {
        DWORD status;
        DWORD date;
        DWORD department;
        DWORD author;
        UINT check;
        bool passes;
        const char* what;
    } cases[] = {
        {0, today, 10000, 8001, 0, true, "an unreviewed item of today"},
        {1, today, 10000, 8001, CInfoModify::kUnreviewedOnly, false, "reviewed, unreviewed only"},
        {2, today, 10000, 8001, 0, false, "deleted without 已删除"},
        {2, today, 10000, 8001, CInfoModify::kShowDeleted, true, "deleted with 已删除"},
        {4, today, 10000, 8001, 0, false, "voided"},
        {4, today, 10000, 8001, CInfoModify::kShowVoided, true, "voided shown"},
        {0, 20261219, 10000, 8001, 0, false, "not today"},
        {0, today, 20000, 8001, 0, true, "any department for the reference department"},
        {0, today, 10000, 8002, CInfoModify::kByAuthor, false, "another author"},
    };
    for (const auto& c : cases) {
        // The boxes keep their state between cases, so all four are set each time: the one named
        // by the case on, the others off. A check of 0 matches no id and clears them all.
        for (UINT id : {CInfoModify::kUnreviewedOnly, CInfoModify::kShowDeleted, CInfoModify::kShowVoided,
                        CInfoModify::kByAuthor})
            Check(id, id == c.check);
        const std::string head = ItemHead(1, c.status, c.department, c.author, "t", c.date);
        EXPECT_EQ(
            dialog->PassesListFilter(InfoItemRecord::FromHead(reinterpret_cast<const BYTE*>(head.data()))),
            c.passes)
            << c.what;
    }
}

TEST_F(InfoModifyTest, AUserOutsideTheReferenceDepartmentSeesOnlyHisAndTheReferenceOnes) {
    GetLoginAccount().role = 0x20000000;
    GetLoginAccount().departmentNo = 30000;
    Open();
    EXPECT_TRUE(dialog->IsDlgButtonChecked(CInfoModify::kByDepartment))
        << "forced for everyone but full rights";
    // Checked and disabled together, so the user cannot lift the restriction by clearing the box.
    EXPECT_FALSE(dialog->GetDlgItem(CInfoModify::kByDepartment)->IsWindowEnabled());
    EXPECT_FALSE(dialog->GetDlgItem(CInfoModify::kRestore)->IsWindowEnabled());
    EXPECT_TRUE(dialog->GetDlgItem(CInfoModify::kReview)->IsWindowEnabled());
}

TEST_F(InfoModifyTest, ReviewChangesTheItemToFiveAndSubmitsAReviewedCopyWithTheReviewersNote) {
    Open();
    List(ItemHead(7, 0, 10000, 8001, "[要闻] a"));
    ASSERT_EQ(dialog->Items().GetCount(), 1);
    SelectAll();
    dialog->SetDlgItemText(CInfoModify::kNoteEdit, "好");
    answers.Return(ModalKind::MessageBox, IDYES);
    Command(CInfoModify::kReview);
    // One review sends two things: a state change for the old item and a newly submitted copy.
    const std::vector<SentPacket> changes = Sent(0x0C08);
    ASSERT_EQ(changes.size(), 1u);
    // Behind the envelope come the 4-byte value and the 4-byte position, then the item head, whose
    // status word lies at 203. The old item gets 5, while the copy below carries 1.
    EXPECT_EQ(ReadField<DWORD>(changes[0].bytes.data(), 20 + 8 + 203), 5u);
    EXPECT_EQ(ReadField<DWORD>(changes[0].bytes.data(), 20 + 8 + 243), 8001u) << "the reviewer";
    const std::vector<SentPacket> copies = Sent(0x0C06);
    ASSERT_EQ(copies.size(), 1u);
    const BYTE* body = copies[0].bytes.data() + 20;
    EXPECT_EQ(ReadField<DWORD>(body, 4 + 203), 1u);
    // The content length at 260 counts the text and its closing line break. With no attachments
    // there are no name slots, so taking 2 off leaves the text, which starts at 284.
    const DWORD content = ReadField<DWORD>(body, 260);
    const std::string text(reinterpret_cast<const char*>(body + 284), content - 2);
    ASSERT_GE(text.size(), 70u);
    // The note is the last 70 bytes of the text, in front of the line break, and its byte 9 tells
    // the kind.
    EXPECT_EQ(text[text.size() - 70 + 9], 2) << "a reviewer's note";
    // The row shows the new state at once, without a new listing.
    EXPECT_EQ(Text(dialog->ItemList().GetItemText(0, 1)), "已审核");
    // A reviewed item is not reviewed again, silently.
    List(ItemHead(8, 1, 10000, 8001, "[要闻] b"));
    SelectAll();
    // The first review raised a question, so the boxes are emptied to make the check below see
    // only the second attempt.
    boxes.clear();
    Command(CInfoModify::kReview);
    // Sent counts all packets so far, so a count still at 1 means that the second review sent
    // nothing.
    EXPECT_EQ(Sent(0x0C08).size(), 1u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InfoModifyTest, TheChosenStarLevelIsWrittenIntoTheSelectedItems) {
    Open();
    List(ItemHead(7, 0, 10000, 8001, "[要闻] a"));
    SelectAll();
    auto* stars = static_cast<CComboBox*>(dialog->GetDlgItem(CInfoModify::kStarBox));
    ASSERT_EQ(stars->GetCount(), 5);
    stars->SetCurSel(2);
    Command(CInfoModify::kChangeStar);
    const std::vector<SentPacket> changes = Sent(0x0C08);
    ASSERT_EQ(changes.size(), 1u);
    // The level's index sits in the top byte of the word behind the status: index 2 shifted by 24
    // bits is 0x02000000.
    EXPECT_EQ(ReadField<DWORD>(changes[0].bytes.data(), 20 + 8 + 207) & info_item::kStarMask, 0x02000000u)
        << "the third level";
    // Without a chosen level nothing is sent.
    stars->SetCurSel(-1);
    Command(CInfoModify::kChangeStar);
    EXPECT_EQ(Sent(0x0C08).size(), 1u);
}

TEST_F(InfoModifyTest, AReturnAsksTheReasonAndSubmitsACopyWithTheReasonFile) {
    Open();
    List(ItemHead(7, 0, 10000, 8001, "[要闻] a"));
    SelectAll();
    dialog->ItemList().SetSelectionMark(0);
    // Queued in advance, because the reason dialog runs inside the return command: the script
    // types the reason and presses OK, and the confirmation is answered after it.
    answers.Act(
        ModalKind::Dialog,
        [](HWND input) {
            ::SetWindowText(::GetDlgItem(input, CDLGInputInfo::kText), "太短");
            ::SendMessage(input, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        },
        IDOK, CDLGInputInfo::kTemplateId);
    answers.Return(ModalKind::MessageBox, IDYES);
    Command(CInfoModify::kReturn);
    const std::vector<SentPacket> changes = Sent(0x0C08);
    ASSERT_EQ(changes.size(), 1u);
    // The old item is marked 12 and the submitted copy 8, so the two can be told apart.
    EXPECT_EQ(ReadField<DWORD>(changes[0].bytes.data(), 20 + 8 + 203), 12u);
    const std::vector<SentPacket> copies = Sent(0x0C06);
    ASSERT_EQ(copies.size(), 1u);
    const BYTE* body = copies[0].bytes.data() + 20;
    EXPECT_EQ(ReadField<DWORD>(body, 4 + 203), 8u);
    const std::string reason = "信息被[][演示用户]退回：\r\n太短";
    // The reason travels as the first attachment, whose size stands at 264.
    EXPECT_EQ(ReadField<DWORD>(body, 264), reason.size());
    const std::vector<BYTE>& bytes = copies[0].bytes;
    // The envelope's length field gives the body without its padding to a multiple of 8. A body of
    // 301 bytes is padded to 304, so 3 padding bytes and the one body byte behind the attachment
    // data are skipped from the end, and the reason lies just before them.
    const std::string tail(bytes.end() - static_cast<long>(reason.size()) - 1 -
                               static_cast<long>((bytes.size() - 20) - ReadField<DWORD>(bytes.data(), 4)),
                           bytes.end() - 1 -
                               static_cast<long>((bytes.size() - 20) - ReadField<DWORD>(bytes.data(), 4)));
    EXPECT_EQ(tail, reason);
}

// A null box means that the command must stay silent. The refusals for a missing right and for a
// wrong state differ in text, so the table also fixes which check speaks.
TEST_F(InfoModifyTest, RightsDecideTheOperationsInTheirOrder) {
    const struct {
        DWORD rights;
        DWORD status;
        UINT command;
        const char* box;
        size_t changes;
    } cases[] = {
        {0x20000000, 0, CInfoModify::kDelete, "您没有此权限！！", 0},
        {0x80000000, 0, CInfoModify::kReview, "您没有此权限！！", 0},
        {0x80000000, 0, CInfoModify::kDelete, nullptr, 1},
        {0x10000000, 4, CInfoModify::kRevoke, "不能操作已作废信息！！", 0},
        {0x10000000, 3, CInfoModify::kRevoke, "不能操作已删除信息！！", 0},
        {0x10000000, 9, CInfoModify::kRevoke, "不能操作已退回信息！！", 0},
        {0x10000000, 1, CInfoModify::kRevoke, nullptr, 1},
        {0x10000000, 0, CInfoModify::kRestore, nullptr, 0},
    };
    for (const auto& c : cases) {
        GetLoginAccount().role = c.rights;
        boxes.clear();
        // Each case counts its own packets, so those of the case before must go.
        frame.sent.clear();
        Open();
        // Without these two boxes the filter would drop the deleted and voided items, and the
        // command would find no row to refuse.
        Check(CInfoModify::kShowDeleted, true);
        Check(CInfoModify::kShowVoided, true);
        List(ItemHead(7, c.status, 10000, 8001, "[要闻] a"));
        SelectAll();
        // The right the dialog took when it opened decides whether the star level may change.
        EXPECT_EQ(static_cast<DWORD>(InfoRightCopy()), c.rights);
        EXPECT_TRUE(dialog->GetDlgItem(CInfoModify::kChangeStar)->IsWindowEnabled());
        Command(c.command);
        EXPECT_EQ(Sent(0x0C08).size(), c.changes) << c.rights << " " << c.command;
        if (c.box != nullptr) {
            ASSERT_EQ(boxes.size(), 1u) << c.command;
            EXPECT_EQ(boxes[0], c.box);
        } else {
            // The message is evaluated only when the check fails, so front() is called only on a
            // list that has a box.
            EXPECT_TRUE(boxes.empty()) << boxes.front();
        }
        // Destroying the window deletes the dialog object too, so the pointer is cleared before
        // the next case opens another.
        dialog->DestroyWindow();
        dialog = nullptr;
    }
    // The right copy outlives the dialogs; it is reset so that later tests do not inherit the last
    // case's right.
    TakeInfoRightCopy(0);
}

TEST_F(InfoModifyTest, DeleteAllWorksOnEveryRowAfterTheQuestion) {
    Open();
    List(ItemHead(7, 0, 10000, 8001, "[要闻] a") + ItemHead(8, 0, 10000, 8001, "[要闻] b"));
    // Only the first row is selected, yet both items must be changed, which shows that the command
    // ignores the selection.
    dialog->ItemList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    answers.Return(ModalKind::MessageBox, IDYES);
    Command(CInfoModify::kDeleteAll);
    EXPECT_EQ(Sent(0x0C08).size(), 2u);
    EXPECT_EQ(Text(dialog->ItemList().GetItemText(1, 2)), "已删除");
}

} // namespace
