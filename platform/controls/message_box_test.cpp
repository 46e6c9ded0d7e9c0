/*
 * Drives the message box through the answering hook instead of a user. Each test makes a
 * ModalAnswers object first, tells it how to treat the coming boxes, then calls MessageBox and
 * checks both the returned button id and what the hook recorded. The answer can be a queued
 * result, a fallback, key presses or a callback that inspects the live box. The setup has to come
 * before the call, because MessageBox returns only once the box has been answered.
 */
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless_testing.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(MessageBox, TheHookAnswersWithoutShowingAndSeesTheRequest) {
    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDRETRY);
    EXPECT_EQ(MessageBox(nullptr, "连接失败", "提示", MB_RETRYCANCEL | MB_ICONEXCLAMATION), IDRETRY);
    // Nothing queued: the box's own way out, noted as unanswered.
    EXPECT_EQ(MessageBox(nullptr, "确认?", nullptr, MB_YESNO), IDNO);
    // With a single button the way out is that button, so an unanswered MB_OK box gives IDOK where
    // MB_OKCANCEL gives IDCANCEL.
    EXPECT_EQ(MessageBox(nullptr, "完成", "", MB_OK), IDOK);
    EXPECT_EQ(AfxMessageBox("出错了", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(answers.Requests().size(), 4u);
    EXPECT_GBK_EQ(answers.Requests()[0].text, "连接失败");
    EXPECT_GBK_EQ(answers.Requests()[0].caption, "提示");
    EXPECT_EQ(answers.Requests()[0].type, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
    // The second call passed a null caption, so the request carries the default title instead.
    EXPECT_GBK_EQ(answers.Requests()[1].caption, "错误");
    // Four boxes were asked for and one answer was queued, which leaves three.
    EXPECT_EQ(answers.Unanswered().size(), 3u);
}

TEST(MessageBox, WithAFallbackAnUnansweredBoxIsShownAndLeftByItsWayOut) {
    ModalAnswers answers;
    std::string caption;
    bool visible = false;
    answers.Otherwise([&](const ModalRequest& request, HWND box) {
        caption = request.caption;
        visible = IsWindowVisible(box);
    });
    EXPECT_EQ(MessageBox(nullptr, "确认?", "提示", MB_YESNO), IDNO);
    EXPECT_GBK_EQ(caption, "提示");
    EXPECT_TRUE(visible);
    // A chooser has nothing to show: it is cancelled without the fallback.
    caption.clear();
    ModalRequest chooser;
    chooser.kind = ModalKind::OpenFile;
    const std::optional<ModalAnswer> answer = AskModalAnswer(chooser);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->result, IDCANCEL);
    EXPECT_FALSE(answer->act);
    // The count covers the box that was shown and the chooser that was not.
    EXPECT_EQ(answers.Unanswered().size(), 2u);
}

TEST(MessageBox, KeysPressedInTheBoxChooseTheButton) {
    struct Case {
        UINT type;
        std::vector<UINT> keys;
        int expected;
    } cases[] = {
        {MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
        {MB_YESNO, {VK_RETURN}, IDYES},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_OK, {VK_ESCAPE}, IDOK},
        {MB_YESNO, {VK_ESCAPE}, 99}, // no way out but the answers: Escape does nothing
        {MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
        {MB_YESNOCANCEL, {'N'}, IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {VK_RETURN}, IDIGNORE},
        {MB_YESNO | MB_DEFBUTTON4, {VK_RETURN}, IDYES}, // a default beyond the set is the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ModalAnswers answers;
        // 99 is none of the button ids expected here, so getting it back shows that the keys left
        // the box open.
        answers.PressKeys(ModalKind::MessageBox, c.keys, 99);
        EXPECT_EQ(MessageBox(nullptr, "继续吗?", "提示", c.type), c.expected);
    }
}

TEST(MessageBox, ButtonsAreCentredInChineseAndLongTextWraps) {
    HWND owner = CreateTestWindow();
    ModalAnswers answers;
    std::vector<std::string> captions;
    RECT text{}, client{}, first{}, last{};
    bool ownerDisabled = false;
    answers.Act(ModalKind::MessageBox, [&](HWND box) {
        // This has to be read inside the callback: the owner is disabled only while the box is up,
        // and is enabled again once MessageBox returns.
        ownerDisabled = !IsWindowEnabled(owner);
        GetClientRect(box, &client);
        for (int id : {IDYES, IDNO, IDCANCEL}) {
            char caption[32];
            GetDlgItemText(box, id, caption, sizeof caption);
            captions.push_back(caption);
        }
        auto rectOf = [&](int id, RECT& r) {
            GetWindowRect(GetDlgItem(box, id), &r);
            // A RECT is passed as two POINTs, turning screen coordinates into the box's client
            // coordinates so they compare with `client`.
            MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        };
        rectOf(0xFFFF, text);
        rectOf(IDYES, first);
        rectOf(IDCANCEL, last);
    });
    // Spaces at 10, 21, 32 and so on make words of ten letters, giving the text places to wrap.
    std::string longText(600, 'x');
    for (size_t i = 10; i < longText.size(); i += 11)
        longText[i] = ' ';
    EXPECT_EQ(MessageBox(owner, longText.c_str(), "提示", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_GBK_EQ(captions[0], "是(&Y)");
    EXPECT_GBK_EQ(captions[1], "否(&N)");
    EXPECT_GBK_EQ(captions[2], "取消");
    EXPECT_GT(text.left, 32);              // the icon is on the left
    EXPECT_GT(text.bottom - text.top, 40); // several lines
    EXPECT_LT(text.right, client.right);
    EXPECT_GE(first.top, text.bottom);
    // Equal margins on both sides mean the row of buttons is centred; the 2 pixels allow for
    // rounding.
    EXPECT_NEAR(first.left - client.left, client.right - last.right, 2);
    DestroyWindow(owner);
}

} // namespace
