// The program icon dialog in the test's own program and home folders: what its buttons leave on disk
// and what they tell.
#include "lmr/frame/dialogs/dlg_change_icon.h"

#include "common/config/config_test_support.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace platform::testing;
using platform::ModalKind;
using platform::ModalRequest;

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class DlgChangeIconTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        const char* home = std::getenv("HOME");
        savedHome = home != nullptr ? home : "";
        fs::create_directories(InProgramFolder("home"));
        setenv("HOME", InProgramFolder("home").c_str(), 1);
        fs::create_directories(InProgramFolder("res"));
        // The program as the dialog finds it: a small executable file in the program folder.
        char own[MAX_PATH] = {};
        GetModuleFileName(nullptr, own, MAX_PATH);
        const std::string program = platform::NativePath(own);
        std::ofstream(program, std::ios::binary) << "#!/bin/sh\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override {
        setenv("HOME", savedHome.c_str(), 1);
        WindowTest::TearDown();
    }
    static void ShipProgramIcon() {
        fs::copy_file(LMR_RUNTIME_DIR "/res/10111.ico", InProgramFolder("res/10111.ico"));
    }
    // The dialog run with the icon chosen, its button pressed once; the message boxes it showed.
    static std::vector<ModalRequest> Press(int button, const CString& icon = CString()) {
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [button](HWND dialog) {
                ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, CDlgChangeIcon::kTemplateId);
        CDlgChangeIcon dialog;
        dialog.m_iconPath = icon;
        dialog.DoModal();
        return answers.Unanswered();
    }
    std::string savedHome;
};

TEST_F(DlgChangeIconTest, ExportCopiesTheProgramsIconIntoTheHomeFolderAndNamesIt) {
    std::vector<ModalRequest> told = Press(CDlgChangeIcon::kExport);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, "失败") << "no icon shipped";
    EXPECT_EQ(told[0].text, "导出失败");

    ShipProgramIcon();
    told = Press(CDlgChangeIcon::kExport);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, "导出成功");
    EXPECT_EQ(told[0].text, "成功导出图标到文件：" + InProgramFolder("home") + "/hqicon.ico!");
    EXPECT_TRUE(Read(InProgramFolder("home/hqicon.ico")) == Read(LMR_RUNTIME_DIR "/res/10111.ico"));
}

TEST_F(DlgChangeIconTest, TheCopyGetsAnIconOfTheProgramsShapeAndADesktopEntryAndIsNeverOverwritten) {
    ShipProgramIcon();
    const std::string copy = InProgramFolder("Brisomel");
    // An icon with one image where the program's has two: refused, the copy made but given nothing.
    fs::copy_file(LMR_RUNTIME_DIR "/res/101.ico", InProgramFolder("other.ico"));
    std::vector<ModalRequest> told = Press(IDOK, GetAppPath() + "other.ico");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, "更改提示");
    EXPECT_NE(told[0].text.find("与要求的组图标分类数不一对"), std::string::npos) << told[0].text;
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(copy + ".ico"));
    EXPECT_FALSE(fs::exists(copy + ".desktop"));
    fs::remove(copy);

    // The program's own icon, redrawn: the copy starts under it from its desktop entry.
    fs::copy_file(LMR_RUNTIME_DIR "/res/10111.ico", InProgramFolder("mine.ico"));
    told = Press(IDOK, GetAppPath() + "mine.ico");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "更改成功，更改后的文件是：" + std::string(GetAppPath() + "Brisomel") + "!");
    EXPECT_NE(fs::status(copy).permissions() & fs::perms::owner_exec, fs::perms::none) << "the copy runs";
    EXPECT_TRUE(Read(copy + ".ico") == Read(InProgramFolder("mine.ico")));
    const std::string entry = Read(copy + ".desktop");
    EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=\"" + copy + "\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + copy + ".ico\n"), std::string::npos) << entry;

    // A second change finds the copy there and stops.
    told = Press(IDOK, GetAppPath() + "mine.ico");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, "失败");
    EXPECT_EQ(told[0].text.rfind("不能将文件", 0), 0u) << told[0].text;
}

TEST_F(DlgChangeIconTest, WithoutAChosenIconTheCopyIsMadeAndTheIconReportedMissing) {
    ShipProgramIcon();
    const std::vector<ModalRequest> told = Press(IDOK);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "更改失败：文件不存在或不能打开!");
    EXPECT_TRUE(fs::exists(InProgramFolder("Brisomel")));
}

} // namespace
