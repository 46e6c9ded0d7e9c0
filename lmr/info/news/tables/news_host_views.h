#pragma once
// What the two page views that host a news-table window share: creating the window over the view's
// client area, the title width their size gives, and the keys they keep from the window and the
// page frame's accelerators; and the host view itself.
#include "lmr/chart/framework/uo_base.h"
#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "lmr/info/web/browser_keys.h"
#include "lmr/views/page_extra_block.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/registered_messages.h"
#include "platform/base/archive.h"
#include "platform/base/win_types.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_api.h"

class CWnd;
struct MSG;
namespace DuiLib {
class CWindowWnd;
}

// The hosted window as a visible child over the client rectangle, with the focus; false when it could
// not be made.
bool CreateHostedNewsWindow(DuiLib::CWindowWnd& window, CWnd* view);
// The title width in characters of a window whose host has `room` pixels left for titles:
// room / 7.5 rounded, or the old width when there is no room.
int TitleWidthForRoom(int room, int oldWidth);
// A view hears the news flash's pushes (3018) while its window lives and shows the latest pushed
// item once the service has stored it, on this message it posts itself.
inline constexpr UINT kShowPushedNewsMessage = WM_USER + 0x2F1;
void ListenToNewsFlash(CWnd* view);
void StopListeningToNewsFlash(CWnd* view);

// A page view hosting one news side window (`Window`) over its whole client area. `View` is the view
// itself, which gives the room its titles have (`static int TitleRoom(int cx)`).
template <typename View, typename Window> class CNewsHostView : public CViewCutPage, public CUOHelpID {
public:
    Window& GetNewsWindow() { return m_newsWnd; }
    bool HasNewsWindow() const { return m_newsWnd.GetHWND() != nullptr && ::IsWindow(m_newsWnd.GetHWND()); }
    void ShowPushedNews() {
        if (HasNewsWindow())
            m_newsWnd.ShowPushedNews();
    }

    BOOL PreTranslateMessage(MSG* msg) override {
        if (IsBrowserWithheldKeyDown(msg))
            return TRUE;
        return CViewCutPage::PreTranslateMessage(msg);
    }
    // A settings change repaints the window in the new scheme; a new rectangle lays it out again.
    void RedrawAll(UINT, void*) override { Invalidate(FALSE); }
    void SetPageRect(RECT, int) override {
        if (!m_bSizing && HasNewsWindow())
            m_newsWnd.UpdateLayout();
    }
    // The help text and word, then the page record, after the class name in a page file.
    void SerializeViewExtra(CArchive& ar) override {
        CString text = GetHelpText();
        SerializePageExtra(ar, text, m_helpWord, GetPageRecord());
        if (ar.IsLoading())
            SetHelpText(text);
    }
    // The view's own messages, then the page container's; a size change fits the window to the client
    // and its titles to the room the view leaves them. `m_bSizing` is set while the page container
    // handles the size: its re-layout then must not lay the window out again, as folding resizes the
    // view.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (HandleHostMessage(message, result))
            return result;
        if (message != WM_SIZE)
            return CViewCutPage::WindowProc(message, wParam, lParam);
        m_bSizing = true;
        result = CViewCutPage::WindowProc(message, wParam, lParam);
        m_bSizing = false;
        if (!HasNewsWindow())
            return result;
        const int cx = LOWORD(lParam);
        ::MoveWindow(m_newsWnd.GetHWND(), 0, 0, cx, HIWORD(lParam), TRUE);
        m_newsWnd.SetTitleWidth(TitleWidthForRoom(View::TitleRoom(cx), m_newsWnd.GetTitleWidth()));
        m_newsWnd.RefitTitles();
        return result;
    }

protected:
    // Creates the window over the view and lets it hear the news flash; false when there is none.
    bool CreateNewsWindow() {
        if (HasNewsWindow() || !CreateHostedNewsWindow(m_newsWnd, this))
            return false;
        m_newsWnd.SetHostView(this);
        ListenToNewsFlash(this);
        return true;
    }

    Window m_newsWnd;

private:
    // The information module's operations are not the view's (-1), the view draws nothing of its own
    // (the window takes the colour scheme instead), and pushes reach the window.
    bool HandleHostMessage(UINT message, LRESULT& result) {
        if (message == messages::InfoModuleOperateMessage()) {
            result = -1;
            return true;
        }
        switch (message) {
        case WM_ERASEBKGND:
            result = TRUE;
            return true;
        case WM_PAINT: {
            // The hosted window covers the view; painting the view would cover the window.
            if (HasNewsWindow())
                m_newsWnd.ApplyTheme();
            PAINTSTRUCT paint;
            ::BeginPaint(m_hWnd, &paint);
            ::EndPaint(m_hWnd, &paint);
            result = 0;
            return true;
        }
        case kFlashNewsMessage:
            PostMessage(kShowPushedNewsMessage);
            result = 0;
            return true;
        case kShowPushedNewsMessage:
            ShowPushedNews();
            result = 0;
            return true;
        case WM_DESTROY:
            StopListeningToNewsFlash(this);
            return false;
        default:
            return false;
        }
    }

    WORD m_helpWord = 0;
    bool m_bSizing = false;
};
