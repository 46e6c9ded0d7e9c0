#include "lmr/info/editor/hyper_tool_bar.h"

#include "common/controls/fo_popup_color_palette_wnd.h"
#include "lmr/tables/hyper_menu_items.h"
#include "lmr/tables/shared_lists.h"
#include "platform/controls/color_dialog.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_dc.h"

#include <cstdlib>

namespace {
enum : UINT { kPush = 0, kSeparator = 1, kCheck = 2 };

// The bar's buttons in position order: command id (0 for a separator), kind, picture or width.
struct ItemSpec {
    UINT id;
    UINT style;
    int imageOrWidth;
};

constexpr ItemSpec kItemSpecs[] = {
    {CHyperToolBar::kFontNameBox, kSeparator, 150},
    {CHyperToolBar::kFontSizeBox, kSeparator, 45},
    {0, kSeparator, 5},
    {CHyperToolBar::kParagraphButton, kPush, 2},
    {0, kSeparator, 5},
    {CHyperToolBar::kBoldButton, kCheck, 3},
    {CHyperToolBar::kItalicButton, kCheck, 4},
    {CHyperToolBar::kUnderlineButton, kCheck, 5},
    {CHyperToolBar::kStrikeButton, kCheck, 6},
    {CHyperToolBar::kTextColourButton, kPush, 7},
    {CHyperToolBar::kHighlightColourButton, kPush, 8},
    {CHyperToolBar::kPageColourButton, kPush, 9},
    {CHyperToolBar::kPlainTextButton, kPush, 10},
    {0, kSeparator, 5},
    {CHyperToolBar::kLinkButton, kPush, 11},
    {CHyperToolBar::kImageButton, kPush, 12},
    {CHyperToolBar::kTableButton, kPush, 13},
    {CHyperToolBar::kIdleButton, kPush, 14},
    {0, kSeparator, 5},
    {CHyperToolBar::kAlignLeftButton, kCheck, 15},
    {CHyperToolBar::kCentreButton, kCheck, 16},
    {CHyperToolBar::kAlignRightButton, kCheck, 17},
    {CHyperToolBar::kNumberedListButton, kCheck, 18},
    {CHyperToolBar::kBulletedListButton, kCheck, 19},
    {CHyperToolBar::kRuleButton, kPush, 20},
    {0, kSeparator, 5},
    {CHyperToolBar::kDesignButton, kCheck, 21},
    {CHyperToolBar::kSourceButton, kCheck, 22},
    {CHyperToolBar::kFunctionsButton, kPush, 23},
    {0, kSeparator, 5},
    {CHyperToolBar::kUndoButton, kPush, 24},
    {CHyperToolBar::kRedoButton, kPush, 25},
    {CHyperToolBar::kOpenButton, kPush, 26},
    {CHyperToolBar::kSaveButton, kPush, 27},
    {CHyperToolBar::kCutButton, kPush, 28},
    {CHyperToolBar::kCopyButton, kPush, 29},
    {CHyperToolBar::kPasteButton, kPush, 30},
};

const platform::ToolBarResource kButtons(CHyperToolBar::kButtonResource, {23, 22}, {16, 15},
                                         {CHyperToolBar::kParagraphButton,
                                          CHyperToolBar::kBoldButton,
                                          CHyperToolBar::kItalicButton,
                                          CHyperToolBar::kUnderlineButton,
                                          CHyperToolBar::kStrikeButton,
                                          CHyperToolBar::kTextColourButton,
                                          CHyperToolBar::kHighlightColourButton,
                                          CHyperToolBar::kPageColourButton,
                                          CHyperToolBar::kPlainTextButton,
                                          CHyperToolBar::kLinkButton,
                                          CHyperToolBar::kImageButton,
                                          CHyperToolBar::kTableButton,
                                          CHyperToolBar::kIdleButton,
                                          CHyperToolBar::kAlignLeftButton,
                                          CHyperToolBar::kCentreButton,
                                          CHyperToolBar::kAlignRightButton,
                                          CHyperToolBar::kNumberedListButton,
                                          CHyperToolBar::kBulletedListButton,
                                          CHyperToolBar::kRuleButton,
                                          CHyperToolBar::kDesignButton,
                                          CHyperToolBar::kSourceButton,
                                          CHyperToolBar::kFunctionsButton,
                                          CHyperToolBar::kUndoButton,
                                          CHyperToolBar::kRedoButton,
                                          CHyperToolBar::kOpenButton,
                                          CHyperToolBar::kSaveButton,
                                          CHyperToolBar::kCutButton,
                                          CHyperToolBar::kCopyButton,
                                          CHyperToolBar::kPasteButton});

const char* const kSizes[] = {" ",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
                              "17", "18", "20", "22", "24", "26", "28", "30", "32", "34", "36", "40", "45"};

// The command whose latched state each check button shows.
struct CheckSpec {
    UINT command;
    UINT button;
};
constexpr CheckSpec kChecks[10] = {
    {2139, CHyperToolBar::kSourceButton},   {2127, CHyperToolBar::kDesignButton},
    {52, CHyperToolBar::kBoldButton},       {56, CHyperToolBar::kItalicButton},
    {63, CHyperToolBar::kUnderlineButton},  {91, CHyperToolBar::kStrikeButton},
    {59, CHyperToolBar::kAlignLeftButton},  {57, CHyperToolBar::kCentreButton},
    {60, CHyperToolBar::kAlignRightButton}, {2184, CHyperToolBar::kNumberedListButton}};

enum { kTextColor, kHighlightColor, kPageColor, kCellColor };
constexpr UINT kFontNameCommand = 18;

CString HexText(COLORREF colour) {
    CString text;
    text.Format("#%2X%2X%2X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    text.Replace(' ', '0');
    return text;
}
} // namespace

CHyperToolBar::CHyperToolBar()
    : m_colorTexts{"red", "#AAFFBB", "#FFDDAA", "#CC8855"}, m_colors{RGB(255, 0, 0), RGB(0xAA, 0xFF, 0xBB),
                                                                     RGB(0xFF, 0xDD, 0xAA),
                                                                     RGB(0xCC, 0x88, 0x55)} {}

CHyperToolBar::~CHyperToolBar() {
    if (m_palette && m_palette->GetSafeHwnd() != nullptr)
        m_palette->DestroyWindow();
}

BOOL CHyperToolBar::AttachEditor(int resource, CHtmlEditor* editor, CWnd* addressWindow, CWnd*) {
    if (resource == -1)
        return FALSE;
    if (!LoadToolBar(static_cast<UINT>(resource)) || editor == nullptr || addressWindow == nullptr ||
        GetSafeHwnd() == nullptr || addressWindow->GetSafeHwnd() == nullptr)
        return FALSE;
    if (m_hFont == nullptr && GetParent() != nullptr)
        m_hFont = reinterpret_cast<HFONT>(GetParent()->SendMessage(WM_GETFONT));
    m_pEditor = editor;
    m_pAddressWnd = addressWindow;
    buildItems();
    m_allowed.clear();
    for (const tagHYPERTOOL_BUTTONINFO& item : m_items)
        if (item.nID != 0)
            m_allowed[item.nID] = 1;
    for (UINT never : {kParagraphButton, kIdleButton, kSourceButton, kFunctionsButton})
        SetToolAllowed(never, 0);
    m_bShowingValue = TRUE;
    createBoxes();
    m_bShowingValue = FALSE;
    m_bBoxesCreated = TRUE;
    return TRUE;
}

void CHyperToolBar::buildItems() {
    m_items.clear();
    CToolBarCtrl& bar = GetToolBarCtrl();
    while (bar.GetButtonCount() > 0)
        bar.DeleteButton(0);
    int position = 0;
    for (const ItemSpec& spec : kItemSpecs) {
        m_items.push_back({position++, spec.id, spec.style, spec.imageOrWidth});
        TBBUTTON button{};
        button.iBitmap = spec.imageOrWidth;
        button.idCommand = static_cast<int>(spec.id);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = spec.style == kSeparator ? TBSTYLE_SEP
                         : spec.style == kCheck   ? TBSTYLE_CHECK
                                                  : TBSTYLE_BUTTON;
        bar.AddButtons(1, &button);
    }
}

void CHyperToolBar::createBoxes() {
    CRect rect;
    if (m_fontName.GetSafeHwnd() != nullptr)
        m_fontName.DestroyWindow();
    GetItemRect(0, &rect);
    rect.bottom += 200;
    m_fontName.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL |
                          CBS_SORT,
                      rect, this, kFontNameBox);
    m_fontName.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    // A family the system reports in several character sets is offered once.
    for (const CString& face : InstalledEditorFontFaces())
        if (m_fontName.FindStringExact(-1, face) < 0)
            m_fontName.AddString(face);
    m_fontName.SetCurSel(m_fontName.FindStringExact(-1, "宋体"));

    if (m_fontSize.GetSafeHwnd() != nullptr)
        m_fontSize.DestroyWindow();
    GetItemRect(1, &rect);
    rect.bottom += 200;
    m_fontSize.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL, rect,
                      this, kFontSizeBox);
    m_fontSize.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    for (const char* size : kSizes)
        m_fontSize.AddString(size);
    m_fontSize.SetCurSel(m_fontSize.FindStringExact(-1, "16"));
}

void CHyperToolBar::SetFont(CFont* font, BOOL redraw) {
    m_hFont = font != nullptr ? static_cast<HFONT>(*font) : nullptr;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), redraw);
    if (m_bBoxesCreated) {
        m_fontName.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), redraw);
        m_fontSize.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), redraw);
    }
}

void CHyperToolBar::SetToolAllowed(UINT id, int allowed) {
    m_allowed[id] = allowed;
    // A button taken away goes grey at once, not only at the editor's next change of mode.
    if (allowed == 0)
        GetToolBarCtrl().EnableButton(static_cast<int>(id), FALSE);
}

void CHyperToolBar::EnableTool(UINT id, BOOL flag) {
    auto found = m_allowed.find(id);
    const bool allowed = found == m_allowed.end() || found->second != 0;
    GetToolBarCtrl().EnableButton(static_cast<int>(id), flag && allowed);
}

void CHyperToolBar::showError(LPCTSTR text) {
    ::MessageBox(m_hWnd, text, "Error", MB_ICONERROR | MB_OK);
}

BOOL CHyperToolBar::exec(UINT command, const platform::EditValue& value) {
    return m_pEditor != nullptr && m_pEditor->ExecCommand(command, value, TRUE);
}

UINT CHyperToolBar::functionsMenu() {
    switch (m_pEditor != nullptr ? m_pEditor->GetMode() : 0) {
    case CHtmlEditor::kModeBrowse:
        return ShowHyperMenu(BrowseMenuItems, kBrowseMenuItemCount, this);
    case CHtmlEditor::kModeDesign:
        return ShowHyperMenu(EditMenuItems, kEditMenuItemCount, this);
    default:
        return 0;
    }
}

void CHyperToolBar::OnButton(UINT id) {
    switch (id) {
    case kParagraphButton:
        Execute(ShowHyperMenu(ParagraphMenuItems, kParagraphMenuItemCount, this));
        break;
    case kBoldButton:
    case kItalicButton:
    case kUnderlineButton:
    case kStrikeButton:
        Execute(id - kBoldButton + 5);
        break;
    case kTextColourButton:
    case kHighlightColourButton:
    case kPageColourButton:
        ShowColorPalette(id - kTextColourButton + 9, static_cast<int>(id - kTextColourButton + 9),
                         m_colors[id - kTextColourButton]);
        break;
    case kPlainTextButton:
        Execute(12);
        break;
    case kLinkButton:
        Execute(14);
        break;
    case kTableButton: {
        const UINT chosen = ShowHyperMenu(TableMenuItems, kTableMenuItemCount, this);
        if (chosen == kHyperTableBackgroundCommand)
            ShowColorPalette(kHyperTableBackgroundCommand, 15, m_colors[kCellColor]);
        else
            Execute(chosen);
        break;
    }
    case kImageButton:
        Execute(16);
        break;
    case kIdleButton:
        Execute(17);
        break;
    case kAlignRightButton:
    case kCentreButton:
    case kAlignLeftButton:
        Execute(id - kAlignRightButton + 19);
        break;
    case kNumberedListButton:
    case kBulletedListButton:
        Execute(id - kNumberedListButton + 22);
        break;
    case kRuleButton:
        Execute(ShowHyperMenu(RuleMenuItems, kRuleMenuItemCount, this));
        break;
    case kDesignButton:
    case kSourceButton:
        Execute(id - kDesignButton + 26);
        break;
    case kFunctionsButton:
        Execute(functionsMenu());
        break;
    default:
        if (id >= kUndoButton && id <= kLastButton)
            Execute(id - kUndoButton + 30);
        break;
    }
}

void CHyperToolBar::Execute(UINT code) {
    if (m_pEditor == nullptr)
        return;
    const platform::EditValue zero = platform::EditValue::Int(0);
    CHtmlEditor::cHtmlDocument& document = m_pEditor->GetDocument();
    switch (code) {
    case 5:
        exec(52, zero);
        break;
    case 6:
        exec(56, zero);
        break;
    case 7:
        exec(63, zero);
        break;
    case 8:
        exec(91, zero);
        break;
    case 9:
        exec(55, platform::EditValue::Text(CHtmlEditor::cMisc::ToWide(m_colorTexts[kTextColor])));
        break;
    case 10:
        exec(51, platform::EditValue::Text(CHtmlEditor::cMisc::ToWide(m_colorTexts[kHighlightColor])));
        break;
    case 11:
        document.GetBody(true).SetAttribute("bgcolor", m_colorTexts[kPageColor]);
        break;
    case 12:
        exec(2230, zero);
        break;
    case 14:
        exec(2124, zero);
        break;
    case 15:
    case 4098:
        m_pEditor->InsertTableFromDialog(this);
        document.RemoveUnsupported();
        break;
    case 16:
        exec(2168, zero);
        break;
    case 19:
        exec(60, zero);
        break;
    case 20:
        exec(57, zero);
        break;
    case 21:
        exec(59, zero);
        break;
    case 22:
        exec(2184, zero);
        break;
    case 23:
        exec(2185, zero);
        break;
    case 24:
    case 4096:
        exec(2150, zero);
        break;
    case 26:
    case 27:
        m_pEditor->SetMode(GetToolBarCtrl().IsButtonChecked(kSourceButton),
                           GetToolBarCtrl().IsButtonChecked(kDesignButton));
        break;
    case 30:
        exec(43, zero);
        break;
    case 31:
        exec(29, zero);
        break;
    case 32:
        exec(2000, zero);
        break;
    case 33:
        document.RemoveUnsupported();
        m_pEditor->SaveDocumentAs();
        break;
    case 34:
        exec(16, zero);
        break;
    case 35:
        m_pEditor->CopyToClipboard();
        break;
    case 36:
        exec(26, zero);
        break;
    case 4097:
        EditRuleProperties();
        break;
    case 4099:
        m_pEditor->EditTableProperties(this);
        break;
    case 4100:
    case 4101:
        m_pEditor->InsertTableRow(code == 4101);
        break;
    case 4102:
    case 4103:
        m_pEditor->InsertTableColumn(code == 4103);
        break;
    case 4104:
    case 4105:
    case 4106:
    case 4107:
    case 4108:
        m_pEditor->RunCellCommand(code, m_colorTexts[kCellColor], this);
        break;
    case 4109:
        m_pEditor->ClearDocument();
        break;
    case 4112:
        if (!document.WrapSelection("<Nobr>", "</Nobr>"))
            showError("The selection or cursor position is invalid for this function!");
        break;
    case 4113:
        m_pEditor->GoBack();
        break;
    case 4114:
        m_pEditor->GoForward();
        break;
    case 4115:
        EditParagraphProperties();
        break;
    default:
        break;
    }
}

void CHyperToolBar::ShowColorPalette(UINT code, int position, COLORREF colour) {
    CRect anchor;
    GetItemRect(position, &anchor);
    ClientToScreen(&anchor);
    m_nPendingColorCommand = code;
    m_palette = std::make_unique<CFOPopupColorPaletteWnd>();
    if (m_palette->ShowPopup(WS_POPUP | WS_VISIBLE | 1, anchor, this, colour, 300, 200, 0)) {
        m_palette->GetPalette()->SetLineStyleButton(FALSE, TRUE);
        return;
    }
    m_palette.reset();
    chooseFullColor(RGB(255, 0, 0));
}

void CHyperToolBar::chooseFullColor(COLORREF start) {
    CColorDialog dialog(start, CC_FULLOPEN, this);
    if (dialog.DoModal() == IDOK)
        OnColorChosen(dialog.GetColor());
}

void CHyperToolBar::OnColorChosen(COLORREF colour) {
    int which = -1;
    switch (m_nPendingColorCommand) {
    case 9:
        which = kTextColor;
        break;
    case 10:
        which = kHighlightColor;
        break;
    case 11:
        which = kPageColor;
        break;
    case 4108:
        which = kCellColor;
        break;
    default:
        return;
    }
    m_colors[which] = colour;
    m_colorTexts[which] = HexText(colour);
    Execute(m_nPendingColorCommand);
}

void CHyperToolBar::onModeChanged(UINT mode) {
    m_nLastMode = mode;
    const BOOL design = mode == CHtmlEditor::kModeDesign;
    if (m_bBoxesCreated) {
        m_fontName.EnableWindow(design);
        m_fontSize.EnableWindow(design);
    }
    // Every button works only in design mode but the three that choose the mode and the functions.
    for (const ItemSpec& spec : kItemSpecs)
        if (spec.style != kSeparator)
            EnableTool(spec.id, design);
    EnableTool(kFunctionsButton, TRUE);
    EnableTool(kSourceButton, TRUE);
    EnableTool(kDesignButton, mode != CHtmlEditor::kModeSource);
}

void CHyperToolBar::updateChecks() {
    for (size_t i = 0; i < std::size(kChecks); ++i) {
        const BOOL state =
            (m_pEditor->GetCommandState(kChecks[i].command) & platform::kEditCommandLatched) != 0;
        if (state != m_checks[i]) {
            m_checks[i] = state;
            GetToolBarCtrl().CheckButton(static_cast<int>(kChecks[i].button), state);
        }
    }
}

void CHyperToolBar::updateBoxes() {
    CString text;
    if (m_pEditor->QueryValue(kFontNameCommand, text) && !text.IsEmpty() && text != m_strLastFontName &&
        !m_fontName.GetDroppedState()) {
        m_strLastFontName = text;
        m_bShowingValue = TRUE;
        m_fontName.SelectString(-1, text);
        m_bShowingValue = FALSE;
    }
    if (m_pEditor->QueryValue(CHtmlEditor::cHtmlDocument::FontSizePixelCommand, text) && !text.IsEmpty() &&
        text != m_strLastFontSize && !m_fontSize.GetDroppedState()) {
        m_strLastFontSize = text;
        m_bShowingValue = TRUE;
        m_fontSize.SetWindowText(text);
        m_bShowingValue = FALSE;
    }
}

void CHyperToolBar::OnEditorNotify(UINT code) {
    if (m_pEditor == nullptr)
        return;
    CHtmlEditor::cHtmlDocument& document = m_pEditor->GetDocument();
    switch (code) {
    case CHtmlEditor::kNotifyUpdateUI: {
        const UINT mode = m_pEditor->GetMode();
        if (mode != m_nLastMode)
            onModeChanged(mode);
        updateChecks();
        if (mode == CHtmlEditor::kModeDesign && m_bBoxesCreated)
            updateBoxes();
        break;
    }
    case CHtmlEditor::kNotifyStyles: {
        using cHtmlStyle = CHtmlEditor::cHtmlStyle;
        document.SetStyleRule("BODY", cHtmlStyle::kFontSize, "16");
        document.SetStyleRule("TABLE", cHtmlStyle::kFontSize, "16");
        document.SetStyleRule("BODY", cHtmlStyle::kFontFamily, "宋体");
        document.SetStyleRule("TABLE", cHtmlStyle::kFontFamily, "宋体");
        CHtmlEditor::cHtmlElement body = document.GetBody(false);
        if (body.IsValid()) {
            body.SetAttribute("topMargin", "2");
            body.SetAttribute("leftMargin", "3");
        }
        break;
    }
    case CHtmlEditor::kNotifyLoaded:
        if (m_pAddressWnd != nullptr)
            m_pAddressWnd->SetWindowText(CHtmlEditor::cMisc::UrlDecode(document.GetUrl()));
        break;
    default:
        break;
    }
}

void CHyperToolBar::onSizeTimer() {
    KillTimer(kSizeTimer);
    CString text;
    m_fontSize.GetWindowText(text);
    const int size = std::atoi(text.GetString());
    if (size >= 4 && size <= 99 &&
        !exec(CHtmlEditor::cHtmlDocument::FontSizePixelCommand, platform::EditValue::Int(size)))
        showError("The selection or cursor position is invalid!");
}

LRESULT CHyperToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // What the bar shows of the selection is no choice of the user's.
        if ((LOWORD(wParam) == kFontNameBox || LOWORD(wParam) == kFontSizeBox) && m_bShowingValue)
            return 0;
        if (LOWORD(wParam) == kFontNameBox && HIWORD(wParam) == CBN_SELCHANGE) {
            CString face;
            m_fontName.GetWindowText(face);
            if (!exec(kFontNameCommand, platform::EditValue::Text(CHtmlEditor::cMisc::ToWide(face))))
                showError("The selection or cursor position is invalid!");
            return 0;
        }
        if (LOWORD(wParam) == kFontSizeBox &&
            (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_EDITCHANGE ||
             HIWORD(wParam) == CBN_CLOSEUP)) {
            // The size applies once typing pauses, not at every key.
            SetTimer(kSizeTimer, kSizeDelay, nullptr);
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kSizeTimer) {
            onSizeTimer();
            return 0;
        }
        break;
    case kColorPaletteChosen:
    case kColorPaletteCancelled:
        OnColorChosen(static_cast<COLORREF>(wParam));
        return 1;
    case kColorPaletteMoreColors:
        chooseFullColor(static_cast<COLORREF>(wParam));
        return 1;
    default:
        break;
    }
    return CToolBar::WindowProc(message, wParam, lParam);
}
