#include "rorovozi/skin_manager.h"

#include <algorithm>

#include "platform/gdi/cdc.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/defer_window_pos.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "rorovozi/skin/render_manager.h"
#include "rorovozi/trading_context.h"

namespace {

constexpr COLORREF kFrameBackground = RGB(32, 32, 32);
constexpr int kButtonHeight = 20;
constexpr int kCloseOffset = 41, kCloseWidth = 39;
constexpr int kMaximiseOffset = 69, kMinimiseOffset = 97, kSmallButtonWidth = 28;
constexpr int kDeferRoom = 64;

const char* const kCloseImages[4] = {
    "\\Res\\Button\\btn_close_normal.png", "\\Res\\Button\\btn_close_highlight.png",
    "\\Res\\Button\\btn_close_down.png", "\\Res\\Button\\btn_close_normal.png"};
const char* const kMaximiseImages[4] = {
    "\\Res\\Button\\btn_max_normal.png", "\\Res\\Button\\btn_max_highlight.png",
    "\\Res\\Button\\btn_max_down.png", "\\Res\\Button\\btn_max_normal.png"};
const char* const kRestoreImages[4] = {
    "\\Res\\Button\\btn_restore_normal.png", "\\Res\\Button\\btn_restore_highlight.png",
    "\\Res\\Button\\btn_restore_down.png", "\\Res\\Button\\btn_restore_normal.png"};
const char* const kMinimiseImages[4] = {
    "\\Res\\Button\\btn_mini_normal.png", "\\Res\\Button\\btn_mini_highlight.png",
    "\\Res\\Button\\btn_mini_down.png", "\\Res\\Button\\btn_mini_normal.png"};

// The rectangle kept before the last maximise, one for the whole program.
CRect& savedFrameRect() {
    static CRect rect;
    return rect;
}

} // namespace

IMPLEMENT_DYNAMIC(CSkinManager, CSkinDialog)

BEGIN_MESSAGE_MAP(CSkinManager, CSkinDialog)
ON_COMMAND(CSkinManager::kMinimiseButton, &CSkinManager::OnMinimise)
ON_COMMAND(CSkinManager::kMaximiseButton, &CSkinManager::OnMaximiseRestore)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSkinManager::CSkinManager() : CSkinDialog(kTemplateId, nullptr) {}

CSkinManager::~CSkinManager() = default;

BOOL CSkinManager::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    m_backImage = CRenderManager::GetInstance()->GetImage(GetTradingContext().ResourceProbePath);
    GetTradingContext().Frames.push_back(this);
    CRect client;
    GetClientRect(&client);
    createFrameButton(m_close, kCloseButton, client.Width() - kCloseOffset, kCloseWidth, kCloseImages);
    if (m_frameKind != kEmbeddedFrame) {
        createFrameButton(m_maximise, kMaximiseButton, client.Width() - kMaximiseOffset, kSmallButtonWidth,
                          kMaximiseImages);
        createFrameButton(m_minimise, kMinimiseButton, client.Width() - kMinimiseOffset, kSmallButtonWidth,
                          kMinimiseImages);
    }
    return TRUE;
}

void CSkinManager::createFrameButton(CSkinButton& button, int id, int x, int width,
                                     const char* const images[4]) {
    button.Create("", WS_CHILD | WS_VISIBLE, CRect(x, 0, x + width, kButtonHeight), this,
                  static_cast<UINT>(id));
    button.SetBackImage(images[0], images[1], images[2], images[3]);
    button.SetButtonType(CSkinButton::kPushButton);
    button.SetParentSkin(this);
}

void CSkinManager::setMaximiseImages(bool restore) {
    const char* const* images = restore ? kRestoreImages : kMaximiseImages;
    m_maximise.SetBackImage(images[0], images[1], images[2], images[3]);
}

void CSkinManager::OnDrawClient(CDC* dc, int width, int height) {
    dc->FillSolidRect(0, 0, width, height, kFrameBackground);
    if (m_backImage && !m_backImage->IsNull())
        m_backImage->DrawExtrude(dc, CRect(0, 0, width, height), false, 1);
}

void CSkinManager::OnMinimise() {
    ShowWindow(SW_MINIMIZE);
}

void CSkinManager::OnMaximiseRestore() {
    if (!m_maximised) {
        GetWindowRect(&savedFrameRect());
        setMaximiseImages(true);
        CRect workArea;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
        MoveWindow(&workArea);
        m_maximised = true;
    } else {
        setMaximiseImages(false);
        MoveWindow(&savedFrameRect());
        m_maximised = false;
    }
}

void CSkinManager::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!m_maximised && m_frameKind != kEmbeddedFrame) {
        CPoint screen;
        GetCursorPos(&screen);
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    }
    CSkinDialog::OnLButtonDown(nFlags, point);
}

void CSkinManager::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (m_frameKind != kEmbeddedFrame)
        OnMaximiseRestore();
    CSkinDialog::OnLButtonDblClk(nFlags, point);
}

void CSkinManager::OnSize(UINT nType, int cx, int cy) {
    CSkinDialog::OnSize(nType, cx, cy);
    if (!m_close.GetSafeHwnd())
        return;
    constexpr UINT kKeep = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    HDWP batch = BeginDeferWindowPos(kDeferRoom);
    batch = DeferWindowPos(batch, m_close.GetSafeHwnd(), nullptr, cx - kCloseOffset, 0, 0, 0, kKeep);
    if (m_frameKind != kEmbeddedFrame && m_maximise.GetSafeHwnd()) {
        batch =
            DeferWindowPos(batch, m_maximise.GetSafeHwnd(), nullptr, cx - kMaximiseOffset, 0, 0, 0, kKeep);
        batch =
            DeferWindowPos(batch, m_minimise.GetSafeHwnd(), nullptr, cx - kMinimiseOffset, 0, 0, 0, kKeep);
    }
    EndDeferWindowPos(batch);
    Invalidate(FALSE);
}

void CSkinManager::OnDestroy() {
    auto& frames = GetTradingContext().Frames;
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    CRenderManager::GetInstance()->RemoveImage(m_backImage);
    CSkinDialog::OnDestroy();
}
