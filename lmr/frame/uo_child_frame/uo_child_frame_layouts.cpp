// Layouts (版面), window styles and the display templates at the page frame: the layout commands
// 40500-40820 with their update, the layout and window lists, the colour and font templates and the
// display zoom. A layout is a page definition of the definitions store with a page file named after
// it; the page dialog names, saves as and opens layouts. Layout design mode is process-wide, bit 1 of
// the settings' second option word.
#include "lmr/frame/layout_lists.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/page_tab_manager.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/frame/zov_dlg_new_page.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_doc.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_thread.h"

namespace {

constexpr char kUnknownError[] = "未知错误！";
// The states of the active split view that check the layout-design items.
constexpr struct {
    UINT id;
    DWORD state;
} kCheckedByState[] = {
    {kLockCellCommand, 0x800},  {kLockWidthCommand, 0x2000},          {kLockHeightCommand, 0x4000},
    {kCodeLinkCommand, 0x8000}, {kFollowQuoteListCommand, 0x8000000}, {kLastPageLinkCommand, 0x20000000}};

// The layout items that the active split view carries out itself: closing its content, its locks and
// links, and the contents it can show.

bool IsUnitCommand(UINT id) {
    return id == kCloseUnitContentCommand || (id >= kLockCellCommand && id <= kFollowQuoteListCommand) ||
           id == kLastPageLinkCommand || kUnitContentCommands.Contains(id);
}

bool LayoutDesignOn() {
    return GetPublicData()->TestOptionBits(0, kLayoutDesignOption) != 0;
}

CUOMultiDocTemplate* TemplateOfPage(int pageId) {
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    CUODocManager* manager = app != nullptr ? app->GetUODocManager() : nullptr;
    return manager != nullptr ? manager->FindTemplate(pageId) : nullptr;
}

// The page dialog in a mode over a copy of the definition; false when the user cancelled.
bool AskLayout(CWnd* owner, int mode, const char* title, PageDefineItem* page) {
    CZovDlgNewPage dialog(owner);
    dialog.m_mode = mode;
    dialog.m_title = title;
    dialog.m_page = *page;
    if (dialog.DoModal() != IDOK)
        return false;
    *page = dialog.m_page;
    return true;
}

// Yes to overwriting an existing layout of the name; true when there is none.
bool MayOverwriteLayout(const CString& name) {
    PageDefineItem existing;
    if (GetPageInfoSetting().GetPageInfo(name, &existing) != 1)
        return true;
    CString question;
    question.Format("版面\" %s \"已经存在，是否覆盖？", static_cast<LPCSTR>(name));
    return AfxMessageBox(question, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

// The document a layout is saved through; a page without one tells the user of an unknown error.
CUODoc* DocumentToSave(CViewCutPage* page) {
    if (auto* document = page != nullptr ? dynamic_cast<CUODoc*>(page->GetDocument()) : nullptr)
        return document;
    AfxMessageBox(kUnknownError, MB_OK);
    return nullptr;
}

// The templates applied again to every window; the focus goes back where it was and the main
// window repaints whole.
void ReapplyTemplates(const CString& colour, const CString& font) {
    HWND focus = ::GetFocus();
    ApplySchemes(colour, font, kConfigColours | kConfigFonts, nullptr);
    if (CWnd* main = AfxGetMainWnd())
        main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    if (focus != nullptr && ::IsWindow(focus))
        ::SetFocus(focus);
}

// The layout's page file in a frame that takes its definition; null without the layout or its file.
CUOChildFrame* OpenLayoutFile(const CString& name, BOOL toFront) {
    PageDefineItem definition;
    if (GetPageInfoSetting().GetPageInfo(name, &definition) != 1)
        return nullptr;
    const CTabBarUpdateLock tabs;
    CUOMultiDocTemplate* pageTemplate = TemplateOfPage(definition.pageId);
    CUOChildFrame* frame = pageTemplate != nullptr ? pageTemplate->OpenPageByParam(&definition) : nullptr;
    if (frame == nullptr)
        return nullptr;
    frame->SetTitleInfo(definition, TRUE);
    ReportLayoutTab(definition.name, frame->m_hWnd);
    if (toFront)
        frame->RequestPageData();
    return frame;
}

} // namespace

int ChangeDisplayZoom(int step) {
    if (GetPublicData()->ZoomFonts(step) == 0)
        return 0;
    CString colour;
    CString font;
    CString key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    // Without a font template named nothing would be scaled and the step would show nothing.
    ReapplyTemplates(colour, FontSchemeToZoom(font));
    return 1;
}

CUOChildFrame* CUOChildFrame::SaveLayoutAs(CString* outName, LPCSTR presetName) {
    const CTabBarUpdateLock tabs;
    PageDefineItem definition;
    definition.name = presetName != nullptr ? presetName : "";
    if (!AskLayout(AfxGetMainWnd(), CZovDlgNewPage::kNewPage, "", &definition))
        return nullptr;
    if (!MayOverwriteLayout(definition.name))
        return nullptr;
    CUOMultiDocTemplate* pageTemplate = TemplateOfPage(definition.pageId);
    if (pageTemplate == nullptr)
        return nullptr;
    CUOChildFrame* frame = FrameOfDocument(pageTemplate->OpenDocumentFile(nullptr, TRUE, &definition));
    if (frame == nullptr)
        return nullptr;
    frame->SetTitleInfo(definition, TRUE);
    ReportLayoutTab(definition.name, frame->m_hWnd);
    if (outName != nullptr)
        *outName = definition.name;
    return frame;
}

CUOChildFrame* CUOChildFrame::OpenLayout(LPCSTR name, BOOL toFront) {
    CString chosen = name != nullptr ? name : "";
    if (chosen.IsEmpty()) {
        PageDefineItem asked;
        if (!AskLayout(this, CZovDlgNewPage::kOpenPage, "打开版面", &asked))
            return nullptr;
        chosen = asked.name;
    }
    return OpenLayoutFile(chosen, toFront);
}

void CUOChildFrame::SaveLayout() {
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (frame == nullptr)
        frame = this;
    PageDefineItem& definition = frame->GetPageDefinition();
    if (definition.name.IsEmpty())
        return;
    GetPageInfoSetting().WritePageInfo(&definition, 0);
    GetPageInfoSetting().RegisterPageShortcuts(&definition);
    CUODoc* document = DocumentToSave(frame->GetTopLevelPage());
    if (document == nullptr)
        return;
    SavePageByDefinition(document, &definition, kSaveAlways);
}

void CUOChildFrame::SaveCurrentLayoutAs() {
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (frame == nullptr)
        frame = this;
    PageDefineItem definition = frame->GetPageDefinition();
    const CString current = definition.name;
    if (current.IsEmpty() || !AskLayout(this, CZovDlgNewPage::kSaveAs, "版面另保存为...", &definition))
        return;
    if (definition.name.CompareNoCase(current) == 0) {
        AfxMessageBox("不能保存和当前相同的版面!", MB_OK);
        return;
    }
    if (!MayOverwriteLayout(definition.name))
        return;
    if (CUOChildFrame* open = FindFrameByPageName(definition.name)) {
        CUODoc* document = DocumentToSave(open->GetTopLevelPage());
        if (document == nullptr)
            return;
        SavePageByDefinition(document, &definition, kCloseDocument);
    }
    GetPageInfoSetting().WritePageInfo(&definition, 0);
    frame->SetTitleInfo(definition, TRUE);
    GetPageInfoSetting().RegisterPageShortcuts(&definition);
    CViewCutPage* page = frame->GetTopLevelPage();
    CUODoc* document = DocumentToSave(page);
    if (document == nullptr)
        return;
    page->AddState(2, FALSE);
    SavePageByDefinition(document, &definition, kSaveAlways);
    // Closing the document may close this frame too: only the name is used from here on.
    const CString saved = definition.name;
    SavePageByDefinition(document, &definition, kCloseDocument);
    OpenLayoutFile(saved, TRUE);
}

void CUOChildFrame::ChooseWindowStyle(int index) {
    const CStringArray* styles = GetPublicData()->ListWindowStyles();
    if (index < 0 || index >= styles->GetSize())
        return;
    WriteIniString("页面风格", "当前风格", styles->GetAt(index), GetWindowStyleFile());
    if (GetPublicData()->LoadWindowStyle())
        OpenStyleDefaultPage();
}

void CUOChildFrame::ToggleLayoutDesign() {
    if (LayoutDesignOn())
        GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
    else
        GetPublicData()->SetOptionBits(0, kLayoutDesignOption);
}

void CUOChildFrame::OnLayoutCommand(UINT id) {
    switch (id) {
    case kDesignLayoutCommand:
        ToggleLayoutDesign();
        return;
    case kNewLayoutCommand:
        SaveLayoutAs(nullptr, "");
        return;
    case kSaveLayoutCommand:
        SaveLayout();
        return;
    case kSaveLayoutAsCommand:
        SaveCurrentLayoutAs();
        return;
    case kOpenLayoutCommand:
        OpenLayout("", FALSE);
        return;
    case kLinkSettingsCommand:
    case kLayoutSettingsCommand:
        // The link dialog belongs to the settings dialogs, the layout's properties to the page tabs,
        // both above this folder.
        RunCommandRunner({id, this, GetCurrentPage(), CommandSource{}});
        return;
    case kCloseLayoutCommand:
        // The frame stays: a page frame does not agree to close while the program runs.
        if (auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
            frame->GetPageDefinition().PromptSave(frame);
        return;
    default:
        if (id >= kFirstWindowStyleCommand && id <= kLastWindowStyleCommand)
            ChooseWindowStyle(static_cast<int>(id - kFirstWindowStyleCommand));
        else if (CUOSplitViewBase* unit = GetActiveSplitView(); unit != nullptr && IsUnitCommand(id))
            unit->RunUnitCommand(id);
        return;
    }
}

void CUOChildFrame::OnUpdateLayoutCommand(CCmdUI* pCmdUI) {
    const UINT id = pCmdUI->m_nID;
    const BOOL systemPage = PageDefineItem::IsSystemPage(&m_pageDefinition, nullptr);
    if (id >= kWindowStylePlaceholder && id <= kLastWindowStyleCommand) {
        FillWindowStyleMenu(pCmdUI);
        return;
    }
    if (id >= kPageFilePlaceholder && id <= kLastPageFileCommand) {
        FillPageFileMenu(pCmdUI);
        return;
    }
    switch (id) {
    case kDesignLayoutCommand:
        pCmdUI->Enable(!systemPage);
        pCmdUI->SetText(LayoutDesignOn() ? "退出设计版面" : "开始设计版面");
        return;
    case kSaveLayoutCommand:
    case kSaveLayoutAsCommand:
        pCmdUI->Enable(!systemPage);
        return;
    case kNewLayoutCommand:
    case kOpenLayoutCommand:
    case kCloseLayoutCommand:
        return;
    case kLinkSettingsCommand:
        pCmdUI->Enable(GetActiveSplitView() != nullptr && HasCommandRunner(id));
        return;
    case kLayoutSettingsCommand:
        pCmdUI->Enable(!systemPage && HasCommandRunner(id));
        return;
    default:
        break;
    }
    CUOSplitViewBase* unit = GetActiveSplitView();
    pCmdUI->Enable(unit != nullptr && IsUnitCommand(id));
    for (const auto& entry : kCheckedByState)
        if (entry.id == id)
            pCmdUI->SetCheck(unit != nullptr && unit->TestState(entry.state) == entry.state);
}

void CUOChildFrame::FillWindowStyleMenu(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    const CStringArray* styles = GetPublicData()->ListWindowStyles();
    // The update of the item that opens the list names the menu that holds that item: the styles
    // belong in the list's own pop-up, which gets its update when it opens.
    if (menu == nullptr || pCmdUI->m_pSubMenu != nullptr)
        return;
    if (styles->GetSize() == 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    for (UINT id = kWindowStylePlaceholder; id <= kLastWindowStyleCommand; ++id)
        menu->DeleteMenu(id, MF_BYCOMMAND);
    const CString current = GetPublicData()->GetWindowStyleName();
    UINT position = pCmdUI->m_nIndex;
    const INT_PTR count =
        std::min<INT_PTR>(styles->GetSize(), kLastWindowStyleCommand - kFirstWindowStyleCommand + 1);
    for (INT_PTR i = 0; i < count; ++i) {
        CString text;
        text.Format("%d.%s", static_cast<int>(i + 1), static_cast<LPCSTR>(styles->GetAt(i)));
        const UINT id = kFirstWindowStyleCommand + static_cast<UINT>(i);
        const UINT check = styles->GetAt(i).CompareNoCase(current) == 0 ? MF_CHECKED : MF_UNCHECKED;
        menu->InsertMenu(position++, MF_BYPOSITION | MF_STRING | check, id, text);
    }
    pCmdUI->m_nIndex = position - 1;
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
}

void CUOChildFrame::OnLayoutListCommand(UINT id) {
    const std::vector<CString> layouts = ListedLayouts();
    const size_t index = id - kFirstLayoutListCommand;
    if (index < layouts.size())
        OpenLayout(layouts[index], TRUE);
}

void CUOChildFrame::OnWindowListCommand(UINT id) {
    const std::vector<ListedFrame> frames = ListedFrames();
    const size_t index = id - kFirstWindowListCommand;
    if (index >= frames.size())
        return;
    frames[index].frame->ActivateFrame(-1);
    frames[index].frame->RequestPageData();
}

void CUOChildFrame::OnTemplateCommand(UINT id) {
    const bool colours = id <= kLastColourTemplateCommand;
    const int index =
        static_cast<int>(id - (colours ? kFirstColourTemplateCommand : kFirstFontTemplateCommand));
    CStringArray names;
    ReadConfigSectionNames(&names, colours ? kConfigColours : kConfigFonts);
    if (index >= names.GetSize())
        return;
    CString colour;
    CString font;
    CString key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    CString& current = colours ? colour : font;
    if (names[index].CompareNoCase(current) == 0)
        return;
    current = names[index];
    GetPublicData()->SetCurrentTemplates(colours ? current : CString(), colours ? CString() : current,
                                         CString());
    if (!colours)
        GetPublicData()->ZoomFonts(0);
    ReapplyTemplates(colour, font);
}

void CUOChildFrame::OnUpdateColourTemplate(CCmdUI* pCmdUI) {
    CStringArray names;
    ReadConfigSectionNames(&names, kConfigColours);
    const INT_PTR index = pCmdUI->m_nID - kFirstColourTemplateCommand;
    CString colour;
    CString font;
    CString key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    pCmdUI->SetCheck(index < names.GetSize() && names[index].CompareNoCase(colour) == 0);
}

void CUOChildFrame::OnUpdateTemplateLists(CCmdUI* pCmdUI) {
    // The item itself only heads its list and runs nothing.
    pCmdUI->Enable(FALSE);
    if (CMainFrame* main = GetMainFrameObject())
        main->OnUpdateStyleTemplates(pCmdUI, pCmdUI->m_nID);
}

void CUOChildFrame::OnZoomCommand(UINT id) {
    ChangeDisplayZoom(id == kZoomOutDisplayCommand ? -1 : 1);
}

void CUOChildFrame::OnUpdateZoomCommand(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetPublicData()->IsFontZoomAtLimit(pCmdUI->m_nID == kZoomInDisplayCommand ? 1 : 0) == 0);
}
