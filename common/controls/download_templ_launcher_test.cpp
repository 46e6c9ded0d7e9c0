#include "common/controls/download_templ_launcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_template.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

constexpr UINT kDownloadTemplTestTemplate = 30977;

const platform::DialogResource downloadTemplTestTemplate(TerminalDialogTable(
    kDownloadTemplTestTemplate, "下载", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 120, 60,
    {{IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 40, 14}}));

// A download dialog as the program's factory makes them, remembering what it was made from.
class FakeDownloadTempl : public CZovBaseDialog {
public:
    FakeDownloadTempl(int kind, int first, void* data)
        : CZovBaseDialog(kDownloadTemplTestTemplate, nullptr), kind(kind), first(first), data(data) {}
    int kind, first;
    void* data;
    int setting = 0;
};

class DownloadTemplLauncherTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetDownloadTemplDialogFactory([](int kind, int first, void* data) {
            return std::make_shared<FakeDownloadTempl>(kind, first, data);
        });
    }
    void TearDown() override {
        ClearDownloadTemplDialogs();
        SetDownloadTemplDialogFactory({});
    }
};

TEST_F(DownloadTemplLauncherTest, DialogsRunModallyAndAReplacedOneStaysValidForItsHolder) {
    ModalAnswers answers;
    platform::ModalAnswer ok;
    ok.result = IDOK;
    answers.Answer(ModalKind::Dialog, ok, kDownloadTemplTestTemplate);
    int data = 5;
    auto opened = std::static_pointer_cast<FakeDownloadTempl>(OpenDownloadTemplDialog(0x12345, 3, &data));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->kind, 3);
    EXPECT_EQ(opened->first, 0x12345);
    EXPECT_EQ(opened->data, &data);
    ASSERT_EQ(GetDownloadTemplDialogs().count(0x00032345u), 1u)
        << "kind high, the first argument's low 16 bits";

    const auto first = reinterpret_cast<FakeDownloadTempl*>(ShowDownloadTemplDialogs(-1));
    ASSERT_NE(first, nullptr);
    std::shared_ptr<CZovBaseDialog> held = GetDownloadTemplDialogs().at(0x00010001u);
    const auto second = reinterpret_cast<FakeDownloadTempl*>(ShowDownloadTemplDialogs(-1));
    EXPECT_NE(second, first);
    EXPECT_EQ(GetDownloadTemplDialogs().at(0x00010001u).get(), second) << "the second replaces the first";
    EXPECT_EQ(GetDownloadTemplDialogs().size(), 2u);
    static_cast<FakeDownloadTempl*>(held.get())->setting = 7; // still a live object for its holder
    EXPECT_EQ(static_cast<FakeDownloadTempl*>(held.get())->kind, 1);
    EXPECT_EQ(ShowDownloadTemplDialogs(0), 0);
}

TEST_F(DownloadTemplLauncherTest, WithoutAFactoryNothingOpens) {
    SetDownloadTemplDialogFactory({});
    EXPECT_EQ(OpenDownloadTemplDialog(1, 1, nullptr), nullptr);
    EXPECT_EQ(ShowDownloadTemplDialogs(-1), 0);
    EXPECT_TRUE(GetDownloadTemplDialogs().empty());
}

std::atomic<int> downloadJobRuns{0};

UINT countDownloadJob(LPVOID param) {
    downloadJobRuns += *static_cast<int*>(param);
    return 0;
}

TEST_F(DownloadTemplLauncherTest, WorkersRunTheJobAtTheirPriorityAndASuspendedOneWaits) {
    downloadJobRuns = 0;
    int step = 1;
    CWinThread* held =
        StartDownloadWorker(THREAD_PRIORITY_LOWEST, 0, CREATE_SUSPENDED, countDownloadJob, &step);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetThreadPriority(), THREAD_PRIORITY_LOWEST);
    EXPECT_EQ(downloadJobRuns.load(), 0) << "suspended until resumed";
    held->ResumeThread();
    ASSERT_NE(StartDownloadJob(countDownloadJob, &step), nullptr);
    while (downloadJobRuns.load() < 2)
        std::this_thread::yield();
    EXPECT_EQ(downloadJobRuns.load(), 2);
}

} // namespace
