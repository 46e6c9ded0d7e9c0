/*
 * Shows server information as read-only text in a rich edit view and turns keys, mouse and menu
 * commands into actions of the page and frame around it. Answers come in through OnCommData, which
 * checks the request serial and gives the text to the information page or to the control itself.
 * WindowProc offers key messages to HandleKeyMessage before the base class, and m_bKeyTaken
 * carries the verdict on a key press over to the character that follows. Automatic scrolling runs
 * on one timer with m_nScrollStep; its page size comes from the format and rectangle that
 * ApplyTextColour and OnSize leave behind.
 */
#include "lmr/info/web/info_text_ctrl.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/info/web/info_text_answer.h"
#include "lmr/info/web/info_text_page.h"
#include "lmr/info/web/profile_color.h"
#include "lmr/info/web/prompt_for_text.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/layout_design_menu.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_titles_by_command.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/comm_notify_record.h"
#include "common/controls/menu_xp.h"
#include "common/controls/zov_base_dialog.h"
#include "common/messages/registered_messages.h"
#include "platform/window/control_messages.h"
#include "platform/window/frame_ids.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CInfoTextCtrl, CRichEditView)

BEGIN_MESSAGE_MAP(CInfoTextCtrl, CRichEditView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
ON_WM_MOUSEACTIVATE()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
ON_MESSAGE(CInfoTextCtrl::kOwnerMessage, &CInfoTextCtrl::OnOwnerMessage)
ON_MESSAGE(CInfoTextCtrl::kIgnoredOwnerMessage, &CInfoTextCtrl::OnIgnoredOwnerMessage)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CInfoTextCtrl::OnCommData)
END_MESSAGE_MAP()

namespace {
constexpr LPCSTR kMarginSection = "信息浏览-设置";
constexpr LPCSTR kMarginKey = "szPageMargin";
constexpr LPCSTR kColourSection = "system";
constexpr LPCSTR kTextColourKey = "F10前景颜色";
constexpr LPCSTR kBackColourKey = "F10背景颜色";
constexpr LPCSTR kHelpKey = "[个股资料]";
// Four 32-bit values; a stored block of any other size is ignored.
constexpr int kMarginBytes = 16;
constexpr RECT kDefaultMargins{612, 1440, 1179, 1440};
// The information colours and font of the settings service.
constexpr short kInfoBackColour = 83;
constexpr short kInfoTextColour = 84;
constexpr int kLinesPerPageFallback = 10;
constexpr UINT kLineTickMs = 1000;

// The control's own context menu, which it carries out itself.
constexpr UINT kSelectAllCommand = 32789;
constexpr UINT kCopyCommand = 32790;
constexpr UINT kTextColourCommand = 32791;
constexpr UINT kBackColourCommand = 32792;

// A range of command ids with both ends included.
struct CommandSpan {
    UINT first;
    UINT last;
};
// Commands the frame carries out on the view's page as its current page.
constexpr CommandSpan kPageCommands[] = {{kInsertCellLeftCommand, kDeleteCellCommand},
                                         {kFirstLayoutCommand, kLastLayoutCommand}};

bool In(const CommandSpan& span, UINT id) {
    return id >= span.first && id <= span.last;
}

// Falls back to 0, which is black, when there are no settings or no such entry.
COLORREF SchemeColour(short id) {
    const ColorProperty* entry = GetPublicData() != nullptr ? GetPublicData()->GetColorProperty(id) : nullptr;
    return entry != nullptr ? entry->colour : 0;
}

bool CtrlHeld() {
    // The high bit of the state means "down", which makes the short negative.
    return GetKeyState(VK_CONTROL) < 0;
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

bool IsSelectAllOrCopyKey(WPARAM key) {
    return key == 'A' || key == 'a' || key == 'C' || key == 'c';
}

constexpr UINT kTextMenuId = 7003;
constexpr UINT kFindCommand = 57636;
constexpr UINT kTextMemoCommand = 10019;
// The text view's menu.
const platform::MenuTableRegistrar kTextMenu(kTextMenuId,
                                             {{"__RICHEDIT__",
                                               {{kFindCommand, "查找(&F)..."},
                                                {kCopyCommand, "复制(&C)"},
                                                {kSelectAllCommand, "全选(&A)"},
                                                {"翻屏",
                                                 {{CInfoTextCtrl::kScrollLineUp, "向上自动翻行"},
                                                  {CInfoTextCtrl::kScrollLineDown, "向下自动翻行"},
                                                  {CInfoTextCtrl::kScrollPageUp, "向上自动翻页"},
                                                  {CInfoTextCtrl::kScrollPageDown, "向下自动翻页"},
                                                  {CInfoTextCtrl::kScrollStop, "停止自动翻屏"}}},
                                                {kTextMemoCommand, "备忘录..."}}}});

// The control's character position of a byte offset in a GBK text: a two-byte character is one.
LONG CharacterPosition(const CString& text, int offset) {
    // The rich edit control counts characters while CString counts bytes. In "中A", byte offset 2
    // is position 1 and offset 3 is position 2. A lead byte directly before the offset counts as
    // one character by itself.
    LONG position = 0;
    for (int i = 0; i < offset; ++i, ++position)
        if (static_cast<BYTE>(text[i]) >= 0x81 && i + 1 < offset)
            ++i;
    return position;
}

// The byte offset of a character position, the inverse of the above.
int ByteOffset(const CString& text, LONG position) {
    // In "中A", position 1 is byte 2 and position 2 is byte 3. A position past the end gives the
    // text's length.
    int offset = 0;
    for (; position > 0 && offset < text.GetLength(); --position)
        offset += static_cast<BYTE>(text[offset]) >= 0x81 && offset + 1 < text.GetLength() ? 2 : 1;
    return offset;
}

// The current page of the page frame, opened when there is none, with the instrument shown on it when
// there is one; null when no page can be had.
CViewCutPage* ShowInPageFrame(StockUserInfo* stock) {
    // The frame may be missing, or have no current page; both end in null, and the instrument is
    // then not shown anywhere.
    CUOChildFrame* frame = OpenPageFrame(-1, 1);
    CViewCutPage* shown = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (stock != nullptr && shown != nullptr)
        shown->ShowCode(stock, 1, nullptr);
    return shown;
}

} // namespace

CInfoTextCtrl::CInfoTextCtrl() {
    // Defaults first: ReadMargins changes them only when it finds a valid block.
    m_rectMargin = kDefaultMargins;
    ReadMargins();
}

CInfoTextCtrl::~CInfoTextCtrl() {
    // Each view writes the same profile entry as it goes, so the values of the last one destroyed
    // remain.
    WriteMargins();
}

void CInfoTextCtrl::ReadMargins() {
    if (AfxGetApp() == nullptr)
        return;
    // The block is stored as letters, two a byte: a text of odd length is damaged, and anything but
    // exactly the four margins leaves the defaults.
    if (AfxGetApp()->GetProfileString(kMarginSection, kMarginKey, "").GetLength() % 2 != 0)
        return;
    // Null at the start, so the delete[] below is harmless when nothing was read. A buffer that
    // GetProfileBinary does hand out belongs to the caller.
    BYTE* data = nullptr;
    UINT bytes = 0;
    const bool read = AfxGetApp()->GetProfileBinary(kMarginSection, kMarginKey, &data, &bytes) != FALSE;
    if (read && bytes == kMarginBytes) {
        // Fixed-width integers keep the stored block at 16 bytes whatever the width of the
        // rectangle's own fields.
        int32_t margins[4];
        std::memcpy(margins, data, sizeof margins);
        m_rectMargin.SetRect(margins[0], margins[1], margins[2], margins[3]);
    }
    delete[] data;
}

void CInfoTextCtrl::WriteMargins() {
    if (AfxGetApp() == nullptr)
        return;
    // Same order as ReadMargins: left, top, right, bottom. Changing it in one place only would mix
    // up stored margins.
    const int32_t margins[4] = {m_rectMargin.left, m_rectMargin.top, m_rectMargin.right, m_rectMargin.bottom};
    BYTE block[kMarginBytes];
    std::memcpy(block, margins, sizeof block);
    AfxGetApp()->WriteProfileBinary(kMarginSection, kMarginKey, block, kMarginBytes);
}

CUOChildFrame* CInfoTextCtrl::OwnerFrame() const {
    return dynamic_cast<CUOChildFrame*>(GetParentFrame());
}

CViewCutPage* CInfoTextCtrl::ParentPage() const {
    // Only the direct parent counts; a view placed in some other window has no page, so callers
    // must test for null.
    return dynamic_cast<CViewCutPage*>(GetParent());
}

void CInfoTextCtrl::SetText(const char* text) {
    if (m_hWnd == nullptr)
        return;
    SetWindowText(text != nullptr ? text : "");
    // An empty selection at 0 puts the caret before the first character, so a new text is shown
    // from its start.
    CHARRANGE start{0, 0};
    GetRichEditCtrl().SetSel(start);
}

void CInfoTextCtrl::ApplyTextColour(int forPrint) {
    if (m_hWnd == nullptr)
        return;
    const FontProperty* font =
        GetPublicData() != nullptr ? GetPublicData()->GetBuiltInFont(kInfoFont) : nullptr;
    // The font goes in before the default format is read, so the height kept in m_charFormat
    // belongs to the font now shown.
    if (CFont* infoFont = font != nullptr ? GetEntryOwnFont(*font) : nullptr)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(infoFont->m_hObject), TRUE);
    CRichEditCtrl& control = GetRichEditCtrl();
    // The structure stays in the member because LinesPerPage and AtBottom compute with its height.
    // The control needs cbSize to know which version of the structure it gets.
    m_charFormat = {};
    m_charFormat.cbSize = sizeof m_charFormat;
    control.GetDefaultCharFormat(m_charFormat);
    m_charFormat.dwMask |= CFM_COLOR | CFM_BOLD;
    // While CFE_AUTOCOLOR is set the control uses the system's text colour and ignores
    // crTextColor.
    m_charFormat.dwEffects &= ~(CFE_BOLD | CFE_AUTOCOLOR);
    // Printing takes plain black; on the screen the profile's colour wins over the colour
    // scheme's.
    m_charFormat.crTextColor = forPrint != 0 ? RGB(0, 0, 0)
                                             : ReadProfileColor(OwnerFrame(), kColourSection, kTextColourKey,
                                                                SchemeColour(kInfoTextColour));
    control.SetDefaultCharFormat(m_charFormat);
    // The text set again to itself takes the new default format.
    CString text;
    GetWindowText(text);
    SetWindowText(text);
}

void CInfoTextCtrl::ApplyBackColour(int forPrint) {
    if (m_hWnd == nullptr)
        return;
    GetRichEditCtrl().SetBackgroundColor(
        FALSE, forPrint != 0 ? RGB(255, 255, 255)
                             : ReadProfileColor(OwnerFrame(), kColourSection, kBackColourKey,
                                                SchemeColour(kInfoBackColour)));
}

void CInfoTextCtrl::ApplyColours() {
    ApplyBackColour(0);
    ApplyTextColour(0);
}

HRESULT CInfoTextCtrl::QueryAcceptData(LPDATAOBJECT, CLIPFORMAT*, DWORD, BOOL, HGLOBAL) {
    // Failing here refuses every paste and drop, whatever its format.
    return E_FAIL;
}

LRESULT CInfoTextCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A key taken here ends with 0 and reaches neither the message map nor the control.
    if (IsKeyMessage(message) && HandleKeyMessage(message, wParam, lParam))
        return 0;
    if (!CMenuXP::IsMenuMessage(message))
        return CRichEditView::WindowProc(message, wParam, lParam);
    // The lambda lets the menu code pass the message on to the normal handling of the view.
    return CMenuXP::RouteMenuMessage(m_hWnd, message, wParam, lParam,
                                     [&] { return CRichEditView::WindowProc(message, wParam, lParam); });
}

int CInfoTextCtrl::OnCreate(LPCREATESTRUCT create) {
    if (CRichEditView::OnCreate(create) == -1)
        return -1;
    // The control exists only after the base class's OnCreate. The colour methods also need the
    // window, as they return at once without one.
    GetRichEditCtrl().SetReadOnly(TRUE);
    ApplyBackColour(0);
    ApplyTextColour(0);
    CMenuXP::SetXPLook(m_hWnd, true);
    return 0;
}

void CInfoTextCtrl::OnSize(UINT type, int cx, int cy) {
    CRichEditView::OnSize(type, cx, cy);
    // The text area starts 10 pixels in and 5 down. It is set again after each resize, and its
    // height feeds LinesPerPage: a client height of 300 gives 295.
    m_formatRect.SetRect(10, 5, cx, cy);
    SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&m_formatRect));
}

void CInfoTextCtrl::SendTitle(CWnd* view, LPCSTR title) {
    LPCSTR text = title;
    // What travels is the address of the pointer, so the receiver dereferences once more to reach
    // the text. The local may be used because SendMessage returns only after the message is
    // handled.
    view->SendMessage(kOwnerMessage, 0, reinterpret_cast<LPARAM>(&text));
}

void CInfoTextCtrl::SendTabCode(CWnd* view, const CodeInfo& code) {
    view->SendMessage(kOwnerMessage, kSetTabCode, reinterpret_cast<LPARAM>(&code));
}

void CInfoTextCtrl::SendClearText(CWnd* view) {
    view->SendMessage(kOwnerMessage, kClearText, 0);
}

LRESULT CInfoTextCtrl::OnOwnerMessage(WPARAM wParam, LPARAM lParam) {
    // Handled before the lParam test below, since SendClearText sends 0 there.
    if (wParam == kClearText) {
        SetText("");
        return 0;
    }
    CViewCutPage* page = ParentPage();
    CZovCoolTab* bar = page != nullptr ? page->GetAnalysisBar() : nullptr;
    // The tab bar's code follows the instruments its tabs stand for, which this bar does not keep.
    if (lParam == 0 || bar == nullptr || wParam == kSetTabCode)
        return 0;
    // Only a title gets this far. For kSetTabCode lParam points at a CodeInfo, and reading that as
    // a pointer to text would go wrong, so it has to be sorted out first.
    m_title = *reinterpret_cast<const char* const*>(lParam);
    TabItemRecord probe;
    // The tab is looked up by its id, as SetItem wants an index. The title is remembered in
    // m_title even when the bar has no such tab.
    const int index = bar->GetItemById(kTitleTabItem, &probe);
    if (index < 0)
        return 0;
    // The record only points into the caption's buffer, so the caption has to live until SetItem
    // is done. textMax counts the terminator as well.
    CString caption = m_title + "^";
    TabItemRecord record;
    record.mask = TabItemRecord::kMaskText;
    record.text = caption.GetBuffer();
    record.textMax = caption.GetLength() + 1;
    bar->SetItem(index, &record);
    caption.ReleaseBuffer();
    return 0;
}

LRESULT CInfoTextCtrl::OnIgnoredOwnerMessage(WPARAM, LPARAM) {
    return 0;
}

void CInfoTextCtrl::ShowAnswerText(const CString& text) {
    // A page that can show information text decides where it goes; without one the text lands in
    // this control.
    if (auto* page = dynamic_cast<InfoTextPage*>(ParentPage()))
        page->ShowInfoText(text, -1, 0);
    else
        SetText(text);
}

LRESULT CInfoTextCtrl::OnCommData(WPARAM, LPARAM lParam) {
    const auto* notify = reinterpret_cast<const CommNotifyRecord*>(lParam);
    int length = 0;
    const BYTE* packet = WholePacketOf(notify, &length);
    InfoTextAnswer answer;
    // An answer whose serial is not the current one belongs to another request and is dropped, so
    // a late reply cannot replace newer text.
    if (packet == nullptr || !ReadInfoTextAnswer(packet, length, &answer) ||
        answer.serial != CurrentAskSerial())
        return 0;
    CViewCutPage* page = ParentPage();
    auto* infoPage = dynamic_cast<InfoTextPage*>(page);
    constexpr int kPageAnswerCode = 80;
    switch (answer.type) {
    // A key equal to the type, 0x502, marks text for display. With another key the whole
    // notification goes to the information page, if there is one, to be interpreted there.
    case kInfoTextAnswer:
        if (answer.key == kInfoTextAnswer)
            ShowAnswerText(answer.text);
        else if (infoPage != nullptr)
            infoPage->HandleInfoAnswer(notify, kPageAnswerCode);
        break;
    case kInfoTextPageAnswer:
        // The key names the page the request came from.
        if (answer.key == static_cast<DWORD>(reinterpret_cast<uintptr_t>(page)))
            ShowAnswerText(answer.text);
        break;
    // Goes straight into this control, even when the parent is an information page.
    case kInfoTextPlainAnswer:
        SetText(answer.text);
        break;
    default:
        break;
    }
    return 0;
}

int CInfoTextCtrl::LinesPerPage() const {
    // The heights are in twips, and a tenth of them serves as the line height. A height of 200
    // gives 20, and a rectangle 295 high holds 295 / 20 + 1 = 15 lines. With no height yet, the
    // fallback of 10 avoids a division by zero.
    const unsigned unit = static_cast<unsigned>(m_charFormat.yHeight + m_charFormat.yOffset) / 10;
    const int lines = unit != 0 ? m_formatRect.Height() / static_cast<int>(unit) + 1 : 0;
    return lines != 0 ? lines : kLinesPerPageFallback;
}

bool CInfoTextCtrl::AtTop() const {
    return GetRichEditCtrl().GetFirstVisibleLine() == 0;
}

bool CInfoTextCtrl::AtBottom() const {
    CRect client;
    GetClientRect(&client);
    CRichEditCtrl& control = GetRichEditCtrl();
    // An estimate of the height of the text from the first visible line to the end. With a font
    // height of 200 and 20 lines left it is 200 * 20 / 16 = 250, below a client height of 300, so
    // the end counts as reached; 24 lines give 300 and do not.
    const long shown = (m_charFormat.yHeight + m_charFormat.yOffset) *
                       static_cast<long>(control.GetLineCount() - control.GetFirstVisibleLine()) / 16;
    return shown < client.Height();
}

// The sign of the step is the direction, its size the number of lines per tick, and 0 stops.
void CInfoTextCtrl::StartScrolling(int step) {
    m_nScrollStep = step;
    // The old timer goes first, so a stop needs nothing more and a new start takes its own period.
    KillTimer(TimerId());
    if (step == 0)
        return;
    // Single lines move once a second; larger steps follow the page-turn period from the settings.
    const UINT period = step == 1 || step == -1 ? kLineTickMs : AutoPageTurnPeriodMs();
    SetTimer(TimerId(), period, nullptr);
}

void CInfoTextCtrl::OnTimer(UINT_PTR id) {
    if (id != TimerId()) {
        CRichEditView::OnTimer(id);
        return;
    }
    // A hidden view keeps its timer and its place, and goes on scrolling when it is shown again.
    if (!IsWindowVisible())
        return;
    GetRichEditCtrl().LineScroll(m_nScrollStep);
    // Tested after the move, so a scroll down from the first line has left the top before AtTop is
    // asked. Either end stops the scrolling, whatever its direction.
    if (AtTop() || AtBottom())
        StartScrolling(0);
}

void CInfoTextCtrl::OnDestroy() {
    // The timer is stopped while the window still exists.
    StartScrolling(0);
    CRichEditView::OnDestroy();
}

CZovBaseDialog* CInfoTextCtrl::EnclosingDialog() const {
    CWnd* parent = GetParent();
    // The dialog is looked for exactly two levels up: this view, its page, then the dialog.
    return dynamic_cast<CZovBaseDialog*>(parent != nullptr ? parent->GetParent() : nullptr);
}

bool CInfoTextCtrl::IsBrowseDialog(CZovBaseDialog* dialog) {
    // The dialog is recognised by its reply to a message, so its class need not be known here.
    // Null counts as no browse dialog.
    return dialog != nullptr && dialog->SendMessage(kBrowseDialogQuestion, kBrowseDialogAnswer) ==
                                    static_cast<LRESULT>(kBrowseDialogAnswer);
}

void CInfoTextCtrl::Return() {
    CWnd* parent = GetParent();
    CZovBaseDialog* dialog = EnclosingDialog();
    // Outside a dialog, and in the browse dialog, the parent gets an Escape key and decides what
    // going back means. Any other dialog is simply closed.
    if (dialog == nullptr || IsBrowseDialog(dialog)) {
        if (parent != nullptr)
            parent->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return;
    }
    dialog->SendMessage(WM_CLOSE);
}

void CInfoTextCtrl::FindNext() {
    // The program's one-line input stands in for the class library's find window: it asks for the
    // words, offering the last ones, and each search goes on from the end of the selection.
    const CString words = PromptForText("查找", "查找内容:", m_findText, nullptr, 0);
    // An empty input ends the search and keeps the earlier words for the next prompt.
    if (words.IsEmpty())
        return;
    m_findText = words;
    CString text;
    GetWindowText(text);
    CHARRANGE selection{};
    GetRichEditCtrl().GetSel(selection);
    // Starting at the selection's end keeps the last hit from being found again. In "中A中" with the
    // first "中" selected, cpMax 1 becomes byte 2, the next hit is at byte 3, and characters 2 to 3
    // are selected.
    int at = text.Find(words, ByteOffset(text, selection.cpMax));
    // Nothing further on: search once more from the beginning, so the search wraps round.
    if (at < 0)
        at = text.Find(words);
    if (at < 0) {
        ::MessageBeep(MB_OK);
        return;
    }
    CHARRANGE found{CharacterPosition(text, at), CharacterPosition(text, at + words.GetLength())};
    GetRichEditCtrl().SetSel(found);
}

void CInfoTextCtrl::TellFrameOfFocus(CViewCutPage* page) {
    // The frame used is the active one, which need not be the one that holds this view.
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame != nullptr && page != nullptr)
        frame->SetActivePane(page);
}

CViewCutPage* CInfoTextCtrl::PressedPage() const {
    // In the browse dialog a press is meant for the page the dialog fills, not the dialog's own page.
    if (CZovBaseDialog* dialog = EnclosingDialog(); IsBrowseDialog(dialog))
        for (CWnd* above = dialog->GetParent(); above != nullptr; above = above->GetParent())
            if (auto* owner = dynamic_cast<CViewCutPage*>(above))
                return owner;
    return ParentPage();
}

void CInfoTextCtrl::RelayPageCommand(UINT id) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    // The page is made current first, because the frame carries the command out on its current
    // page.
    if (CViewCutPage* page = ParentPage())
        frame->ActivatePage(page);
    frame->SendMessage(WM_COMMAND, id);
}

BOOL CInfoTextCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The ids handled here return TRUE and never reach the base class.
    const UINT id = LOWORD(wParam);
    CRichEditCtrl& control = GetRichEditCtrl();
    switch (id) {
    case kSelectAllCommand: {
        // The range 0 to -1 is the control's notation for the whole text.
        CHARRANGE all{0, -1};
        control.SetSel(all);
        return TRUE;
    }
    case kCopyCommand:
        SendMessage(WM_COPY);
        return TRUE;
    case kTextColourCommand:
        ApplyTextColour(0);
        return TRUE;
    case kBackColourCommand:
        ApplyBackColour(0);
        return TRUE;
    case kScrollStop:
        StartScrolling(0);
        return TRUE;
    case kScrollLineUp:
        StartScrolling(-1);
        return TRUE;
    case kScrollLineDown:
        StartScrolling(1);
        return TRUE;
    case kScrollPageUp:
        // Page steps are worked out when the command comes, so a later resize does not change a
        // scroll already running.
        StartScrolling(-LinesPerPage());
        return TRUE;
    case kScrollPageDown:
        StartScrolling(LinesPerPage());
        return TRUE;
    case kEscapeCommand:
        Return();
        return TRUE;
    case kTextMemoCommand:
        OpenMemo();
        return TRUE;
    case kFindCommand:
        FindNext();
        return TRUE;
    case kFullScreenCommand:
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(WM_COMMAND, kColourSettingsCommand);
        return TRUE;
    default:
        break;
    }
    // These commands need a page frame, so one is obtained first, and the focus moves there after
    // the command. Without a frame the command is dropped but still counts as handled.
    if (kIndexMenuCommands.Contains(id)) {
        if (CUOChildFrame* frame = OpenPageFrame(-1, 1)) {
            frame->SendMessage(WM_COMMAND, id);
            frame->SetFocus();
        }
        return TRUE;
    }
    for (const CommandSpan& span : kPageCommands)
        if (In(span, id)) {
            RelayPageCommand(id);
            return TRUE;
        }
    return CRichEditView::OnCommand(wParam, lParam);
}

void CInfoTextCtrl::OpenMemo() {
    CViewCutPage* page = ParentPage();
    if (page == nullptr || page->GetStock() == nullptr)
        return;
    // The page frame's memo command opens the notebook on the page's instrument, with the selected
    // words as a new memo.
    const CString selected = GetRichEditCtrl().GetSelText();
    CommandContext context;
    context.id = kMemoCommand;
    context.frame = dynamic_cast<CPageFrameBase*>(page->GetParentFrame());
    context.page = page;
    // The context holds a pointer to the local string, valid only for the call below. Null tells
    // the runner that nothing was selected.
    context.text = selected.IsEmpty() ? nullptr : &selected;
    RunCommandRunner(context);
}

// True means the key is used up, even if nothing could be done, such as F5 without an instrument.
// False leaves it to the rich edit control, so arrow and paging keys still work.
bool CInfoTextCtrl::HandleKeyDown(UINT key) {
    CViewCutPage* page = ParentPage();
    StockUserInfo* stock = page != nullptr ? page->GetStock() : nullptr;
    switch (key) {
    case VK_RETURN:
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, key);
        return true;
    case VK_F1:
    case VK_F2:
    case VK_F6: {
        // The page frame is opened even without an instrument, but the key is passed on only when
        // its page shows one.
        CViewCutPage* shown = ShowInPageFrame(stock);
        if (stock != nullptr && shown != nullptr)
            shown->SendMessage(WM_KEYDOWN, key);
        return true;
    }
    case VK_F5: {
        if (stock == nullptr)
            return true;
        CString caption;
        auto* frame = dynamic_cast<CPageFrameBase*>(page->GetParentFrame());
        // A layout assigned to the trend command for this instrument is preferred and opened by
        // the name put in caption. Otherwise the instrument is shown on the page frame's current
        // page.
        if (HasPageForCommand(&stock->code, kTrendPageCommand, &caption) != 0 && frame != nullptr) {
            frame->OpenLayoutByName(caption, &stock->code);
            return true;
        }
        ShowInPageFrame(stock);
        return true;
    }
    case VK_F12:
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(WM_COMMAND, kTradeCommand);
        return true;
    default:
        return false;
    }
}

void CInfoTextCtrl::HandleChar(UINT character) {
    // Tab goes to the parent and then, like any other character, to the frame too.
    if (character == VK_TAB)
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_CHAR, character);
    // Typed characters start the page frame's keyboard wizard; the text is read-only.
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(WM_CHAR, character, static_cast<LPARAM>(0xFFFF0000));
}

bool CInfoTextCtrl::HandleKeyMessage(UINT message, WPARAM key, LPARAM lParam) {
    // A key press the view takes makes no character of its own.
    if (message == WM_CHAR && m_bKeyTaken) {
        m_bKeyTaken = false;
        return true;
    }
    // Some taken keys, such as F5, make no character and leave the flag set. Clearing it at each
    // new press keeps it from swallowing the character of the next key.
    if (message == WM_KEYDOWN)
        m_bKeyTaken = false;
    bool taken = true;
    // Passed to the base class directly because the result true keeps WindowProc from doing so;
    // the control thus sees the key exactly once.
    if (CtrlHeld() && IsSelectAllOrCopyKey(key))
        CRichEditView::WindowProc(message, key, lParam);
    else if (key == VK_ESCAPE && message != WM_CHAR) {
        // One press returns once: its release would return again from the page it came back to.
        if (message == WM_KEYDOWN)
            Return();
    } else if (message == WM_KEYDOWN)
        taken = HandleKeyDown(static_cast<UINT>(key));
    else if (message == WM_CHAR)
        HandleChar(static_cast<UINT>(key));
    else
        taken = false;
    // Only a key press sets the verdict; releases and characters must not change it.
    if (message == WM_KEYDOWN)
        m_bKeyTaken = taken;
    return taken;
}

BOOL CInfoTextCtrl::OnSetCursor(CWnd*, UINT, UINT) {
    const bool helpMode = GetPublicData() != nullptr && GetPublicData()->TestOptionBits(kHelpModeOption, 0);
    SetCursor(LoadCursor(nullptr, helpMode ? IDC_HELP : IDC_ARROW));
    // TRUE ends the cursor handling, so the control does not put its text cursor back over the
    // arrow.
    return TRUE;
}

void CInfoTextCtrl::OnLButtonDown(UINT flags, CPoint point) {
    // In help mode the press is swallowed whole: no focus change and no selection. The release
    // does the work.
    if (GetPublicData() != nullptr && GetPublicData()->TestOptionBits(kHelpModeOption, 0))
        return;
    TellFrameOfFocus(PressedPage());
    CRichEditView::OnLButtonDown(flags, point);
}

void CInfoTextCtrl::OnLButtonUp(UINT flags, CPoint point) {
    CPublicData* settings = GetPublicData();
    if (settings == nullptr || !settings->TestOptionBits(kHelpModeOption, 0)) {
        CRichEditView::OnLButtonUp(flags, point);
        return;
    }
    const CString help = settings->GetHelpID(kHelpKey);
    // A missing help text shows nothing, but help mode still ends below, so it covers one click
    // only.
    if (!help.IsEmpty()) {
        POINT screen = point;
        ClientToScreen(&screen);
        settings->ShowTipMessage(screen.x, screen.y, kHelpKey, help, 0, 0);
    }
    settings->ClearOptionBits(kHelpModeOption, 0);
}

void CInfoTextCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
    CViewCutPage* page = ParentPage();
    if (page == nullptr) {
        CRichEditView::OnLButtonDblClk(flags, point);
        return;
    }
    // An information page is asked first, then the page through its window message, where 0 means
    // it dealt with the click. Only when both decline does the control get it.
    if (auto* infoPage = dynamic_cast<InfoTextPage*>(page);
        infoPage != nullptr && infoPage->HandleInfoDoubleClick(point))
        return;
    if (page->SendMessage(WM_LBUTTONDBLCLK, flags, MAKELPARAM(point.x, point.y)) == 0)
        return;
    CRichEditView::OnLButtonDblClk(flags, point);
}

void CInfoTextCtrl::OnContextMenu(CWnd*, CPoint point) {
    // A point of (-1, -1) means the menu was called by keyboard; it then opens at the view's top
    // left corner.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(0, 0);
        ClientToScreen(&point);
    }
    CMenu resource;
    // The popup belongs to the loaded menu and is destroyed with it, so resource has to stay in
    // scope until tracking ends.
    CMenu* popup = resource.LoadMenu(kTextMenuId) ? resource.GetSubMenu(0) : nullptr;
    if (popup == nullptr)
        return;
    TellFrameOfFocus(ParentPage());
    // While the page is being designed, the design's menu stands in the text's place.
    BuildLayoutDesignMenu(popup, ParentPage(), 0);
    CHARRANGE selection{};
    GetRichEditCtrl().GetSel(selection);
    // Copying is offered only for a selection that is not empty.
    const UINT copy = selection.cpMax > selection.cpMin ? MF_ENABLED : MF_GRAYED;
    popup->EnableMenuItem(kCopyCommand, MF_BYCOMMAND | copy);
    const UINT up = AtTop() ? MF_GRAYED : MF_ENABLED;
    const UINT down = AtBottom() ? MF_GRAYED : MF_ENABLED;
    // By command id, items inside the scroll submenu are found from the popup as well. A direction
    // already at its end is greyed.
    popup->EnableMenuItem(kScrollLineUp, MF_BYCOMMAND | up);
    popup->EnableMenuItem(kScrollPageUp, MF_BYCOMMAND | up);
    popup->EnableMenuItem(kScrollLineDown, MF_BYCOMMAND | down);
    popup->EnableMenuItem(kScrollPageDown, MF_BYCOMMAND | down);
    TrackSkinnedPopupMenu(this, popup, point.x, point.y, TPM_RIGHTBUTTON, 0);
}

int CInfoTextCtrl::OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message) {
    // The base class handles the click only when the window passed as top level is itself a view;
    // otherwise the answer is 0 straight away.
    if (dynamic_cast<CView*>(topLevel) == nullptr)
        return 0;
    return CRichEditView::OnMouseActivate(topLevel, hitTest, message);
}
