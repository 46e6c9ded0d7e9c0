/*
 * Hosts the browser view as an HTML editor inside a dialog, with a source pane in the same place
 * for editing the markup as text. CreateEditor builds the windows and opens a blank page; the
 * first OnNavigateComplete2 prepares the document, and a timer then waits for an idle browser
 * before it sends the ready notices and runs a pending clean-up. In design mode certain keys
 * become editing commands, and ExecCommand diverts the commands that need a prompt or a file
 * dialog. The notify window learns of events through kNotifyMessage.
 */
#include "lmr/info/editor/html_editor.h"

#include "common/config/web_address.h"
#include "platform/base/file.h"
#include "platform/base/resting_state.h"
#include "platform/controls/file_dialog.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/prompt_for_text.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CHtmlEditor, CHtmlEditView)

BEGIN_MESSAGE_MAP(CHtmlEditor, CHtmlEditView)
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {
// Every editor of the process takes the next number; its windows and timer are named after it.
int g_nextInstance = 0;
// The first function describes the counter, with an empty string while no editor has been
// numbered; the second sets it back to 0.
const platform::RestingState g_instancesAtRest(
    "html editor instance numbers",
    [] { return g_nextInstance == 0 ? std::string() : std::to_string(g_nextInstance) + " editors numbered"; },
    [] { g_nextInstance = 0; });

// In milliseconds: the pause between two looks at the browser's state.
constexpr UINT kTimerPeriod = 100;
// Command numbers for ExecCommand. It handles kOpenFile and kSaveAs itself, so these two never
// reach the document's Exec.
constexpr UINT kHorizontalRule = 2150;
constexpr UINT kCut = 16;
constexpr UINT kRedo = 29;
constexpr UINT kUndo = 43;
constexpr UINT kSaveAs = 71;
constexpr UINT kKeepSelection = 2410;
constexpr UINT kAutoDetectAddresses = 2400;
constexpr UINT kHyperlink = 2124;
constexpr UINT kImage = 2168;
constexpr UINT kOpenFile = 2000;

// The high bit of GetAsyncKeyState tells whether the key is down now; the other bits are masked
// off.
bool KeyHeld(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

} // namespace

// The length is passed explicitly, so a zero byte does not cut the text short. The position goes
// back to the start, so one reader can serve several texts in turn.
void CHtmlEditor::cStreamReader::SetData(const CString& text) {
    m_data.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
    m_position = 0;
}

// Hands out the next piece of the data: S_OK when bytes were copied, S_FALSE when none are left.
// With 10 bytes and a count of 4, successive calls give 4, 4 and 2 bytes, then S_FALSE. The
// reported count is cleared first, so every early return reports 0.
HRESULT CHtmlEditor::cStreamReader::Read(void* buffer, long count, unsigned long* read) {
    if (read != nullptr)
        *read = 0;
    if (buffer == nullptr)
        return E_POINTER;
    auto* bytes = static_cast<char*>(buffer);
    // A buffer of no bytes has no first byte to clear.
    if (count > 0)
        bytes[0] = 0;
    if (m_position >= m_data.size())
        return S_FALSE;
    // A request for no bytes rewinds the reader while data remains; once the data is used up, the
    // test above returns first and the position stays.
    if (count <= 0) {
        m_position = 0;
        return S_FALSE;
    }
    // The count is positive here, so the cast cannot turn a negative number into a huge size.
    const size_t n = std::min(static_cast<size_t>(count), m_data.size() - m_position);
    std::memcpy(bytes, m_data.data() + m_position, n);
    m_position += n;
    if (read != nullptr)
        *read = static_cast<unsigned long>(n);
    return S_OK;
}

// True means that the key was dealt with here. Outside design mode no key is taken, so a browsed
// page keeps the browser's own shortcuts.
bool CHtmlEditor::CMsieWnd::PreTranslateKey(UINT key) {
    if (!m_pOwner->m_document.IsDesignMode())
        return false;
    // Ctrl has to be the only modifier. AltGr, for one, reaches a Windows program as Ctrl plus Alt
    // and would otherwise set off commands while a character is typed.
    const bool ctrl = KeyHeld(VK_CONTROL) && !KeyHeld(VK_SHIFT) && !KeyHeld(VK_MENU);
    const platform::EditValue zero = platform::EditValue::Int(0);
    if (ctrl) {
        switch (key) {
        case 'H':
            m_pOwner->ExecCommand(kHorizontalRule, zero, TRUE);
            return true;
        case 'N': // no new browser window
            return true;
        case 'O':
            m_pOwner->InsertTableColumn(TRUE);
            return true;
        case 'R':
            m_pOwner->InsertTableRow(TRUE);
            return true;
        case 'S':
            m_pOwner->SaveDocumentAs();
            return true;
        case 'T':
            m_pOwner->InsertTable(2, 2);
            return true;
        case 'X':
            m_pOwner->ExecCommand(kCut, zero, TRUE);
            return true;
        case 'Y':
            m_pOwner->ExecCommand(kRedo, zero, TRUE);
            return true;
        case 'Z':
            m_pOwner->ExecCommand(kUndo, zero, TRUE);
            return true;
        default:
            break;
        }
    }
    // Every typed space is a non-breaking one, so the article keeps the spacing its author typed.
    if (key == VK_SPACE) {
        // Ctrl with the space bar ends up here too, as the switch has no case for it.
        m_pOwner->m_document.PasteHtml("&nbsp;");
        return true;
    }
    return false;
}

bool CHtmlEditor::CMsieWnd::DropContextMenu() const {
    return m_pOwner->m_document.IsDesignMode();
}

void CHtmlEditor::CMsieWnd::OnKillFocus() {
    // Sent, not posted, so the notify window has dealt with the loss of focus before this returns.
    m_pOwner->NotifyOwner(kNotifyFocusLost, FALSE);
}

void CHtmlEditor::CMsieWnd::OnPaste() {
    // Pasted markup can bring in tags the filter removes; the filter runs from the timer, once the
    // browser is idle.
    m_pOwner->StartCleanupTimer();
}

CHtmlEditor::CHtmlEditor() : m_browserWnd(this) {}

// The source pane is a child of the parent, not of this view, so it does not go away with the
// view's window and is destroyed here if it still exists.
CHtmlEditor::~CHtmlEditor() {
    if (m_sourceEdit.GetSafeHwnd() != nullptr)
        m_sourceEdit.DestroyWindow();
}

// The placeholder marks the spot: the editor takes over its rectangle and hides it. A null notify
// is allowed and simply means no notices. TRUE says that the windows exist and the blank page was
// requested, not that the document can be edited yet; the kNotifyReady notice or IsReady tells
// that.
BOOL CHtmlEditor::CreateEditor(CWnd* placeholder, CWnd* notify, CWnd* parent, BOOL bodyOnly,
                               BOOL themeCompatible, BOOL designAtStart) {
    if (placeholder == nullptr || parent == nullptr)
        return FALSE;
    m_pPlaceholder = placeholder;
    m_pNotifyWnd = notify;
    m_pParent = parent;
    m_bBodyOnly = bodyOnly;
    m_bThemeCompatible = themeCompatible;
    m_bDesignAtStart = designAtStart;
    m_bReadyOnce = m_bCleanupPending = m_bNavigatedOnce = FALSE;

    CRect rect;
    placeholder->GetWindowRect(&rect);
    placeholder->ShowWindow(SW_HIDE);
    // GetWindowRect gives screen coordinates, but child windows are placed in the client
    // coordinates of their parent.
    parent->ScreenToClient(&rect);
    // Window and timer ids are a base plus this number, so editors under one parent get different
    // ids of each kind.
    m_nInstance = g_nextInstance++;

    const DWORD editStyle = WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | ES_WANTRETURN | ES_DISABLENOSCROLL;
    if (!m_sourceEdit.CreateEx(WS_EX_CLIENTEDGE, RICHEDIT_CLASS, "", editStyle, rect, parent,
                               m_nInstance + kSourceEditBaseId))
        return FALSE;
    // The font is kept in a member because both panes go on using it after WM_SETFONT; a second
    // call reuses it.
    if (m_font.GetSafeHandle() == nullptr &&
        !m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体"))
        return FALSE;
    if (!Create(nullptr, "DHtmlEditor", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent,
                m_nInstance + kViewBaseId))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    m_sourceEdit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    Navigate("about:blank");
    return TRUE;
}

// Attach is repeated after each navigation, which also drops the node and font size remembered
// from the page before. The guarded block runs once per CreateEditor; design mode is set before
// ClearDocument so that the empty article is loaded into a document already in its mode.
void CHtmlEditor::OnNavigateComplete2(LPCTSTR lpszURL) {
    CHtmlEditView::OnNavigateComplete2(lpszURL);
    m_document.Attach(GetEditEngine(), this);
    if (!m_bNavigatedOnce) {
        m_bNavigatedOnce = TRUE;
        m_document.SetDesignMode(m_bDesignAtStart != FALSE);
        ClearDocument();
        ExecCommand(kKeepSelection, platform::EditValue::Bool(true), TRUE);
        ExecCommand(kAutoDetectAddresses, platform::EditValue::Bool(true), TRUE);
        m_browserWnd.Attach();
    }
    // This starts the timer without asking for a clean-up. On the first navigation the load in
    // ClearDocument has already asked for one, and setting the same timer id again only restarts
    // that timer.
    SetTimer(m_nInstance + kTimerBaseId, kTimerPeriod, nullptr);
}

LRESULT CHtmlEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only this editor's own timer is handled here; others go on to the base class.
    if (message == WM_TIMER && wParam == static_cast<WPARAM>(m_nInstance + kTimerBaseId)) {
        onTimer();
        return 0;
    }
    return CHtmlEditView::WindowProc(message, wParam, lParam);
}

void CHtmlEditor::onTimer() {
    // The timer never gives up: a busy browser or a document without body is looked at again.
    platform::HtmlEditEngine* engine = GetEditEngine();
    if (engine == nullptr || engine->Busy() || !m_document.GetBody(false).IsValid())
        return;
    // Stopped before the notices and the clean-up: a handler may load new text and start the timer
    // again, and stopping it afterwards would lose that request.
    KillTimer(m_nInstance + kTimerBaseId);
    if (!m_bReadyOnce) {
        // Set before the notices go out, so a handler can already move the editor; MoveEditor does
        // nothing while this is FALSE.
        m_bReadyOnce = TRUE;
        NotifyOwner(kNotifyReady, FALSE);
        NotifyOwner(kNotifyStyles, FALSE);
    }
    if (m_bCleanupPending) {
        // Cleared before the filter runs, so that a request made in the meantime stays pending for
        // the next tick.
        m_bCleanupPending = FALSE;
        m_document.RemoveUnsupported();
    }
    // Posted, so the receiver handles it after this call has returned, with the clean-up behind
    // it.
    NotifyOwner(kNotifyLoaded, TRUE);
}

// Requests that come close together end in one clean-up, because they set one flag and restart one
// timer. Without a window only the flag is set, and the timer started by the next navigation acts
// on it.
void CHtmlEditor::StartCleanupTimer() {
    m_bCleanupPending = TRUE;
    if (GetSafeHwnd() != nullptr)
        SetTimer(m_nInstance + kTimerBaseId, kTimerPeriod, nullptr);
}

void CHtmlEditor::NotifyOwner(UINT code, BOOL post) {
    if (m_pNotifyWnd == nullptr || m_pNotifyWnd->GetSafeHwnd() == nullptr)
        return;
    if (post)
        m_pNotifyWnd->PostMessage(kNotifyMessage, code, 0);
    else
        m_pNotifyWnd->SendMessage(kNotifyMessage, code, 0);
}

HRESULT CHtmlEditor::OnUpdateUI() {
    NotifyOwner(kNotifyUpdateUI, TRUE);
    return CHtmlEditView::OnUpdateUI();
}

void CHtmlEditor::OnEditorPaste() {
    m_browserWnd.OnPaste();
}

void CHtmlEditor::OnEditorKillFocus() {
    m_browserWnd.OnKillFocus();
}

BOOL CHtmlEditor::OnPreKeyEvent(UINT nKey, BOOL bDown) {
    // Key releases are let through; handling them as well would run each command twice.
    return bDown && m_browserWnd.PreTranslateKey(nKey);
}

BOOL CHtmlEditor::OnShowContextMenu() {
    return m_browserWnd.DropContextMenu();
}

int CHtmlEditor::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    // The view lives in a dialog, not in a frame: no view activation.
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

// Source view takes precedence: the document keeps its design mode while the source pane is shown,
// so that flag alone would not tell them apart.
UINT CHtmlEditor::GetMode() const {
    if (m_bSourceView)
        return kModeSource;
    return m_document.IsDesignMode() ? kModeDesign : kModeBrowse;
}

// The mode entries read as latched or 0. Browse and design follow the document alone, so in source
// view over a design-mode document both design and source are latched, while GetMode names only
// source. Other commands ask the document, and give 0 outside design mode.
DWORD CHtmlEditor::GetCommandState(UINT command) const {
    const bool design = m_document.IsDesignMode();
    switch (command) {
    case kModeBrowse:
        return design ? 0 : platform::kEditCommandLatched;
    case kModeDesign:
        return design ? platform::kEditCommandLatched : 0;
    case kModeSource:
        return m_bSourceView ? platform::kEditCommandLatched : 0;
    default:
        return design ? m_document.QueryStatus(static_cast<int>(command)) : 0;
    }
}

CString CHtmlEditor::askAddress(LPCTSTR caption, bool mail) {
    CString address = PromptForText(caption, "地址", "http://", nullptr, 0);
    // Blanks around a pasted address would make the prefix tests below fail.
    address.Trim();
    // Only addresses a reader's browser opens as pages (and, for links, mail) go into an article.
    const bool allowed =
        IsOpenableWebAddress(address) || (mail && StartsWithNoCase(address.GetString(), "mailto:"));
    // The prefilled prefix has 7 characters, so leaving it untouched counts as no address; at
    // least 9 are needed. The caller takes an empty result as a reason to do nothing.
    return allowed && address.GetLength() > 8 ? address : CString();
}

BOOL CHtmlEditor::openFile() {
    CFileDialog dialog(TRUE, "htm", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "HTML (*.htm;*.html)|*.htm;*.html||", m_pParent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CFile file;
    if (!file.Open(dialog.GetPathName(), CFile::modeRead))
        return FALSE;
    const ULONGLONG length = file.GetLength();
    CString text;
    file.Read(text.GetBufferSetLength(static_cast<int>(length)), static_cast<UINT>(length));
    // The explicit length keeps the whole file; without it the text would end at its first zero
    // byte.
    text.ReleaseBuffer(static_cast<int>(length));
    return m_document.LoadHtml(text);
}

BOOL CHtmlEditor::saveFile() {
    const char* home = std::getenv("HOME");
    // With HOME unset the proposal is the plain file name under the root directory.
    const CString proposed = CString(home != nullptr ? home : "") + "/DhtmlEdit.htm";
    CFileDialog dialog(FALSE, "htm", proposed, OFN_OVERWRITEPROMPT, "HTML (*.htm;*.html)|*.htm;*.html||",
                       m_pParent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CFile file;
    if (!file.Open(dialog.GetPathName(), CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    const CString html = m_document.GetHtml();
    file.Write(html.GetString(), static_cast<UINT>(html.GetLength()));
    return TRUE;
}

// For the diverted commands value and showInterface are not used, and a cancelled prompt or dialog
// gives FALSE just as a failure does.
BOOL CHtmlEditor::ExecCommand(UINT command, const platform::EditValue& value, BOOL showInterface) {
    // The browser's own dialogs of these commands are the program's: its one-line prompt and the
    // file choosers.
    switch (command) {
    case kHyperlink:
    case kImage: {
        const CString address =
            askAddress(command == kHyperlink ? "超链接" : "插入图片", command == kHyperlink);
        return !address.IsEmpty() &&
               m_document.Exec(static_cast<int>(command), platform::EditValue::Text(cMisc::ToWide(address)),
                               false);
    }
    case kOpenFile:
        return openFile();
    case kSaveAs:
        return saveFile();
    default:
        return m_document.Exec(static_cast<int>(command), value, showInterface != FALSE);
    }
}

BOOL CHtmlEditor::QueryValue(UINT command, CString& text) {
    platform::EditValue value;
    if (!m_document.QueryCommandValue(static_cast<int>(command), value)) {
        // Emptied so that a caller who ignores the result does not go on with an old value.
        text.Empty();
        return FALSE;
    }
    text = cMisc::VariantToString(value);
    return TRUE;
}

// Makes at most one change per call. A change of source view comes first and leaves design unread;
// design counts only when source view is off and stays off.
void CHtmlEditor::SetMode(BOOL source, BOOL design) {
    // Done before any markup is read out below, so the text carries full image addresses.
    m_document.MakeImagesAbsolute();
    // A BOOL can hold any non-zero value for true, so both sides are reduced to bool before they
    // are compared.
    if ((source != FALSE) != (m_bSourceView != FALSE)) {
        m_bSourceView = source;
        if (source) {
            // The filter runs first, so the source pane shows the cleaned markup.
            m_document.RemoveUnsupported();
            CString text = m_bBodyOnly ? m_document.GetBody(true).GetInnerHtml() : m_document.GetHtml();
            // Starts a new line before each break tag to make the source readable: a<BR>b is shown
            // on two lines, the second beginning with the tag.
            text.Replace("<BR>", "\r\n<BR>");
            m_sourceEdit.SetWindowText(text);
        } else {
            CString text;
            m_sourceEdit.GetWindowText(text);
            // Body text is set straight into the page, so the filter has to be called here;
            // LoadHtml takes out script carriers itself and schedules the rest through the timer.
            if (m_bBodyOnly) {
                m_document.GetBody(true).SetInnerHtml(text);
                m_document.RemoveUnsupported();
            } else {
                m_document.LoadHtml(text);
            }
        }
    } else if (!m_bSourceView && (design != FALSE) != m_document.IsDesignMode()) {
        // Switching design mode reloads the document; its content stays.
        const CString text = m_document.GetHtml();
        m_document.SetDesignMode(design != FALSE);
        m_document.LoadHtml(text);
    }
    // Swaps the panes according to the new m_bSourceView, without changing whether the editor is
    // visible at all.
    ShowEditor(m_bVisible);
    NotifyOwner(kNotifyUpdateUI, TRUE);
}

// Of the three windows that share the spot one is shown: the placeholder while the editor is
// hidden, otherwise the source pane or the browser view. The handle tests allow a call before the
// windows exist.
void CHtmlEditor::ShowEditor(BOOL visible) {
    m_bVisible = visible;
    if (m_pPlaceholder != nullptr && m_pPlaceholder->GetSafeHwnd() != nullptr)
        m_pPlaceholder->ShowWindow(visible ? SW_HIDE : SW_SHOW);
    if (m_sourceEdit.GetSafeHwnd() != nullptr)
        m_sourceEdit.ShowWindow(visible && m_bSourceView ? SW_SHOW : SW_HIDE);
    if (GetSafeHwnd() != nullptr)
        ShowWindow(visible && !m_bSourceView ? SW_SHOW : SW_HIDE);
}

// Ignored until the ready notice has been sent. The hidden windows are moved along with the
// visible one, so a later switch finds them in the right place.
void CHtmlEditor::MoveEditor(int x, int y, int cx, int cy, UINT flags) {
    if (!m_bReadyOnce)
        return;
    const UINT how = flags | SWP_NOACTIVATE | SWP_NOZORDER;
    SetWindowPos(nullptr, x, y, cx, cy, how);
    m_sourceEdit.SetWindowPos(nullptr, x, y, cx, cy, how);
    if (m_pPlaceholder != nullptr)
        m_pPlaceholder->SetWindowPos(nullptr, x, y, cx, cy, how);
}

void CHtmlEditor::MoveEditor(const RECT& rect, UINT flags) {
    MoveEditor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags);
}

// The empty article takes the same path as any other text, so it is filtered and a clean-up
// follows.
void CHtmlEditor::ClearDocument() {
    CString html;
    html.Format(
        "<HTML><HEAD><META http-equiv=MSThemeCompatible content=%s></HEAD><BODY><P></P></BODY></HTML>",
        m_bThemeCompatible ? "yes" : "no");
    m_document.LoadHtml(html);
}

void CHtmlEditor::showError(LPCTSTR text) const {
    ::MessageBox(m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr, text, "Error",
                 MB_ICONERROR | MB_OK);
}

void CHtmlEditor::SaveDocumentAs() {
    if (!ExecCommand(kSaveAs, platform::EditValue::Text(u"C:\\DhtmlEdit.htm"), TRUE))
        showError("Error saving the file");
}

// The view's own window is asked first, and a result of 1 means that it did the copy. Otherwise
// the document puts the selection on the clipboard, where 0 is S_OK.
BOOL CHtmlEditor::CopyToClipboard() {
    if (SendMessage(WM_COPY, GetDlgCtrlID(), 0) == 1)
        return TRUE;
    return m_document.CopySelection() == 0;
}

BOOL CHtmlEditor::NavigateTo(LPCTSTR address) {
    if (m_bSourceView)
        return FALSE;
    // Leaves design mode first, so the new page is browsed and not edited.
    SetMode(FALSE, FALSE);
    Navigate(address);
    return TRUE;
}

// Needs the browser window hooked up by the first navigation, an engine that holds a document, and
// the source pane. It does not look at m_bReadyOnce, so it can be TRUE before the ready notice
// goes out.
BOOL CHtmlEditor::IsReady() {
    return m_browserWnd.IsAttached() && m_document.IsValid() && m_sourceEdit.GetSafeHwnd() != nullptr;
}
