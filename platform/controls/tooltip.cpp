// Tooltips: a pop-up that shows a tool's text after the mouse rests on the tool, fed by the owner's
// RelayEvent calls (or by watching the tool's window itself with TTF_SUBCLASS), asking for texts it
// does not hold with TTN_GETDISPINFO, and able to follow a position given by the program.
#include "platform/controls/tooltip.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/string_table.h"
#include "platform/controls/commctrl_support.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/system_classes.h"

namespace platform {
namespace {

const UINT_PTR kShowTimer = 1;
const UINT_PTR kPopTimer = 2;
const char kRelayProp[] = "LmrTooltipRelay";
const char kRelayProcProp[] = "LmrTooltipRelayProc";

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    ItemText text;
    UINT stringId = 0;
    LPARAM lParam = 0;
};

LRESULT CALLBACK RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class Tooltip : public TableControl<Tooltip> {
public:
    explicit Tooltip(HWND window) : TableControl(window, kPaintsWhole) {}
    ~Tooltip() override;
    static const Table& Messages();

private:
    int FindTool(HWND hwnd, UINT_PTR id) const;
    int ToolAt(HWND hwnd, POINT client) const;
    void Relay(const MSG& msg);
    std::string TextOf(int index);
    void Show(int index);
    void Hide();
    void Subclass(HWND window);
    void Unsubclass(HWND window);
    void FillInfo(const Tool& tool, TOOLINFO* out) const;
    void Paint(HDC dc, const RECT& dirty) override;

    // The messages, one handler each.
    void Pop();
    static void TakeText(Tool& tool, const TOOLINFO& ti);
    static bool HasParam(const TOOLINFO& ti);
    static HWND SubclassedWindow(const Tool& tool);
    int FindTool(const TOOLINFO* ti) const;
    LRESULT AnswerInfo(int index, TOOLINFO* ti);
    LRESULT UpdateTool(const TOOLINFO* ti, bool whole);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDelayTime(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDelayTime(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddTool(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelTool(WPARAM wParam, LPARAM lParam);
    LRESULT OnNewToolRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnRelayEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurrentTool(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnumTools(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetToolInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateTipText(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowFromPoint(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrackActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrackPosition(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTipBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTipTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTipBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTipTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMaxTipWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMaxTipWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMargin(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMargin(WPARAM wParam, LPARAM lParam);
    LRESULT OnPop(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdate(WPARAM wParam, LPARAM lParam);
    SIZE Measure(const std::string& text) const;

    std::vector<Tool> tools_;
    bool active_ = true;
    int current_ = -1;
    int shown_ = -1;
    bool tracking_ = false;
    POINT trackAt_{};
    UINT delays_[4] = {0, 100, 5000, 500};
    bool delaysSet_[4] = {};
    int maxWidth_ = -1;
    COLORREF bk_ = GetSysColor(COLOR_INFOBK);
    COLORREF ink_ = GetSysColor(COLOR_INFOTEXT);
    RECT margin_{2, 2, 2, 2};
    std::string text_;
};

Tooltip::~Tooltip() {
    for (const Tool& tool : tools_)
        if (tool.flags & TTF_SUBCLASS)
            Unsubclass(tool.flags & TTF_IDISHWND ? reinterpret_cast<HWND>(tool.id) : tool.hwnd);
}

int Tooltip::FindTool(HWND hwnd, UINT_PTR id) const {
    for (size_t i = 0; i < tools_.size(); ++i)
        if (tools_[i].hwnd == hwnd && tools_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int Tooltip::ToolAt(HWND hwnd, POINT client) const {
    for (size_t i = 0; i < tools_.size(); ++i) {
        const Tool& tool = tools_[i];
        if (tool.flags & TTF_TRACK)
            continue;
        if (tool.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(tool.id) == hwnd)
                return static_cast<int>(i);
        } else if (tool.hwnd == hwnd && PtInRect(&tool.rect, client)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Tooltip::Relay(const MSG& msg) {
    if (tracking_)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        POINT client{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        int tool = active_ ? ToolAt(msg.hwnd, client) : -1;
        if (tool == current_)
            return;
        bool wasShown = shown_ >= 0;
        Hide();
        current_ = tool;
        KillTimer(hwnd, kShowTimer);
        if (tool >= 0)
            SetTimer(hwnd, kShowTimer, wasShown ? delays_[TTDT_RESHOW] : delays_[TTDT_INITIAL], nullptr);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        KillTimer(hwnd, kShowTimer);
        Hide();
        break;
    case WM_MOUSELEAVE:
        KillTimer(hwnd, kShowTimer);
        Hide();
        current_ = -1;
        break;
    default:
        break;
    }
}

std::string Tooltip::TextOf(int index) {
    Tool& tool = tools_[static_cast<size_t>(index)];
    if (tool.stringId) {
        char buffer[1024] = "";
        LoadString(tool.hinst, tool.stringId, buffer, sizeof buffer);
        return buffer;
    }
    if (!tool.text.callback)
        return tool.text.text;
    NMTTDISPINFO info{};
    info.lParam = tool.lParam;
    info.uFlags = tool.flags;
    info.hdr.hwndFrom = hwnd;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_GETDISPINFO;
    HWND to = tool.hwnd;
    SendMessage(to, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (!IsWindow(hwnd) || index >= static_cast<int>(tools_.size()))
        return {};
    std::string text;
    if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
        char buffer[1024] = "";
        LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)), buffer,
                   sizeof buffer);
        text = buffer;
    } else if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(info.lpszText)) {
        text = info.lpszText;
    } else {
        info.szText[sizeof info.szText - 1] = '\0';
        text = info.szText;
    }
    if (info.uFlags & TTF_DI_SETITEM)
        tools_[static_cast<size_t>(index)].text.Set(text.c_str());
    return text;
}

SIZE Tooltip::Measure(const std::string& text) const {
    HDC dc = CreateCompatibleDC(nullptr);
    RECT r{0, 0, maxWidth_ > 0 ? maxWidth_ : 4000, 0};
    {
        platform::ScopedSelect useFont(dc, Font());
        // Line breaks and wrapping come only with a maximum width.
        UINT format = DT_CALCRECT | DT_NOPREFIX | (maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE);
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    }
    DeleteDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void Tooltip::Show(int index) {
    if (index < 0 || index >= static_cast<int>(tools_.size()))
        return;
    const Tool& tool = tools_[static_cast<size_t>(index)];
    if (!(Style() & TTS_ALWAYSTIP)) {
        // Tips show for the active window's tools only.
        HWND owner = tool.hwnd ? GetAncestor(tool.hwnd, GA_ROOT) : nullptr;
        if (!owner || GetActiveWindow() != owner)
            return;
    }
    HWND toolHwnd = tool.hwnd;
    UINT_PTR toolId = tool.id;
    std::string text = TextOf(index);
    index = FindTool(toolHwnd, toolId);
    if (text.empty() || index < 0)
        return;
    text_ = text;
    SIZE size = Measure(text_);
    bool balloon = Style() & TTS_BALLOON;
    int pad = balloon ? 6 : 0;
    int width = size.cx + margin_.left + margin_.right + 6 + 2 * pad;
    int height = size.cy + margin_.top + margin_.bottom + 2 + 2 * pad;
    POINT at{};
    const Tool& shown = tools_[static_cast<size_t>(index)];
    if (tracking_) {
        at = trackAt_;
    } else if (shown.flags & TTF_CENTERTIP) {
        RECT r = shown.rect;
        if (shown.flags & TTF_IDISHWND)
            GetClientRect(reinterpret_cast<HWND>(shown.id), &r);
        HWND of = shown.flags & TTF_IDISHWND ? reinterpret_cast<HWND>(shown.id) : shown.hwnd;
        POINT bottom{(r.left + r.right) / 2, r.bottom};
        ClientToScreen(of, &bottom);
        at = POINT{bottom.x - width / 2, bottom.y + 2};
    } else {
        GetCursorPos(&at);
        at.y += 20;
    }
    NMHDR hdr{hwnd, toolId, TTN_SHOW};
    if (SendMessage(toolHwnd, WM_NOTIFY, toolId, reinterpret_cast<LPARAM>(&hdr)) || !IsWindow(hwnd))
        return;
    shown_ = index;
    SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!tracking_)
        SetTimer(hwnd, kPopTimer, delays_[TTDT_AUTOPOP], nullptr);
}

void Tooltip::Hide() {
    KillTimer(hwnd, kPopTimer);
    if (shown_ < 0)
        return;
    int index = shown_;
    shown_ = -1;
    ShowWindow(hwnd, SW_HIDE);
    if (index < static_cast<int>(tools_.size())) {
        const Tool& tool = tools_[static_cast<size_t>(index)];
        NMHDR hdr{hwnd, tool.id, TTN_POP};
        SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
    }
}

void Tooltip::Subclass(HWND window) {
    if (!window || GetProp(window, kRelayProp))
        return;
    SetProp(window, kRelayProp, reinterpret_cast<HANDLE>(hwnd));
    auto old = SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RelayProc));
    SetProp(window, kRelayProcProp, reinterpret_cast<HANDLE>(old));
}

void Tooltip::Unsubclass(HWND window) {
    if (!window || !IsWindow(window) || GetProp(window, kRelayProp) != reinterpret_cast<HANDLE>(hwnd))
        return;
    if (GetWindowLongPtr(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&RelayProc))
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetProp(window, kRelayProcProp)));
    RemoveProp(window, kRelayProp);
    RemoveProp(window, kRelayProcProp);
}

LRESULT CALLBACK RelayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto tip = reinterpret_cast<HWND>(GetProp(window, kRelayProp));
    auto proc = reinterpret_cast<WNDPROC>(GetProp(window, kRelayProcProp));
    if (tip && ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE)) {
        MSG msg{window, message, wParam, lParam, 0, {}};
        SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    if (message == WM_NCDESTROY)
        RemoveProp(window, kRelayProp);
    return platform::CallReplacedProc(proc, kRelayProcProp, window, message, wParam, lParam);
}

void Tooltip::FillInfo(const Tool& tool, TOOLINFO* out) const {
    out->uFlags = tool.flags;
    out->hwnd = tool.hwnd;
    out->uId = tool.id;
    out->rect = tool.rect;
    out->hinst = tool.hinst;
    if (out->cbSize >= sizeof(TOOLINFO) - sizeof(void*))
        out->lParam = tool.lParam;
    if (tool.stringId)
        out->lpszText = reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(tool.stringId));
    else if (tool.text.callback)
        out->lpszText = LPSTR_TEXTCALLBACK;
    else if (out->lpszText && !IS_INTRESOURCE(out->lpszText))
        CopyText(tool.text.text, out->lpszText, 80);
}

void Tooltip::Paint(HDC dc, const RECT&) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (Style() & TTS_BALLOON) {
        FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
        HBRUSH brush = CreateSolidBrush(bk_);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
        {
            platform::ScopedSelect useBrush(dc, brush);
            platform::ScopedSelect usePen(dc, pen);
            RoundRect(dc, client.left, client.top, client.right, client.bottom, 12, 12);
        }
        DeleteObject(brush);
        DeleteObject(pen);
    } else {
        FillSolid(dc, client, bk_);
        FrameSolid(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    }
    int pad = (Style() & TTS_BALLOON) ? 6 : 0;
    RECT text{client.left + margin_.left + 3 + pad, client.top + margin_.top + 1 + pad,
              client.right - margin_.right - 3 - pad, client.bottom - margin_.bottom - 1 - pad};
    platform::ScopedSelect useFont(dc, Font());
    SetTextColor(dc, ink_);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text_.c_str(), static_cast<int>(text_.size()), &text,
             DT_NOPREFIX | (maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE));
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Tooltip::Table& Tooltip::Messages() {
    static const Table table{
        {WM_NCHITTEST, &Tooltip::OnNcHitTest},
        {WM_MOUSEMOVE, &Tooltip::OnMouseMove},
        {WM_TIMER, &Tooltip::OnTimer},
        {TTM_ACTIVATE, &Tooltip::OnActivate},
        {TTM_SETDELAYTIME, &Tooltip::OnSetDelayTime},
        {TTM_GETDELAYTIME, &Tooltip::OnGetDelayTime},
        {TTM_ADDTOOLA, &Tooltip::OnAddTool},
        {TTM_DELTOOLA, &Tooltip::OnDelTool},
        {TTM_NEWTOOLRECTA, &Tooltip::OnNewToolRect},
        {TTM_RELAYEVENT, &Tooltip::OnRelayEvent},
        {TTM_GETTOOLINFOA, &Tooltip::OnGetToolInfo},
        {TTM_GETCURRENTTOOLA, &Tooltip::OnGetCurrentTool},
        {TTM_ENUMTOOLSA, &Tooltip::OnEnumTools},
        {TTM_SETTOOLINFOA, &Tooltip::OnSetToolInfo},
        {TTM_UPDATETIPTEXTA, &Tooltip::OnUpdateTipText},
        {TTM_HITTESTA, &Tooltip::OnHitTest},
        {TTM_GETTEXTA, &Tooltip::OnGetText},
        {TTM_GETTOOLCOUNT, &Tooltip::OnGetToolCount},
        {TTM_WINDOWFROMPOINT, &Tooltip::OnWindowFromPoint},
        {TTM_TRACKACTIVATE, &Tooltip::OnTrackActivate},
        {TTM_TRACKPOSITION, &Tooltip::OnTrackPosition},
        {TTM_SETTIPBKCOLOR, &Tooltip::OnSetTipBkColor},
        {TTM_SETTIPTEXTCOLOR, &Tooltip::OnSetTipTextColor},
        {TTM_GETTIPBKCOLOR, &Tooltip::OnGetTipBkColor},
        {TTM_GETTIPTEXTCOLOR, &Tooltip::OnGetTipTextColor},
        {TTM_SETMAXTIPWIDTH, &Tooltip::OnSetMaxTipWidth},
        {TTM_GETMAXTIPWIDTH, &Tooltip::OnGetMaxTipWidth},
        {TTM_SETMARGIN, &Tooltip::OnSetMargin},
        {TTM_GETMARGIN, &Tooltip::OnGetMargin},
        {TTM_POP, &Tooltip::OnPop},
        {TTM_UPDATE, &Tooltip::OnUpdate},
    };
    return table;
}

LRESULT Tooltip::OnNcHitTest(WPARAM, LPARAM) {
    return HTTRANSPARENT;
}

LRESULT Tooltip::OnMouseMove(WPARAM, LPARAM) {
    if (!tracking_)
        Pop();
    return 0;
}

// Stops a tip that is waiting to show and hides the one shown.
void Tooltip::Pop() {
    KillTimer(hwnd, kShowTimer);
    Hide();
}

LRESULT Tooltip::OnTimer(WPARAM wParam, LPARAM) {
    if (wParam == kShowTimer) {
        KillTimer(hwnd, kShowTimer);
        Show(current_);
    } else if (wParam == kPopTimer) {
        Hide();
    }
    return 0;
}

LRESULT Tooltip::OnActivate(WPARAM wParam, LPARAM) {
    active_ = wParam != 0;
    if (!active_)
        Pop();
    return 0;
}

LRESULT Tooltip::OnSetDelayTime(WPARAM wParam, LPARAM lParam) {
    int ms = static_cast<int>(static_cast<short>(LOWORD(lParam)));
    if (wParam == TTDT_AUTOMATIC) {
        UINT initial = ms < 0 ? 500 : static_cast<UINT>(ms);
        delays_[TTDT_INITIAL] = initial;
        delays_[TTDT_RESHOW] = initial / 5;
        delays_[TTDT_AUTOPOP] = initial * 10;
    } else if (wParam <= TTDT_INITIAL) {
        const UINT defaults[4] = {0, 100, 5000, 500};
        delays_[wParam] = ms < 0 ? defaults[wParam] : static_cast<UINT>(ms);
    }
    return 0;
}

LRESULT Tooltip::OnGetDelayTime(WPARAM wParam, LPARAM) {
    return wParam <= TTDT_INITIAL ? delays_[wParam == TTDT_AUTOMATIC ? TTDT_INITIAL : wParam] : 0;
}

// The text a TOOLINFO gives a tool: a string resource's id, or a text (or the callback mark).
void Tooltip::TakeText(Tool& tool, const TOOLINFO& ti) {
    if (ti.lpszText && IS_INTRESOURCE(ti.lpszText))
        tool.stringId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(ti.lpszText));
    else
        tool.text.Set(ti.lpszText);
}

// A caller built against an older TOOLINFO leaves out its last field.
bool Tooltip::HasParam(const TOOLINFO& ti) {
    return ti.cbSize >= sizeof(TOOLINFO) - sizeof(void*);
}

LRESULT Tooltip::OnAddTool(WPARAM, LPARAM lParam) {
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    if (!ti)
        return FALSE;
    Tool tool;
    tool.flags = ti->uFlags;
    tool.hwnd = ti->hwnd;
    tool.id = ti->uId;
    tool.rect = ti->rect;
    tool.hinst = ti->hinst;
    TakeText(tool, *ti);
    if (HasParam(*ti))
        tool.lParam = ti->lParam;
    tools_.push_back(tool);
    if (tool.flags & TTF_SUBCLASS)
        Subclass(SubclassedWindow(tool));
    return TRUE;
}

HWND Tooltip::SubclassedWindow(const Tool& tool) {
    return tool.flags & TTF_IDISHWND ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

int Tooltip::FindTool(const TOOLINFO* ti) const {
    return ti ? FindTool(ti->hwnd, ti->uId) : -1;
}

LRESULT Tooltip::OnDelTool(WPARAM, LPARAM lParam) {
    int index = FindTool(reinterpret_cast<TOOLINFO*>(lParam));
    if (index < 0)
        return 0;
    if (shown_ == index)
        Hide();
    Tool tool = tools_[static_cast<size_t>(index)];
    tools_.erase(tools_.begin() + index);
    current_ = shown_ = -1;
    if (tool.flags & TTF_SUBCLASS) {
        HWND window = SubclassedWindow(tool);
        bool stillUsed = std::any_of(tools_.begin(), tools_.end(), [&](const Tool& t) {
            return (t.flags & TTF_SUBCLASS) && SubclassedWindow(t) == window;
        });
        if (!stillUsed)
            Unsubclass(window);
    }
    return 0;
}

LRESULT Tooltip::OnNewToolRect(WPARAM, LPARAM lParam) {
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    int index = FindTool(ti);
    if (index >= 0)
        tools_[static_cast<size_t>(index)].rect = ti->rect;
    return 0;
}

LRESULT Tooltip::OnRelayEvent(WPARAM, LPARAM lParam) {
    if (lParam)
        Relay(*reinterpret_cast<MSG*>(lParam));
    return 0;
}

LRESULT Tooltip::AnswerInfo(int index, TOOLINFO* ti) {
    if (index < 0)
        return FALSE;
    if (ti)
        FillInfo(tools_[static_cast<size_t>(index)], ti);
    return TRUE;
}

LRESULT Tooltip::OnGetToolInfo(WPARAM, LPARAM lParam) {
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    return AnswerInfo(FindTool(ti), ti);
}

LRESULT Tooltip::OnGetCurrentTool(WPARAM, LPARAM lParam) {
    return AnswerInfo(shown_, reinterpret_cast<TOOLINFO*>(lParam));
}

LRESULT Tooltip::OnEnumTools(WPARAM wParam, LPARAM lParam) {
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    if (!ti || wParam >= tools_.size())
        return FALSE;
    FillInfo(tools_[wParam], ti);
    return TRUE;
}

LRESULT Tooltip::OnSetToolInfo(WPARAM, LPARAM lParam) {
    return UpdateTool(reinterpret_cast<TOOLINFO*>(lParam), true);
}

LRESULT Tooltip::OnUpdateTipText(WPARAM, LPARAM lParam) {
    return UpdateTool(reinterpret_cast<TOOLINFO*>(lParam), false);
}

// A tool's text, and with `whole` its flags, rectangle and data, from a TOOLINFO; a shown tip
// shows the new text at once.
LRESULT Tooltip::UpdateTool(const TOOLINFO* ti, bool whole) {
    int index = FindTool(ti);
    if (index < 0)
        return 0;
    Tool& tool = tools_[static_cast<size_t>(index)];
    if (whole) {
        tool.flags = ti->uFlags;
        tool.rect = ti->rect;
        if (HasParam(*ti))
            tool.lParam = ti->lParam;
    }
    tool.hinst = ti->hinst;
    tool.stringId = 0;
    TakeText(tool, *ti);
    if (shown_ == index) {
        text_ = TextOf(index);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return 0;
}

LRESULT Tooltip::OnHitTest(WPARAM, LPARAM lParam) {
    auto* hit = reinterpret_cast<TTHITTESTINFO*>(lParam);
    if (!hit)
        return FALSE;
    int index = ToolAt(hit->hwnd, hit->pt);
    if (index < 0)
        return FALSE;
    FillInfo(tools_[static_cast<size_t>(index)], &hit->ti);
    return TRUE;
}

LRESULT Tooltip::OnGetText(WPARAM wParam, LPARAM lParam) {
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    int index = FindTool(ti);
    if (index < 0 || !ti->lpszText)
        return 0;
    int size = wParam ? static_cast<int>(wParam) : 80;
    CopyText(TextOf(index), ti->lpszText, size);
    return 0;
}

LRESULT Tooltip::OnGetToolCount(WPARAM, LPARAM) {
    return static_cast<LRESULT>(tools_.size());
}

LRESULT Tooltip::OnWindowFromPoint(WPARAM, LPARAM lParam) {
    auto* pt = reinterpret_cast<POINT*>(lParam);
    return pt ? reinterpret_cast<LRESULT>(WindowFromPoint(*pt)) : 0;
}

LRESULT Tooltip::OnTrackActivate(WPARAM wParam, LPARAM lParam) {
    int index = FindTool(reinterpret_cast<TOOLINFO*>(lParam));
    Hide();
    tracking_ = wParam && index >= 0;
    if (tracking_)
        Show(index);
    return 0;
}

LRESULT Tooltip::OnTrackPosition(WPARAM, LPARAM lParam) {
    trackAt_ = PointOf(lParam);
    if (tracking_ && shown_ >= 0)
        SetWindowPos(hwnd, nullptr, trackAt_.x, trackAt_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT Tooltip::OnSetTipBkColor(WPARAM wParam, LPARAM) {
    Recolor(bk_, static_cast<COLORREF>(wParam));
    return 0;
}

LRESULT Tooltip::OnSetTipTextColor(WPARAM wParam, LPARAM) {
    Recolor(ink_, static_cast<COLORREF>(wParam));
    return 0;
}

LRESULT Tooltip::OnGetTipBkColor(WPARAM, LPARAM) {
    return bk_;
}

LRESULT Tooltip::OnGetTipTextColor(WPARAM, LPARAM) {
    return ink_;
}

LRESULT Tooltip::OnSetMaxTipWidth(WPARAM, LPARAM lParam) {
    return std::exchange(maxWidth_, static_cast<int>(lParam));
}

LRESULT Tooltip::OnGetMaxTipWidth(WPARAM, LPARAM) {
    return maxWidth_;
}

LRESULT Tooltip::OnSetMargin(WPARAM, LPARAM lParam) {
    if (lParam)
        margin_ = *reinterpret_cast<RECT*>(lParam);
    return 0;
}

LRESULT Tooltip::OnGetMargin(WPARAM, LPARAM lParam) {
    if (lParam)
        *reinterpret_cast<RECT*>(lParam) = margin_;
    return 0;
}

LRESULT Tooltip::OnPop(WPARAM, LPARAM) {
    Pop();
    return 0;
}

LRESULT Tooltip::OnUpdate(WPARAM, LPARAM) {
    if (shown_ >= 0) {
        text_ = TextOf(shown_);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return 0;
}

const SystemClass tooltipClass(ControlClass(TOOLTIPS_CLASS, ControlProc<Tooltip>, IDC_ARROW, CS_SAVEBITS));

} // namespace
} // namespace platform

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    ti = TOOLINFO{};
    ti.cbSize = sizeof ti;
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hwnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
    } else {
        ti.hwnd = hwnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    return AddSubclassedTool(pWnd, nullptr, const_cast<LPSTR>(lpszText), lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    return AddSubclassedTool(pWnd, AfxGetResourceHandle(), MAKEINTRESOURCE(nIDText), lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddSubclassedTool(CWnd* pWnd, HINSTANCE module, LPSTR text, LPCRECT lpRectTool,
                                     UINT_PTR nIDTool) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool)
        ti.rect = *lpRectTool;
    ti.uFlags |= TTF_SUBCLASS;
    ti.hinst = module;
    ti.lpszText = text;
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    char buffer[1024] = "";
    ti.lpszText = buffer;
    ::SendMessage(m_hWnd, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&ti));
    str = buffer;
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRect)
        ti.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const {
    TTHITTESTINFO hit{};
    hit.hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    hit.pt = pt;
    hit.ti.cbSize = sizeof hit.ti;
    BOOL found = static_cast<BOOL>(::SendMessage(m_hWnd, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)));
    if (found && lpToolInfo)
        *lpToolInfo = hit.ti;
    return found;
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
    ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}
