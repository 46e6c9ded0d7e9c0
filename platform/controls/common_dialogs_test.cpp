#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/color_dialog.h"
#include "platform/controls/file_dialog.h"
#include "platform/controls/folder_dialog.h"
#include "platform/controls/font_dialog.h"
#include "platform/window/message_box.h"
#include "platform/controls/print_dialog.h"
#include "platform/gdi/gdi_api.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(FileDialog, FiltersParseAndMatchWithoutRegardToCase) {
    std::string filter = "图标文件(*.ico)|*.ico|全部文件|*.*||";
    CFileDialog dlg(TRUE, "*.ico", nullptr, OFN_HIDEREADONLY, filter.c_str());
    auto parsed = ParseFileFilter(dlg.m_ofn.lpstrFilter);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_GBK_EQ(parsed[0].first, "图标文件(*.ico)");
    EXPECT_EQ(parsed[0].second, "*.ico");
    EXPECT_EQ(parsed[1].second, "*.*");
    struct Case {
        const char* name;
        const char* patterns;
        bool match;
    } cases[] = {{"a.ICO", "*.ico", true}, {"a.icon", "*.ico", false}, {"x.csv", "*.txt;*.csv", true},
                 {"readme", "*.*", false}, {"f1.EXP", "f?.exp", true}, {"f12.exp", "f?.exp", false}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilePatterns(c.name, c.patterns), c.match) << c.name << " " << c.patterns;
}

TEST(FileDialog, ChosenFileComesBackWithItsPartsAndTheDefaultExtension) {
    ModalAnswers answers;
    answers.Choose(ModalKind::OpenFile, {"D:\\数据\\plugin"});
    CFileDialog dlg(TRUE, "dll", nullptr, OFN_HIDEREADONLY, "动态库文件 (*.dll)|*.dll||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GBK_EQ(std::string(dlg.GetPathName()), "D:\\数据\\plugin.dll");
    EXPECT_EQ(std::string(dlg.GetFileName()), "plugin.dll");
    EXPECT_EQ(std::string(dlg.GetFileExt()), "dll");
    EXPECT_EQ(std::string(dlg.GetFileTitle()), "plugin");
    EXPECT_GBK_EQ(std::string(dlg.GetFolderPath()), "D:\\数据");
    EXPECT_EQ(answers.Requests()[0].kind, ModalKind::OpenFile);
    EXPECT_GBK_EQ(answers.Requests()[0].caption, "打开");

    answers.Choose(ModalKind::OpenFile, {});
    CFileDialog cancelled(TRUE);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST(FileDialog, MultipleSelectionListsEveryPath) {
    ModalAnswers answers;
    answers.Choose(ModalKind::OpenFile, {"/data/a.txt", "/data/b.txt"});
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::string> paths;
    for (POSITION pos = dlg.GetStartPosition(); pos;)
        paths.push_back(std::string(dlg.GetNextPathName(pos)));
    EXPECT_EQ(paths, (std::vector<std::string>{"/data\\a.txt", "/data\\b.txt"}));
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile, 19), std::string("/data\0a.txt\0b.txt\0\0", 19));
    EXPECT_EQ(dlg.m_ofn.nFileOffset, 6);
}

TEST(FileDialog, ExistingFilesAreOnlyReplacedWhenTheUserAgreesAndMissingOnesCannotBeOpened) {
    std::string existing = WriteTestFile("out.txt", "x");
    ModalAnswers answers;
    answers.Choose(ModalKind::SaveFile, {existing}).Return(ModalKind::MessageBox, IDNO);
    CFileDialog save(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "文本文件(*.txt)|*.txt||");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));

    answers.Choose(ModalKind::SaveFile, {existing}).Return(ModalKind::MessageBox, IDYES);
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(std::string(save.GetPathName()), existing);

    answers.Choose(ModalKind::OpenFile, {InProgramFolder("missing.txt")});
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(answers.Unanswered().size(), 1u); // the "does not exist" box
    EXPECT_EQ(answers.Unanswered()[0].kind, ModalKind::MessageBox);
}

TEST(FolderDialog, ChosenFolderComesBackAsAnItemList) {
    ModalAnswers answers;
    answers.Choose(ModalKind::Folder, {"/home/user/下载/"});
    char name[MAX_PATH] = {};
    BROWSEINFO bi{};
    bi.lpszTitle = "请选择目录";
    bi.pszDisplayName = name;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    ASSERT_NE(pidl, nullptr);
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_GBK_EQ(path, "/home/user/下载");
    EXPECT_GBK_EQ(name, "下载");
    CoTaskMemFree(pidl);
    EXPECT_GBK_EQ(answers.Requests()[0].caption, "请选择目录");

    answers.Choose(ModalKind::Folder, {});
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
}

TEST(ColourFontPrintDialogs, AnswersFillTheirRecords) {
    ModalAnswers answers;
    ModalAnswer colour;
    colour.result = IDOK;
    colour.color = RGB(10, 20, 30);
    answers.Answer(ModalKind::Color, colour);
    CColorDialog colourDlg(RGB(1, 2, 3), CC_FULLOPEN);
    ASSERT_EQ(colourDlg.DoModal(), IDOK);
    EXPECT_EQ(colourDlg.GetColor(), RGB(10, 20, 30));
    answers.Return(ModalKind::Color, IDCANCEL);
    CColorDialog kept(RGB(1, 2, 3));
    EXPECT_EQ(kept.DoModal(), IDCANCEL);
    EXPECT_EQ(kept.GetColor(), RGB(1, 2, 3));

    LOGFONT initial{};
    initial.lfWeight = FW_BOLD;
    initial.lfHeight = -16;
    std::strcpy(initial.lfFaceName, "黑体");
    ModalAnswer font;
    font.result = IDOK;
    font.face = "宋体";
    font.pointSize = 9;
    answers.Answer(ModalKind::Font, font);
    CFontDialog fontDlg(&initial, CF_SCREENFONTS | CF_EFFECTS);
    ASSERT_EQ(fontDlg.DoModal(), IDOK);
    LOGFONT chosen;
    fontDlg.GetCurrentFont(&chosen);
    EXPECT_GBK_EQ(chosen.lfFaceName, "宋体");
    EXPECT_EQ(chosen.lfHeight, -12);
    EXPECT_EQ(chosen.lfWeight, FW_BOLD); // what the answer does not say stays as it was
    EXPECT_EQ(fontDlg.GetSize(), 90);

    std::string pdf = InProgramFolder("report.pdf");
    answers.Choose(ModalKind::Print, {pdf});
    CPrintDialog print(FALSE, PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS);
    ASSERT_EQ(print.DoModal(), IDOK);
    EXPECT_EQ(std::string(print.GetPortName()), pdf);
    EXPECT_NE(print.GetPrinterDC(), nullptr);
    DeleteDC(print.GetPrinterDC());
}

} // namespace
