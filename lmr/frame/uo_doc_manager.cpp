#include "lmr/frame/uo_doc_manager.h"
#include "lmr/tables/command_ids.h"

#include "lmr/frame/menu_filter.h"
#include "lmr/frame/page_routes.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/settings/login_deal.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_doc.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/controls/zov_file_dialog_base.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/doc_template.h"
#include "platform/window/document.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_box.h"

#include <cstdlib>

namespace {
// The user folder of the page files.
constexpr int kUserPathPages = 5;
constexpr int kQuoteCategoryLinkType = 130;
constexpr LONG kQuoteCategoryFlags = 0x8100;
constexpr int kStartPageMessageOffset = 122;

CString StartPageSetting(LPCSTR key) {
    return ReadIniText("启动首页", key, "", FilterMenuPath());
}
} // namespace

CUOChildFrame* FrameOfDocument(CDocument* document) {
    POSITION pos = document != nullptr ? document->GetFirstViewPosition() : nullptr;
    CView* view = pos != nullptr ? document->GetNextView(pos) : nullptr;
    return view != nullptr && view->m_hWnd != nullptr ? dynamic_cast<CUOChildFrame*>(view->GetParentFrame())
                                                      : nullptr;
}

CString CUODocManager::GetLastPagePath() {
    return GetUserPath(7, 0) + "lastPage.pgn";
}

CString CUODocManager::GetPageFolder() {
    return GetUserPath(kUserPathPages, 0);
}

BOOL CUODocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                     CDocTemplate* pTemplate) {
    CString filter;
    for (CDocTemplate* entry : m_templateList) {
        if (pTemplate != nullptr && entry != pTemplate)
            continue;
        CString name, extension;
        if (entry->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            entry->GetDocString(extension, CDocTemplate::filterExt) && !extension.IsEmpty())
            filter += name + "|*" + extension + "|";
    }
    filter += "页面文件 (*.qte)|*.qte|所有文件 (*.*)|*.*||";
    CZovFileDialogBase dialog(bOpenFileDialog, "qte", fileName,
                              OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | lFlags, filter);
    CString title;
    if (title.LoadString(nIDSTitle))
        dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

void CUODocManager::OnFileNew() {
    if (m_templateList.empty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    OpenStartPage();
}

CDocument* CUODocManager::OpenDocumentFile(LPCTSTR lpszFileName) {
    CString name = CString(lpszFileName != nullptr ? lpszFileName : "").Left(260);
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString("System", "LastOpenDoc", name);
    if (name.Left(1) == "\"") {
        name = name.Mid(1);
        if (const int quote = name.Find('"'); quote >= 0)
            name = name.Left(quote);
    }
    CUOMultiDocTemplate* pageTemplate = FindTemplate(kSplitPageId);
    return pageTemplate != nullptr ? pageTemplate->OpenDocumentFile(name, TRUE) : nullptr;
}

void CUODocManager::RegisterTemplate(int pageId, CUOMultiDocTemplate* pageTemplate) {
    if (pageTemplate != nullptr)
        m_pageTemplates[pageId & 0xFFFF] = pageTemplate;
}

CUOMultiDocTemplate* CUODocManager::FindTemplate(int pageId) {
    auto found = m_pageTemplates.find(pageId & 0xFFFF);
    return found != m_pageTemplates.end() ? found->second : nullptr;
}

CUOChildFrame* CUODocManager::OpenPageFrame(int pageId, int create) {
    CUOMultiDocTemplate* pageTemplate = FindTemplate(pageId == -1 ? kQuotePageTemplateId : pageId);
    if (pageTemplate == nullptr && !m_templateList.empty())
        pageTemplate = dynamic_cast<CUOMultiDocTemplate*>(m_templateList.front());
    if (pageTemplate == nullptr && !m_pageTemplates.empty())
        pageTemplate = m_pageTemplates.begin()->second;
    if (pageTemplate == nullptr)
        return nullptr;
    if (CUOChildFrame* live = FindLiveFrame(pageTemplate)) {
        if (create != 0)
            live->ActivateFrame(-1);
        return live;
    }
    CUOChildFrame* frame = FrameOfDocument(pageTemplate->OpenDocumentFile(nullptr, TRUE));
    if (frame != nullptr) {
        frame->SetPageId(pageId);
        ShowDefaultQuotePage(frame);
    }
    return frame;
}

CUOChildFrame* CUODocManager::FindLiveFrame(CUOMultiDocTemplate* pageTemplate) {
    for (POSITION pos = pageTemplate->GetFirstDocPosition(); pos != nullptr;)
        if (CUOChildFrame* frame = FrameOfDocument(pageTemplate->GetNextDoc(pos)))
            return frame;
    return nullptr;
}

CUOChildFrame* CUODocManager::FindPageFrame(int pageId) {
    CUOMultiDocTemplate* pageTemplate = FindTemplate(pageId);
    return pageTemplate != nullptr ? FindLiveFrame(pageTemplate) : nullptr;
}

int CUODocManager::OpenPageByName(LPCSTR name, CUOChildFrame** out) {
    const CString pageName = name != nullptr && *name != '\0' ? CString(name) : GetDefaultPageName();
    PageDefineItem definition;
    const int kind = GetPageInfoSetting().GetPageInfo(pageName, &definition);
    if (kind == 0)
        return 0;
    CUOChildFrame* frame = nullptr;
    if (kind == 1) {
        CUOMultiDocTemplate* pageTemplate = FindTemplate(definition.pageId);
        if (pageTemplate == nullptr)
            return 0;
        if (pageTemplate->m_strRememberedTitle != definition.name) {
            pageTemplate->m_strRememberedTitle = definition.name;
            if (CPageFrameBase* active = GetActiveChildFrame();
                active != nullptr && active->m_hWnd != nullptr) {
                CString text;
                text.Format("%s&0", static_cast<LPCSTR>(definition.name));
                const UINT message = messages::GetMainWindowMessage();
                active->SendMessage(message, message + kStartPageMessageOffset,
                                    reinterpret_cast<LPARAM>(text.GetString()));
            }
        }
        // A page file that does not open stays, and so does its definition.
        frame = pageTemplate->OpenPageByParam(&definition);
        if (frame == nullptr)
            return 0;
    } else {
        definition.name = pageName;
        frame = OpenPageFrame(definition.pageId, 1);
        if (frame == nullptr)
            return 0;
        if (definition.pageId == static_cast<int>(kReportPageId))
            frame->SendMessage(WM_COMMAND, kShanghaiAReportCommand, 0);
    }
    frame->SetTitleInfo(definition, TRUE);
    if (out != nullptr)
        *out = frame;
    return 1;
}

void CUODocManager::OpenStartPage() {
    CUOChildFrame* frame = nullptr;
    const CString lastPage = GetLastPagePath();
    if (::GetFileAttributes(lastPage) != INVALID_FILE_ATTRIBUTES) {
        OpenLastPage(&frame);
        ::DeleteFile(lastPage);
    } else if (const CString custom = StartPageSetting("定制页面"); !custom.IsEmpty()) {
        OpenPageByName(custom, &frame);
    }
    if (frame == nullptr) {
        const int pageId = GetDefaultStartPageId();
        const bool pageSwitch =
            pageId >= static_cast<int>(kReportPageId) && pageId <= static_cast<int>(kPageSwitchCommands.last);
        frame = OpenPageFrame(pageSwitch ? static_cast<int>(kReportPageId) : pageId, 1);
        if (frame != nullptr)
            frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(pageId), 0);
    }
    const CString category = StartPageSetting("报价类别");
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (category.IsEmpty() || page == nullptr)
        return;
    StockLinkParam record{};
    record.type = kQuoteCategoryLinkType;
    record.flags = kQuoteCategoryFlags;
    record.code.market = static_cast<WORD>(std::strtoul(category, nullptr, 16));
    page->GotoStock(&record, 1, 1, nullptr, 0);
    page->Invalidate(FALSE);
}

int CUODocManager::OpenLastPage(CUOChildFrame** out) {
    return OpenPageFile(GetDefaultPageName(), GetLastPagePath(), out);
}

int CUODocManager::OpenPageFile(const CString& name, const CString& path, CUOChildFrame** out) {
    PageDefineItem definition;
    const int kind = GetPageInfoSetting().GetPageInfo(name, &definition);
    if (kind == 0)
        return 0;
    CUOChildFrame* frame = nullptr;
    if (kind == 1) {
        CUOMultiDocTemplate* pageTemplate = FindTemplate(definition.pageId);
        // A page file that does not open costs the user neither the definition nor the file.
        if (pageTemplate == nullptr || pageTemplate->OpenDocumentFile(path, TRUE, &definition) == nullptr)
            return 0;
        frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
        if (frame == nullptr)
            return 0;
    } else {
        definition.name = name;
        frame = OpenPageFrame(definition.pageId, 1);
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        auto* document = page != nullptr ? dynamic_cast<CUODoc*>(page->GetDocument()) : nullptr;
        if (document == nullptr || !document->OnOpenDocument(path))
            return 0;
        page->RemoveState(CUOBaseView::kStateInSplitPage, FALSE);
    }
    frame->SetTitleInfo(definition, TRUE);
    if (out != nullptr)
        *out = frame;
    return 1;
}

bool IsKeptPage(CUOChildFrame* frame) {
    if (frame == nullptr || frame->GetCurrentPage() == nullptr)
        return false;
    const PageDefineItem& definition = frame->GetPageDefinition();
    const int pageId = definition.pageId;
    return pageId != 0 && pageId != kInfoTreePageId && pageId != static_cast<int>(kInformationPageId) &&
           !definition.name.IsEmpty();
}

void SaveLastPage() {
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (frame == nullptr || !IsActivePageKept())
        return;
    if (!IsKeptPage(frame))
        return;
    SetDefaultPageName(frame->GetPageDefinition().name);
    CViewCutPage* page = frame->GetCurrentPage();
    if (auto* document = dynamic_cast<CUODoc*>(page->GetDocument());
        document != nullptr && page->IsMultiChart())
        document->OnSaveDocument(CUODocManager::GetLastPagePath());
}
