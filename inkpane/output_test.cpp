/*
 * Tests the naming rules directly and the output commands through the real tool form, with files
 * in a test documents folder. A fake clock makes the names predictable, prepared answers stand in
 * for message boxes and file dialogs, and a replaced mail sender records what would be sent.
 * Failed writes are provoked by putting a folder where the file should go, or a file where the
 * folder should go. The tests then check the files on disk as well as the form's lists, since a
 * counter or list out of step shows only there.
 */
#include "inkpane/output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "inkpane/surface_test_support.h"
#include "inkpane/clipboard_picture.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/simple_mapi.h"
#include "platform/gdi/cx_image.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

namespace inkpane::testing {
namespace {

namespace fs = std::filesystem;
using platform::testing::ModalAnswers;
using platform::ModalKind;

TEST(InkpaneOutputNames, FoldersNamesAndExtensions) {
    // The program folder ends in a backslash and the pattern adds another, so this also covers the
    // step that makes them single.
    EXPECT_EQ(OrdnerAufloesen("%exedir%\\Bilder", "C:\\Programme\\Inkpane\\"), "C:\\Programme\\Inkpane\\Bilder");
    // The documents folder comes from this variable here; it is removed again below so that no
    // later test sees it.
    setenv("XDG_DOCUMENTS_DIR", "/home/li/Dokumente", 1);
    EXPECT_EQ(OrdnerAufloesen("%docdir%\\Inkpane\\Email", ""), "\\home\\li\\Dokumente\\Inkpane\\Email");
    unsetenv("XDG_DOCUMENTS_DIR");
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 2;
    t.wHour = 9;
    t.wMinute = 5;
    t.wSecond = 7;
    EXPECT_EQ(AusgabeDateiname("C:\\S", t, 3, ".png"), "C:\\S\\20260302-090507-003.png");
    // Three digits are the least, not the limit: 1000 is written in full.
    EXPECT_EQ(AusgabeDateiname("C:\\S", t, 1000, ".jpg"), "C:\\S\\20260302-090507-1000.jpg");
    EXPECT_EQ(FormatNachEndung("a.JPG"), BildFormat::Jpeg);
    EXPECT_EQ(FormatNachEndung("a.Png"), BildFormat::Png);
    // Only ".jpg" counts as JPEG, so ".jpeg" falls through to BMP and is refused by EndungErlaubt
    // below.
    EXPECT_EQ(FormatNachEndung("a.jpeg"), BildFormat::Bmp);
    EXPECT_TRUE(EndungErlaubt("C:\\x\\Bild.JPG"));
    EXPECT_TRUE(EndungErlaubt("Bild.bmp"));
    EXPECT_FALSE(EndungErlaubt("Bild.jpeg"));
    // The dot belongs to the folder, so the name has no extension.
    EXPECT_FALSE(EndungErlaubt("C:\\x.png\\Bild"));
}

class InkpaneOutput : public DokumenteSurfaceTest {
protected:
    // A native path with its closing slash, to compare with names passed through NativePath.
    std::string screenshots() { return documents_ + "/Inkpane/Screenshots/"; }
};

CxImage Gelesen(const std::string& windowsPath) {
    CxImage image;
    image.Load(platform::NativePath(windowsPath).c_str());
    return image;
}

TEST_F(InkpaneOutput, F7WritesTheSelectionWithCountedNamesAndAFailedWriteReusesItsNumber) {
    // Both advances of 300 stay within the same second, so all names carry 093000 and only the
    // counter tells them apart.
    platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 0);
    // 110 - 10 by 70 - 20 gives the 100 by 50 pixels checked in the written PNG.
    form_.ZustandAendern().BereichRect = {10, 20, 110, 70};
    form_.AlsScreenshotAblegen(0);
    clock.Advance(300);
    form_.AlsScreenshotAblegen(0);
    clock.Advance(300);
    // The next name is taken by a folder, so the write fails and the number comes again.
    fs::create_directories(screenshots() + "20260302-093000-003.png");
    {
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDOK);
        form_.AlsScreenshotAblegen(0);
        ASSERT_EQ(answers.Requests().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the text; the file name follows it.
        EXPECT_EQ(answers.Requests()[0].text.rfind("Datei konnte nicht erstellt werden:\n", 0), 0u);
    }
    fs::remove(screenshots() + "20260302-093000-003.png");
    // With the folder gone the third file takes number 003, the one the failed write gave back,
    // now with the JPEG extension.
    form_.AlsScreenshotAblegen(1);
    const auto& files = form_.ChronikDateiList();
    // Three files from four calls: the failed one left no entry in the list.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(platform::NativePath(files[0]), screenshots() + "20260302-093000-001.png");
    EXPECT_EQ(platform::NativePath(files[1]), screenshots() + "20260302-093000-002.png");
    EXPECT_EQ(platform::NativePath(files[2]), screenshots() + "20260302-093000-003.jpg");
    const CxImage png = Gelesen(files[0]);
    EXPECT_EQ(png.GetType(), DWORD(CXIMAGE_FORMAT_PNG));
    EXPECT_EQ(png.GetWidth(), 100u);
    EXPECT_EQ(png.GetHeight(), 50u);
    EXPECT_EQ(Gelesen(files[2]).GetType(), DWORD(CXIMAGE_FORMAT_JPG));
}

TEST_F(InkpaneOutput, AutomaticScreenshotAtFertigTakesTheWholeDrawingAndAFailureKeepsItOpen) {
    form_.OptionenAendern().AutoScreenshot = true;
    // A selection is set on purpose: the automatic screenshot must ignore it and come out 1920 by
    // 1080 at the end.
    form_.ZustandAendern().BereichRect = {10, 20, 110, 70};
    form_.FarbeWaehlen(11);
    drag({{1100, 500}, {1300, 500}});
    // The folder's place is taken by a file: the folder cannot be made.
    fs::create_directories(documents_ + "/Inkpane");
    platform::testing::WriteTestFile("Dokumente/Inkpane/Screenshots", "x");
    {
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDOK);
        form_.StartFertigBtnClick();
        EXPECT_EQ(answers.Requests().size(), 1u);
    }
    // Still 1: without its screenshot the drawing is not closed.
    EXPECT_EQ(form_.WinZustand(), 1);
    // A write that fails keeps the drawing open too.
    fs::remove(documents_ + "/Inkpane/Screenshots");
    fs::create_directories(documents_ + "/Inkpane/Screenshots");
    {
        platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 0);
        // This time the folder is there but the file's name is taken, so the other kind of
        // failure, the write itself, is tested.
        fs::create_directories(screenshots() + "20260302-093000-001.png");
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDOK);
        form_.StartFertigBtnClick();
        EXPECT_EQ(form_.WinZustand(), 1);
        fs::remove(screenshots() + "20260302-093000-001.png");
        // The same click succeeds once the name is free, and the state goes to 0 with exactly one
        // file in the list.
        form_.StartFertigBtnClick();
    }
    EXPECT_EQ(form_.WinZustand(), 0);
    ASSERT_EQ(form_.ChronikDateiList().size(), 1u);
    const CxImage whole = Gelesen(form_.ChronikDateiList()[0]);
    EXPECT_EQ(whole.GetWidth(), 1920u);
    EXPECT_EQ(whole.GetHeight(), 1080u);
}

TEST_F(InkpaneOutput, TheMailGetsScreenshotAndTheFileAndACancelDeletesIt) {
    std::vector<platform::MailRequest> mails;
    ULONG answer = SUCCESS_SUCCESS;
    platform::SetMailSender([&](const platform::MailRequest& request) {
        mails.push_back(request);
        // Checked while the mail is being sent, because a cancelled mail's picture is deleted
        // right after the sender returns.
        EXPECT_TRUE(fs::exists(request.attachments.at(0)));
        return answer;
    });
    ModalAnswers answers;
    // Each mail ends in one message box, for success or for failure, so two answers are prepared.
    answers.Return(ModalKind::MessageBox, IDOK).Return(ModalKind::MessageBox, IDOK);
    form_.EmailVersenden(0);
    // The sender holds this variable by reference, so the change makes the second mail end as
    // cancelled.
    answer = MAPI_USER_ABORT;
    form_.EmailVersenden(1);
    // The sender refers to local variables of this test and must not outlive it.
    platform::SetMailSender(nullptr);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].subject, "Screenshot");
    // The form gives no recipient; the user picks one in the mail program.
    EXPECT_TRUE(mails[0].to.empty());
    EXPECT_TRUE(fs::exists(mails[0].attachments[0]));
    EXPECT_FALSE(fs::exists(mails[1].attachments[0]));
    ASSERT_EQ(form_.EmailDateiList().size(), 1u);
    EXPECT_EQ(answers.Requests().at(1).text,
              "Der E-Mail-Versand wurde abgebrochen oder es ist ein Fehler aufgetreten.");

    // At the end: Cancel keeps the program, No keeps the file, Yes deletes it.
    answers.Return(ModalKind::MessageBox, IDCANCEL);
    SendMessage(form_.m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(form_.m_hWnd));
    // The count is 1 after two mails, so the cancelled one gave its number back.
    EXPECT_NE(answers.Requests().back().text.find("1 E-Mail-Screenshot(s) wurde(n) im Ordner "), std::string::npos);
    answers.Return(ModalKind::MessageBox, IDNO);
    SendMessage(form_.m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(fs::exists(mails[0].attachments[0]));
}

TEST_F(InkpaneOutput, YesAtTheEndDeletesTheMailedPictures) {
    platform::SetMailSender([](const platform::MailRequest&) { return ULONG(SUCCESS_SUCCESS); });
    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    form_.EmailVersenden(0);
    platform::SetMailSender(nullptr);
    // Read before the window closes, so that the check afterwards needs nothing from the form.
    const std::string file = platform::NativePath(form_.EmailDateiList().at(0));
    ASSERT_TRUE(fs::exists(file));
    answers.Return(ModalKind::MessageBox, IDYES);
    SendMessage(form_.m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(InkpaneOutput, CopyAndSaveAsTakeTheDrawingWithoutTheToolSymbol) {
    // Puts the pointer over the drawing, where the tool symbol would appear if the copy included
    // it.
    move(1500, 500);
    form_.ClipBtnClick();
    HBITMAP copied = BildAusZwischenablage(form_.m_hWnd);
    ASSERT_NE(copied, nullptr);
    // Nothing has been drawn, so the copy must match the original screen picture pixel for pixel.
    EXPECT_EQ(BildPixel(copied), BildPixel(form_.OrigScrBmp()));
    // The bitmap read back from the clipboard belongs to the test.
    DeleteObject(copied);

    // Refused although it names a JPEG: no file may appear, and the message must give the reason.
    const std::string target = platform::testing::InProgramFolder("Bild.JPEG");
    ModalAnswers answers;
    answers.Choose(ModalKind::SaveFile, {target}).Return(ModalKind::MessageBox, IDOK);
    form_.Speichernunter1Click();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(answers.Requests().back().text, "Speichern fehlgeschlagen wegen ungültiger Dateinamenserweiterung.");
    const std::string good = platform::testing::InProgramFolder("Bild.JPG");
    answers.Choose(ModalKind::SaveFile, {good});
    form_.Speichernunter1Click();
    // Upper-case ".JPG" is accepted. Gelesen expects a Windows path, so the native one is
    // converted first.
    EXPECT_EQ(Gelesen(platform::WindowsPathFromNative(good)).GetType(), DWORD(CXIMAGE_FORMAT_JPG));
}

} // namespace
} // namespace inkpane::testing
