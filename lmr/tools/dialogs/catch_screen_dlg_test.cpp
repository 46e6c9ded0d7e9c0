// The screen capture over a known window: the rectangle drawn on the frozen screen goes with the
// watermark to the clipboard or to a file, and the hint panel follows what the user does.
#include "lmr/tools/dialogs/catch_screen_dlg.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/packed_dib.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using platform::ModalKind;

// Edge length of a cell in pixels; CellColour divides by it, so points of one cell share a colour.
constexpr int kCell = 10;
// Screen coordinates of the known window, 400 x 300 pixels or 40 x 30 cells.
constexpr RECT kPainted = {100, 100, 500, 400};
// A cell of the known window in a colour of its own, for the pixel line.
constexpr POINT kOddCell = {150, 130};
// Three different small values reveal swapped channels, and the blue of 3 cannot come from the
// formula, which uses 90.
constexpr COLORREF kOddColour = RGB(1, 2, 3);

// Every 10 x 10 cell in a colour of its own, so a picture's pixels tell where they came from.
COLORREF CellColour(int x, int y) {
    // Integer division compares cells and not points: (152, 132) falls in cell (15, 13), as does
    // (150, 130).
    if (x / kCell == kOddCell.x / kCell && y / kCell == kOddCell.y / kCell)
        return kOddColour;
    // The product is taken before the remainder: at (420, 300) red is 40 + 210 % 200 = 50 and
    // green is 40 + 210 % 200 = 50. Values stay within 40 to 239, so they fit a byte. Red repeats
    // after 40 cells, exactly the window's width, so no two columns of the window look alike.
    return RGB(40 + (x / kCell) * 5 % 200, 40 + (y / kCell) * 7 % 200, 90);
}

// Paints the cells at client positions but colours them by screen position, so a test can ask
// CellColour directly with the coordinates of a captured rectangle.
LRESULT CALLBACK PaintCells(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(hwnd, &paint);
    for (int y = kPainted.top; y < kPainted.bottom; y += kCell) {
        for (int x = kPainted.left; x < kPainted.right; x += kCell) {
            const RECT cell = {x - kPainted.left, y - kPainted.top, x - kPainted.left + kCell,
                               y - kPainted.top + kCell};
            HBRUSH brush = ::CreateSolidBrush(CellColour(x, y));
            ::FillRect(dc, &cell, brush);
            ::DeleteObject(brush);
        }
    }
    ::EndPaint(hwnd, &paint);
    return 0;
}

// COLORREF keeps red in its lowest byte while the picture's pixels keep blue there, so the
// channels are reordered: 0xFF010203 becomes RGB(1, 2, 3). Alpha is dropped.
COLORREF Rgb(uint32_t argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The reverse of Rgb, with full alpha added so that the colour counts as opaque when it is mixed
// with the watermark.
uint32_t Argb(COLORREF colour) {
    return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Returns an empty picture when the clipboard cannot be opened or holds no DIB, which the size
// checks of the caller then report. The memory block stays the clipboard's property, so it is
// unlocked but not freed.
platform::ArgbImage ClipboardPicture() {
    platform::ArgbImage picture;
    if (!::OpenClipboard(nullptr))
        return picture;
    if (HANDLE block = ::GetClipboardData(CF_DIB)) {
        const auto* bytes = static_cast<const char*>(::GlobalLock(block));
        platform::DecodePackedDib(std::string(bytes, ::GlobalSize(block)), picture);
        ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return picture;
}

// Puts a window with known colours on the screen and the watermark picture in the program folder,
// so that a capture can be checked pixel by pixel against both.
class CatchScreenDlgTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        const std::string mark = "Face/3/images/shuiyin.png";
        std::filesystem::create_directories(platform::testing::InProgramFolder("Face/3/images"));
        std::filesystem::copy_file(std::string(LMR_RUNTIME_DIR) + "/" + mark,
                                   platform::testing::InProgramFolder(mark));
        std::string png;
        ASSERT_TRUE(platform::ReadWholeFile(platform::testing::InProgramFolder(mark), png));
        platform::DecodedImage decoded;
        ASSERT_TRUE(platform::DecodePng(png, decoded));
        // Kept decoded, so the tests can compute the blended colour themselves.
        watermark = decoded.frames.front();
        WNDCLASS wc{};
        wc.lpfnWndProc = PaintCells;
        wc.lpszClassName = "CaptureTestCells";
        platform::testing::RegisterTestClass(&wc);
        known = platform::testing::CreateTestWindow("CaptureTestCells", WS_POPUP | WS_VISIBLE, kPainted);
        ASSERT_NE(known, nullptr);
        ::UpdateWindow(known);
        // The cells must be on the screen before a test constructs its dialog, because the dialog
        // copies the screen in its constructor.
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        platform::testing::DestroyTestWindows();
        // Emptied so that a picture left by one test cannot satisfy the next.
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }

    // Runs the capture; act sees it open with the user's rectangle drawn from `from` to `to`.
    // `more` queues the answers for what the capture itself asks.
    INT_PTR Run(POINT from, POINT to, const std::function<void(CCatchScreenDlg&, HWND)>& act,
                const std::function<void(platform::testing::ModalAnswers&)>& more = {}) {
        // The answers are queued before DoModal, which does not return until the dialog ends; act
        // runs inside that call, while the dialog is still alive.
        platform::testing::ModalAnswers answers;
        CCatchScreenDlg dialog(nullptr);
        answers.Act(
            ModalKind::Dialog,
            [&](HWND window) {
                ::SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
                ::SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
                ::SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
                ::UpdateWindow(window);
                act(dialog, window);
            },
            IDCANCEL, CCatchScreenDlg::kTemplateId);
        if (more)
            more(answers);
        const INT_PTR result = dialog.DoModal();
        // Copied into the fixture because answers ends with this function, and Asked reads the
        // requests afterwards.
        requests = answers.Requests();
        return result;
    }
    // Compares the whole text of the message box, so a partly matching message does not count.
    bool Asked(const char* message) const {
        for (const auto& request : requests) {
            if (request.kind == ModalKind::MessageBox && request.text == message)
                return true;
        }
        return false;
    }

    // The picture holds the screen inside the rectangle, with the watermark's lower right corner
    // 15 pixels inside its right edge and 20 inside its bottom edge.
    void ExpectCapturedWithWatermark(const platform::ArgbImage& picture, const CRect& area) const {
        // The size is asserted first: a wrong size leaves this helper before pixels outside the
        // picture are read.
        ASSERT_EQ(picture.width, area.Width());
        ASSERT_EQ(picture.height, area.Height());
        EXPECT_EQ(Rgb(picture.At(0, 0)), CellColour(area.left, area.top));
        EXPECT_EQ(Rgb(picture.At(picture.width - 1, 0)), CellColour(area.right - 1, area.top));
        // For the area (124, 134, 420, 300) the picture is 296 x 166, so right is 281 and bottom
        // 146. The mark's last pixel then lies at (280, 145), above the screen point (404, 279).
        const int right = picture.width - CCatchScreenDlg::kWatermarkRightInset;
        const int bottom = picture.height - CCatchScreenDlg::kWatermarkBottomInset;
        const platform::ArgbImage& mark = watermark;
        const uint32_t corner = mark.At(mark.width - 1, mark.height - 1);
        const COLORREF under = CellColour(area.left + right - 1, area.top + bottom - 1);
        // The expected colour is the mark's corner pixel blended over the cell below it by that
        // pixel's own alpha.
        const uint32_t mixed = platform::MixPixel(Argb(under), corner, platform::Alpha(corner));
        EXPECT_EQ(Rgb(picture.At(right - 1, bottom - 1)), Rgb(mixed));
        // Makes sure that the corner pixel is visible at all; a transparent one would let the
        // check above pass without any watermark.
        EXPECT_NE(Rgb(mixed), under);
        // The pixel diagonally past the corner, and below it the one just left of the mark, must
        // show the plain screen, which fixes the mark's place from both sides.
        EXPECT_EQ(Rgb(picture.At(right, bottom)), CellColour(area.left + right, area.top + bottom));
        EXPECT_EQ(Rgb(picture.At(right - mark.width - 1, bottom - 1)),
                  CellColour(area.left + right - mark.width - 1, area.top + bottom - 1));
    }

    HWND known = nullptr;
    platform::ArgbImage watermark;
    std::vector<platform::ModalRequest> requests;
};

TEST_F(CatchScreenDlgTest, ADoubleClickInsideTheRectangleCopiesItWithTheWatermarkAndEnds) {
    // The rectangle starts 4 pixels past the press, as the user's first move makes it.
    const CRect area(124, 134, 420, 300);
    const INT_PTR result = Run({120, 130}, {420, 300}, [&](CCatchScreenDlg& dialog, HWND window) {
        // Checked before the double click, which closes the dialog.
        EXPECT_EQ(dialog.SelectionRect(), area);
        ::SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 200));
    });
    EXPECT_EQ(result, IDOK);
    // The dialog is gone by now, so this also shows that the clipboard's picture does not depend
    // on it.
    ExpectCapturedWithWatermark(ClipboardPicture(), area);
    EXPECT_TRUE(std::filesystem::exists(platform::NativePath(std::string(GetAppPath() + "btTemp.bmp"))));
}

TEST_F(CatchScreenDlgTest, ARectangleDrawnUpwardsIsNormalisedAndClippedToTheScreen) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const CCatchScreenDlg* shown = nullptr;
    // The press lies beyond the right edge, so the tracker holds (width + 44, 304, 400, 200).
    // Normalised and clipped to the screen, that is width - 400 across and 304 - 200 = 104 down.
    Run({width + 40, 300}, {400, 200}, [&](CCatchScreenDlg& dialog, HWND window) {
        shown = &dialog;
        HBITMAP copy = dialog.CaptureSelection(dialog.SelectionRect(), false, false);
        ASSERT_NE(copy, nullptr);
        BITMAP size{};
        ::GetObject(copy, sizeof size, &size);
        EXPECT_EQ(size.bmWidth, width - 400);
        EXPECT_EQ(size.bmHeight, 304 - 200);
        ::DeleteObject(copy);
        // A rectangle without width yields null even when the clipboard and the watermark are
        // asked for.
        EXPECT_EQ(dialog.CaptureSelection(CRect(10, 10, 10, 40), true, true), nullptr);
        ::SendMessage(window, WM_COMMAND, CCaptureToolBar::kCloseCommand, 0);
    });
    // The pointer is compared but not followed, as the dialog no longer exists. It proves that the
    // callback ran; otherwise its checks would have been skipped unnoticed.
    EXPECT_NE(shown, nullptr);
}

TEST_F(CatchScreenDlgTest, SavingWritesTheWatermarkedPictureAndSaysSoOnlyWhenItWasWritten) {
    // The press at (160, 160) plus the 4 pixels of the first move gives the corner (164, 164).
    const CRect area(164, 164, 300, 260);
    const std::string saved = std::string(GetAppPath()) + "截图.bmp";
    // One path and the message it must bring, together with the one it must not. The second path
    // names a folder that is not there, so writing fails.
    struct Case {
        std::string path;
        const char* told;
        const char* notTold;
    };
    const Case cases[] = {
        {saved, "保存完毕！", "保存失败！"},
        {std::string(GetAppPath()) + "没有的目录\\截图.bmp", "保存失败！", "保存完毕！"},
    };
    for (const Case& c : cases) {
        const INT_PTR result = Run(
            {160, 160}, {300, 260},
            [&](CCatchScreenDlg&, HWND window) {
                ::SendMessage(window, WM_COMMAND, CCaptureToolBar::kSaveCommand, 0);
            },
            [&](platform::testing::ModalAnswers& answers) { answers.Choose(ModalKind::SaveFile, {c.path}); });
        // The dialog ends with IDOK in both cases; the message box is what tells success from
        // failure.
        EXPECT_EQ(result, IDOK) << c.path;
        EXPECT_TRUE(Asked(c.told)) << c.path;
        EXPECT_FALSE(Asked(c.notTold)) << c.path;
    }
    // Read after both runs, so the file of the successful save must also have survived the failed
    // one.
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(platform::NativePath(saved), bytes));
    platform::DecodedImage file;
    ASSERT_TRUE(platform::DecodeBmp(bytes, file));
    ExpectCapturedWithWatermark(file.frames.front(), area);
}

TEST_F(CatchScreenDlgTest, TheHintPanelFollowsTheStateAndNamesThePixelUnderTheCursor) {
    // Plain strings, filled while the dialog is open, because the texts they come from end with it
    // inside Run.
    std::string drawingText;
    std::string selectedText;
    std::string pixelLine;
    std::string afterRightButton;
    bool openAfterRightButton = false;
    const INT_PTR result = Run({120, 120}, {300, 200}, [&](CCatchScreenDlg& dialog, HWND window) {
        selectedText = dialog.Instruction().GetString();
        ::SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(kOddCell.x + 2, kOddCell.y + 2));
        // The cursor is at (152, 132), inside the rectangle (124, 124, 300, 200), where nothing is
        // dimmed, so the pixel keeps the odd cell's exact colour.
        pixelLine = dialog.PixelLine().GetString();
        ::SendMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 600));
        ::SendMessage(window, WM_RBUTTONUP, 0, MAKELPARAM(10, 600));
        afterRightButton = dialog.Instruction().GetString();
        // One right click must have removed the rectangle without closing the window.
        openAfterRightButton = ::IsWindow(window) && !dialog.HasRectangle();
        ::SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(700, 500));
        // With the old rectangle gone, the press starts a new one, so the text is that of the
        // drawing state until the button is released.
        drawingText = dialog.Instruction().GetString();
        ::SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(800, 600));
        // Esc drops the rectangle first, then leaves.
        ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        // The first cancel only drops the rectangle; the second, sent after this check, ends the
        // dialog.
        EXPECT_FALSE(dialog.HasRectangle());
        ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(selectedText,
              "\r\n\r\n·鼠标在矩形边缘调整大小\r\n\r\n·矩形内双击鼠标左键保存\r\n\r\n·点击鼠标右键重新选择");
    EXPECT_EQ(pixelLine, "\r\n\r\n·当前像素RGB(1,2,3)");
    EXPECT_TRUE(openAfterRightButton);
    EXPECT_EQ(afterRightButton, "\r\n\r\n·按下鼠标左键不放选择截取\r\n\r\n·ESC键、鼠标右键退出");
    EXPECT_EQ(drawingText, "\r\n\r\n·松开鼠标左键确定截取范围\r\n\r\n·ESC键退出");
}

// Does not use Run, which would draw a rectangle first and so turn the right click into a drop.
TEST_F(CatchScreenDlgTest, TheRightButtonWithoutARectangleLeaves) {
    platform::testing::ModalAnswers answers;
    CCatchScreenDlg dialog(nullptr);
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            ::SendMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(50, 50));
            ::SendMessage(window, WM_RBUTTONUP, 0, MAKELPARAM(50, 50));
        },
        IDOK, CCatchScreenDlg::kTemplateId);
    // Act was given IDOK, so the IDCANCEL expected here differs from the value the test itself
    // supplied.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
