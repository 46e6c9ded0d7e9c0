#pragma once
// What the two page views that host a news-table window share: creating the window over the view's
// client area, the title width their size gives, and the keys they keep from the window and the
// page frame's accelerators.
#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "lmr/views/page_extra_block.h"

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
// True for the key-down messages the news views swallow.
bool IsSwallowedNewsKey(const MSG* msg);
// A view hears the news flash's pushes (3018) while its window lives and shows the latest pushed
// item once the service has stored it, on this message it posts itself.
inline constexpr UINT kShowPushedNewsMessage = WM_USER + 0x2F1;
void ListenToNewsFlash(CWnd* view);
void StopListeningToNewsFlash(CWnd* view);
// What both host views do with a message before their page container: the information module's
// operations are not theirs (-1), the view draws nothing of its own (the window takes the colour
// scheme instead), and pushes reach the window. True when the message was taken, with its result.
template <typename View> bool HandleNewsHostMessage(View& view, UINT message, LRESULT& result) {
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
        if (view.HasNewsWindow())
            view.GetNewsWindow().ApplyTheme();
        PAINTSTRUCT paint;
        ::BeginPaint(view.m_hWnd, &paint);
        ::EndPaint(view.m_hWnd, &paint);
        result = 0;
        return true;
    }
    case kFlashNewsMessage:
        view.PostMessage(kShowPushedNewsMessage);
        result = 0;
        return true;
    case kShowPushedNewsMessage:
        view.ShowPushedNews();
        result = 0;
        return true;
    case WM_DESTROY:
        StopListeningToNewsFlash(&view);
        return false;
    default:
        return false;
    }
}

// The window procedure of both host views: their own messages above, then the page container's;
// a size change fits the hosted window to the client and its titles to the room the view's
// TitleRoom leaves them. `sizing` is set while the page container handles the size: its re-layout
// then must not lay the window out again, as folding resizes the view.
template <typename View>
LRESULT NewsHostWindowProc(View& view, bool& sizing, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleNewsHostMessage(view, message, result))
        return result;
    if (message != WM_SIZE)
        return view.CViewCutPage::WindowProc(message, wParam, lParam);
    sizing = true;
    result = view.CViewCutPage::WindowProc(message, wParam, lParam);
    sizing = false;
    if (!view.HasNewsWindow())
        return result;
    const int cx = LOWORD(lParam);
    auto& window = view.GetNewsWindow();
    ::MoveWindow(window.GetHWND(), 0, 0, cx, HIWORD(lParam), TRUE);
    window.SetTitleWidth(TitleWidthForRoom(View::TitleRoom(cx), window.GetTitleWidth()));
    window.RefitTitles();
    return result;
}

// What both host views keep in their extra block of a page file: their help text and word, then
// the page record.
template <typename View> void SerializeNewsHostExtra(View& view, CArchive& ar, WORD& helpWord) {
    CString text = view.GetHelpText();
    SerializePageExtra(ar, text, helpWord, view.GetPageRecord());
    if (ar.IsLoading())
        view.SetHelpText(text);
}
