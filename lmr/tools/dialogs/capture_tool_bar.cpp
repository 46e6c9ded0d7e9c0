/*
 * Builds and places a small tool bar of three picture buttons, reading PNG resources into an image
 * list that the tool bar window then uses. Create makes the list, the window and the buttons, and
 * the methods that show, hide or move the bar do nothing until the window exists. The object owns
 * both handles and gives them up in its destructor, unless Reset has made it forget them.
 */
#include "lmr/tools/dialogs/capture_tool_bar.h"

#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/load_image.h"
#include "platform/window/input_api.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <fstream>
#include <iterator>

namespace {

constexpr UINT kPictures[] = {10396, 10397, 10398};
constexpr WPARAM kOldButtonRecordSize = 20;
constexpr int kGapBelow = 2;

// The picture laid over opaque white: the bar's buttons have no mask.
HBITMAP OverWhite(const platform::ArgbImage& picture) {
    platform::ArgbImage flat = picture;
    for (uint32_t& pixel : flat.pixels) {
        // The alpha is taken as not yet multiplied into the channels. An alpha of 0 gives white
        // and 255 the channel unchanged; black at 128 becomes 255 * 127 / 255 = 127.
        const uint32_t alpha = pixel >> 24;
        uint32_t mixed = 0xFF000000u;
        for (int shift : {0, 8, 16}) {
            const uint32_t channel = (pixel >> shift) & 0xFF;
            mixed |= ((channel * alpha + 255 * (255 - alpha)) / 255) << shift;
        }
        pixel = mixed;
    }
    return platform::CreateBitmapFromImage(flat);
}

} // namespace

CCaptureToolBar::~CCaptureToolBar() {
    // The window may already have gone along with its parent, hence the check. It goes before the
    // image list, which a tool bar uses but does not own.
    if (m_toolBar != nullptr && ::IsWindow(m_toolBar))
        ::DestroyWindow(m_toolBar);
    DestroyImageList();
}

// Returns 1 with the picture's first frame in `out`. A resource that is not found, is empty or
// does not decode gives 0 and leaves `out` as it was.
int CCaptureToolBar::LoadPngResource(UINT resourceId, LPCSTR, platform::ArgbImage& out) {
    const std::string path = platform::FindImageResource(MAKEINTRESOURCE(resourceId), IMAGE_BITMAP);
    if (path.empty())
        return 0;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    platform::DecodedImage decoded;
    if (bytes.empty() || !platform::DecodePng(bytes, decoded) || decoded.frames.empty())
        return 0;
    out = std::move(decoded.frames.front());
    return 1;
}

int CCaptureToolBar::Create(CWnd* parent) {
    // An existing image list marks a bar that was already created; a second call changes nothing
    // and returns 0.
    if (m_images != nullptr)
        return 0;
    m_parent = parent != nullptr ? parent->m_hWnd : nullptr;
    m_images = ImageList_Create(kButtonSize, kButtonSize, ILC_COLOR32, 1, 1);
    for (UINT id : kPictures) {
        platform::ArgbImage picture;
        if (!LoadPngResource(id, "PNG", picture))
            continue;
        if (HBITMAP bitmap = OverWhite(picture)) {
            // The list copies the bitmap, so it can be deleted straight after.
            ImageList_Add(m_images, bitmap, nullptr);
            ::DeleteObject(bitmap);
        }
    }
    m_toolBar = ::CreateWindowEx(0, TOOLBARCLASSNAME, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0,
                                 m_parent, nullptr, nullptr, nullptr);
    if (m_toolBar == nullptr)
        return 0;
    ::SendMessage(m_toolBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images));
    ::SendMessage(m_toolBar, TB_BUTTONSTRUCTSIZE, kOldButtonRecordSize, 0);
    ::SendMessage(m_toolBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(kButtonSize, kButtonSize));
    for (int i = 0; i < 3; ++i) {
        TBBUTTON button{};
        button.iBitmap = i;
        // Button i shows image i and sends kSaveCommand + i, so the three command ids have to be
        // consecutive.
        button.idCommand = static_cast<int>(kSaveCommand) + i;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = TBSTYLE_CHECKGROUP;
        ::SendMessage(m_toolBar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button));
    }
    ::SendMessage(m_toolBar, TB_AUTOSIZE, 0, 0);
    return 1;
}

// Changes the style bit only; the parent handle kept in m_parent stays as it is.
void CCaptureToolBar::ClearChildStyle() {
    if (m_toolBar != nullptr)
        ::SetWindowLong(m_toolBar, GWL_STYLE,
                        ::GetWindowLong(m_toolBar, GWL_STYLE) & ~static_cast<LONG>(WS_CHILD));
}

void CCaptureToolBar::Show() {
    if (m_toolBar != nullptr)
        ::ShowWindow(m_toolBar, SW_SHOW);
}

void CCaptureToolBar::Hide() {
    if (m_toolBar != nullptr)
        ::ShowWindow(m_toolBar, SW_HIDE);
}

void CCaptureToolBar::DestroyImageList() {
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
    m_images = nullptr;
}

// Forgets the handles without destroying anything, unlike DestroyImageList; afterwards the
// destructor has nothing left to free.
void CCaptureToolBar::Reset() {
    m_images = nullptr;
    m_parent = nullptr;
    m_toolBar = nullptr;
}

// Puts the bar's right edge at x and its top 2 pixels below y, and shows it: a bar 90 wide asked
// to (500,300) starts at (410,302).
void CCaptureToolBar::MoveNear(int x, int y) {
    if (m_toolBar == nullptr)
        return;
    RECT place{};
    ::GetWindowRect(m_toolBar, &place);
    ::SetWindowPos(m_toolBar, HWND_TOP, x - (place.right - place.left), y + kGapBelow, 0, 0,
                   SWP_NOSIZE | SWP_SHOWWINDOW);
}

// Shows the bar as well, since MoveNear does.
void CCaptureToolBar::MoveToCursor() {
    POINT at{};
    ::GetCursorPos(&at);
    MoveNear(at.x, at.y);
}
