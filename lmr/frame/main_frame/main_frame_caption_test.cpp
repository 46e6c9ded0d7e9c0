// The main window's caption as a user meets it: the configured buttons drawn from their pictures,
// a press that starts only what may start, and the account area's invitation.
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/session_device_check.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "lmr/settings/public_data.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/base/threads.h"
#include "platform/base/win_time.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using namespace main_frame_testing;

namespace {

namespace fs = std::filesystem;

// Tests write pictures and ini entries first and call LoadTitleButtons afterwards, because the
// window reads its buttons when that call is made. Positions are then fixed by LayoutTitleButtons,
// so hit tests and presses come after both.
class MainFrameCaptionTest : public MainFrameTest {
protected:
    static CString Profile() { return GetUserPath(kUserPathSettings, 0) + "Quillmere.ini"; }
    static void Entry(const char* key, const char* value) {
        WriteIniString("标题按钮", key, value, Profile());
    }
    // The file on disk: the GBK name as the program's files keep it.
    static fs::path LightPicture(const std::string& name, const std::string& tail = "") {
        // The light suffix follows the whole configured name, extension included: "red.bmp" is
        // looked up as "red.bmp白.bmp". The tail serves entries whose second field is 1, where
        // "blue.bmp" becomes "blue.bmp白.bmp.bmp".
        return platform::NativePath(std::string(GetAppPath()) + "Face\\3\\images\\" + name + "白.bmp" + tail);
    }
};

TEST_F(MainFrameCaptionTest, ButtonsLieRightToLeftAsWideAsTheirPicturesAndShowThem) {
    WriteSolidBitmap(LightPicture("red.bmp"), 20, 16, RGB(250, 0, 0));
    WriteSolidBitmap(LightPicture("blue.bmp", ".bmp"), 30, 16, RGB(0, 0, 250));
    // Of the five entries, 1, 2 and 5 survive and take the indexes 0, 1 and 2. A sixth field is
    // tolerated, as entry 2 shows, and a missing picture does not drop entry 5.
    Entry("1", "red.bmp;0;100;https://a.example/;红");
    Entry("2", "blue.bmp;1;100;;蓝;more");
    Entry("3", "short.bmp;0;100;https://b.example/");
    Entry("4", "..\\red.bmp;0;100;;上一层");
    Entry("5", "none.bmp;0;100;;无图");
    main->LoadTitleButtons();
    const auto& buttons = main->GetTitleButtons();
    ASSERT_EQ(buttons.size(), 3u) << "four fields or a path for a name: passed over";
    EXPECT_EQ(buttons[1].tip, "蓝");
    EXPECT_EQ(buttons[1].doubleExtension, 1);

    CWindowDC dc(main);
    CRect caption(0, 0, 500, 20);
    EXPECT_EQ(main->LayoutTitleButtons(&dc, caption), 1);
    // Layout runs leftwards from the caption's right edge with 3 pixels after each button: 500 -
    // 20 = 480, then 477 - 30 = 447.
    EXPECT_EQ(buttons[0].rect, CRect(480, 0, 500, 20));
    EXPECT_EQ(buttons[1].rect, CRect(447, 0, 477, 20));
    EXPECT_EQ(buttons[2].rect.Width(), 0) << "no picture, no width";
    // The button without a picture still costs its gap: 447 - 3 = 444, minus a width of 0, minus 3
    // again gives 441. What is left of the caption rectangle is handed back through the same
    // argument.
    EXPECT_EQ(caption.right, 441);
    EXPECT_EQ(dc.GetPixel(490, 10), RGB(250, 0, 0));
    EXPECT_EQ(dc.GetPixel(460, 10), RGB(0, 0, 250));
    EXPECT_EQ(main->HitTestTitleButton(490, 10), 0);
    // Row 19 is the last one inside, since the rectangle's bottom of 20 is exclusive.
    EXPECT_EQ(main->HitTestTitleButton(460, 19), 1);
    EXPECT_EQ(main->HitTestTitleButton(478, 10), -1) << "the gap between buttons";
    // The result tells whether the point lies on a button, not whether anything was started: a
    // press in the gap gives 0, a mere move over a button gives 1.
    EXPECT_EQ(main->OnTitleButton(478, 10, TRUE), 0);
    EXPECT_EQ(main->OnTitleButton(490, 10, FALSE), 1) << "a move over a button acts on nothing";
}

TEST_F(MainFrameCaptionTest, TheDarkColourTemplateTakesTheDarkFacesPictures) {
    UseColourTemplate("黑色经典");
    // The two pictures differ in width, 12 against 16, so the laid out width alone tells which
    // face was read.
    WriteSolidBitmap(LightPicture("tone.bmp"), 12, 16, RGB(250, 250, 250));
    WriteSolidBitmap(platform::NativePath(std::string(GetAppPath()) + "Face\\5\\images\\tone.bmp黑.bmp"), 16,
                     16, RGB(10, 10, 10));
    Entry("1", "tone.bmp;0;100;;色");
    main->LoadTitleButtons();
    CWindowDC dc(main);
    CRect caption(0, 0, 300, 20);
    main->LayoutTitleButtons(&dc, caption);
    EXPECT_EQ(main->GetTitleButtons()[0].rect.Width(), 16) << "the dark face's picture";
    EXPECT_EQ(dc.GetPixel(290, 10), RGB(10, 10, 10));
    // The styles hang on the settings object behind a global accessor, not on this fixture, so
    // they are emptied here instead of being left for whatever test runs next.
    GetPublicData()->ListWindowStyles()->RemoveAll();
}

TEST_F(MainFrameCaptionTest, AProgramButtonStartsOnlyAProgramOfTheProgramFolderWithItsFourArguments) {
    // The program writes the arguments it was given.
    const fs::path program = fs::path(InProgramFolder("Rorovozi")) / "Rorovozi";
    fs::create_directories(program.parent_path());
    // The script writes to a temporary name and renames it, so args.txt is complete from the
    // moment it exists and the wait below cannot read half a line. The unnamed stream closes at
    // the end of the statement, before the file is made executable and run.
    std::ofstream(program) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                              "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n";
    fs::permissions(program, fs::perms::owner_all);
    const fs::path outside = fs::path(InProgramFolder("outside.sh"));
    std::ofstream(outside) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/outside-ran\"\n";
    fs::permissions(outside, fs::perms::owner_all);
    WriteSolidBitmap(LightPicture("go.bmp"), 10, 16, RGB(0, 200, 0));
    // Two ways of leaving the program folder come first, a relative step upwards and an absolute
    // path. The permitted program comes last, so waiting for its output also gives a wrongly
    // started script time to leave its mark.
    const std::string absolute = outside.string();
    for (const std::string& address :
         {std::string("..\\program\\outside.sh"), absolute, std::string("Rorovozi\\Rorovozi.exe")}) {
        Entry("1", ("go.bmp;0;1000;" + address + ";交易").c_str());
        main->LoadTitleButtons();
        CWindowDC dc(main);
        CRect caption(0, 0, 300, 20);
        main->LayoutTitleButtons(&dc, caption);
        // A refused address also answers 1, because the press did hit the button at 290 to 300.
        // The refusal shows only in the missing outside-ran file.
        EXPECT_EQ(main->OnTitleButton(295, 10, TRUE), 1) << address;
    }
    const fs::path told = program.parent_path() / "args.txt";
    // The program runs in a process of its own, so its file is polled for, up to 2000 times 10 ms.
    for (int i = 0; i < 2000 && !fs::exists(told); ++i)
        Sleep(10);
    std::ifstream file(told);
    std::string arguments;
    std::getline(file, arguments);
    // For a window handle of 42 and a process id of 7 the line reads "/42 /1 /1 /Class:Quote7".
    const std::string expected = "/" + std::to_string(reinterpret_cast<INT_PTR>(main->m_hWnd)) +
                                 " /1 /1 /Class:Quote" + std::to_string(GetCurrentProcessId());
    EXPECT_EQ(arguments, expected);
    EXPECT_FALSE(fs::exists(InProgramFolder("outside-ran"))) << "nothing outside the program folder starts";
}

TEST_F(MainFrameCaptionTest, TheAccountAreaInvitesToRegisterUntilANamedAccountIsSignedIn) {
    // The second case is the telling one: an account number without a name still gets the
    // invitation, so the name decides.
    const struct {
        const char* account;
        const char* name;
        bool invites;
    } cases[] = {{"", "", true}, {"13800000000", "", true}, {"13800000000", "老张", false}};
    for (const auto& c : cases) {
        // The handle is kept until the end of the loop body, past the drawing that has to see this
        // identity. The lambda refers to the case by reference, which stays valid for that long.
        const ServiceHandle sessionIdentityReader = SessionIdentityReader.Fill([&] {
            return SessionIdentity{c.account, "", "", false, c.name};
        });
        CWindowDC dc(main);
        // A white ground lets the scan below count whatever is not white as drawn text.
        dc.FillSolidRect(0, 0, 400, 30, RGB(255, 255, 255));
        main->DrawAccountArea(&dc, CRect(0, 0, 400, 30));
        int inked = 0;
        int left = 400;
        for (int x = 0; x < 400; ++x)
            for (int y = 0; y < 30; ++y)
                if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                    ++inked;
                    left = std::min(left, x);
                }
        SCOPED_TRACE(c.name);
        EXPECT_GT(inked, 0);
        // Both texts must begin in the right part of the 400 pixel area. The column 340 then
        // separates them: the wide invitation begins left of it, the short name at or beyond it.
        EXPECT_GT(left, 250) << "right-aligned at the buttons";
        // "注册 | 登录" is wider than the two-character name.
        EXPECT_EQ(left < 340, c.invites) << left;
    }
}

// The hovered word's colour in the caption band of the shown window; the columns it covers.
int HoverColumns(CMainFrame* main, int* leftmost) {
    CRect window;
    main->GetWindowRect(&window);
    // Only the window's size enters the layout, so its rectangles count from the window's own
    // corner, as the pixels of a CWindowDC do. No screen offset is needed in the scan.
    const platform::NonClientLayout layout = platform::LayoutNonClient(main->GetStyle(), main->GetExStyle(),
                                                                       SIZE{window.Width(), window.Height()});
    CWindowDC dc(main);
    int columns = 0;
    *leftmost = -1;
    for (int x = layout.caption.left; x < layout.minButton.left; ++x)
        for (int y = layout.caption.top; y < layout.caption.bottom; ++y)
            if (dc.GetPixel(x, y) == RGB(58, 164, 243)) {
                ++columns;
                if (*leftmost < 0)
                    *leftmost = x;
                // Leaving the inner loop at the first match counts a column once, however many of
                // its pixels have the colour.
                break;
            }
    return columns;
}

// The leftmost column of the caption band that holds the account text's colour.
int FirstInkedColumn(CMainFrame* main, COLORREF ink) {
    CRect window;
    main->GetWindowRect(&window);
    const platform::NonClientLayout layout = platform::LayoutNonClient(main->GetStyle(), main->GetExStyle(),
                                                                       SIZE{window.Width(), window.Height()});
    CWindowDC dc(main);
    // Going column by column makes the first match the leftmost one. Scanning rows first would
    // return the leftmost pixel of the topmost inked row instead.
    for (int x = layout.caption.left; x < layout.minButton.left; ++x)
        for (int y = layout.caption.top; y < layout.caption.bottom; ++y)
            if (dc.GetPixel(x, y) == ink)
                return x;
    return -1;
}

TEST_F(MainFrameCaptionTest, TheWordUnderTheMouseTakesTheHoverColour) {
    // The system caption carries the account area where the skinned title row does not show.
    main->GetMenuControlBar()->ShowWindow(SW_HIDE);
    main->ShowWindow(SW_MAXIMIZE);
    MINMAXINFO sizes{};
    main->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
    // The caption is painted on request here, so the scans that follow read finished pixels.
    main->SendMessage(WM_NCPAINT, 0, 0);
    int left = 0;
    EXPECT_EQ(HoverColumns(main, &left), 0) << "nothing hovered";
    const int start = FirstInkedColumn(main, RGB(51, 51, 51));
    ASSERT_GT(start, 0) << "the invitation is drawn in the caption";
    CRect window;
    main->GetWindowRect(&window);
    const platform::NonClientLayout layout = platform::LayoutNonClient(main->GetStyle(), main->GetExStyle(),
                                                                       SIZE{window.Width(), window.Height()});
    // The start column and this middle row count from the window's corner, while WM_NCMOUSEMOVE
    // carries screen coordinates. That is why the messages below add window.left and window.top.
    const int middle = (layout.caption.top + layout.caption.bottom) / 2;
    // Over "注册": it is drawn in the hover colour, from the start of the area.
    main->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(window.left + start + 3, window.top + middle));
    const int registerColumns = HoverColumns(main, &left);
    EXPECT_GT(registerColumns, 5);
    // The hover colour must begin where the plain text began, give or take one column, which shows
    // that the first word changed and not a later one.
    EXPECT_LE(left, start + 1);
    // Away from the words: the hover colour goes.
    main->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(window.left + 5, window.top + middle));
    EXPECT_EQ(HoverColumns(main, &left), 0);
}

} // namespace
