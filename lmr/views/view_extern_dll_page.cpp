#include "lmr/views/view_extern_dll_page.h"

#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/controls/file_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CViewExternDllPage, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewExternDllPage, CViewCutPage)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(CViewExternDllPage::kReleasePluginMessage, &CViewExternDllPage::OnReleasePlugin)
ON_REGISTERED_MESSAGE(messages::DllNotifyMessage(), &CViewExternDllPage::OnDllNotify)
END_MESSAGE_MAP()

namespace {

constexpr int kPluginFolderKind = 23;
constexpr COLORREF kHintColour = RGB(255, 0, 0);
constexpr char kHintFormat[] = "插件文件无效：[%s] \r\n鼠标单击重新加入...";

template <typename Fn> Fn BindExport(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

CString FileNameOf(const CString& path) {
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

} // namespace

CViewExternDllPage::CViewExternDllPage() = default;

CViewExternDllPage::~CViewExternDllPage() {
    if (m_hPlugin != nullptr)
        FreeLibrary(m_hPlugin);
}

CString CViewExternDllPage::PluginFolder() {
    return GetUserPath(kPluginFolderKind, 0);
}

bool CViewExternDllPage::HasPluginView() const {
    return m_pPluginView != nullptr && ::IsWindow(m_pPluginView->m_hWnd);
}

void CViewExternDllPage::OnInitialUpdate() {
    // The plug-in draws the content: no page panes are built.
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
}

void CViewExternDllPage::BindPluginExports() {
    if (m_strPluginPath.IsEmpty()) {
        // The name comes from a page file: a plain name in the plug-in folder, never a way out of it.
        const CString name(m_pageInfo.pluginName);
        if (name.IsEmpty() || !IsSafeFileName(name))
            return;
        m_strPluginPath.Format("%s%s", static_cast<LPCSTR>(PluginFolder()), static_cast<LPCSTR>(name));
    }
    if (!platform::ProgramFileExists(static_cast<LPCSTR>(m_strPluginPath), ".dll", ".so"))
        return;
    if (m_hPlugin != nullptr)
        FreeLibrary(m_hPlugin);
    m_pfnCreateView = nullptr;
    m_pfnSetStockInfo = nullptr;
    m_pfnGetRequestData = nullptr;
    m_pfnOnDraw = nullptr;
    m_pfnDelete = nullptr;
    m_pfnSetNewsData = nullptr;
    m_hPlugin = LoadLibrary(m_strPluginPath);
    if (m_hPlugin == nullptr)
        return;
    m_pfnCreateView = BindExport<CreateViewFn>(m_hPlugin, "Ravo_CreateView");
    m_pfnSetStockInfo = BindExport<SetStockInfoFn>(m_hPlugin, "Ravo_SetStockInfo");
    m_pfnGetRequestData = BindExport<UnusedFn>(m_hPlugin, "Ravo_GetRequestData");
    m_pfnOnDraw = BindExport<UnusedFn>(m_hPlugin, "Ravo_OnDraw");
    m_pfnDelete = BindExport<DeleteFn>(m_hPlugin, "Ravo_Delete");
    m_pfnSetNewsData = BindExport<UnusedFn>(m_hPlugin, "Ravo_SetNewsData");
}

int CViewExternDllPage::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    if (record != nullptr && record != GetPageRecord())
        SetPageRecord(record);
    if (!HasPluginView()) {
        m_pPluginView = nullptr;
        BindPluginExports();
        if (m_pfnCreateView != nullptr)
            m_pPluginView = m_pfnCreateView(this, nullptr);
    }
    if (GetMainFrameWnd() != nullptr)
        SetCode(GetStockByCodeInfo(&GetPageRecord()->code, FALSE), 1, nullptr, nullptr);
    return 0;
}

int CViewExternDllPage::SetCode(const StockUserInfo* stock, int flag, const StockLinkParam*,
                                const std::vector<StockUserInfo*>*) {
    if (stock == nullptr)
        return 0;
    GetPageRecord()->code = stock->code;
    if (m_pfnSetStockInfo != nullptr && HasPluginView())
        m_pfnSetStockInfo(m_pPluginView, const_cast<StockUserInfo*>(stock), static_cast<SHORT>(flag), 0);
    return 1;
}

void CViewExternDllPage::DrawViewContent(CDC* dc) {
    if (HasPluginView() || dc == nullptr)
        return;
    if (!m_strPluginPath.IsEmpty() || m_pageInfo.pluginName[0] != '\0') {
        ReopenForOwnRecord();
        if (HasPluginView())
            return;
    }
    CRect rect;
    GetDrawRect(&rect);
    rect.OffsetRect(0, kHintOffset);
    CString hint;
    hint.Format(kHintFormat, static_cast<LPCSTR>(m_strPluginPath));
    const COLORREF oldColour = dc->SetTextColor(kHintColour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    ::DrawText(dc->GetSafeHdc(), hint, hint.GetLength(), &rect, DT_CENTER);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

void CViewExternDllPage::ReopenForOwnRecord() {
    GotoStock(GetPageRecord(), 1, 1, nullptr, 0);
    if (!HasPluginView())
        return;
    Invalidate(TRUE);
    PlacePluginView();
}

void CViewExternDllPage::OnViewLButtonDown(UINT flags, int x, int y) {
    if (HasPluginView()) {
        CViewCutPage::OnViewLButtonDown(flags, x, y);
        return;
    }
    CFileDialog dialog(TRUE, "dll", nullptr, OFN_HIDEREADONLY, "动态库文件 (*.dll)|*.dll||", this);
    const CString folder = PluginFolder();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    if (ChoosePlugin(dialog.GetPathName()))
        ReopenForOwnRecord();
}

bool CViewExternDllPage::ChoosePlugin(const CString& path) {
    // Only a library of the plug-in folder runs inside the program.
    const CString folder = PluginFolder();
    const CString name = FileNameOf(path);
    if (path.GetLength() != folder.GetLength() + name.GetLength() ||
        path.Left(folder.GetLength()).CompareNoCase(folder) != 0 || !IsSafeFileName(name))
        return false;
    m_strPluginPath = path;
    return true;
}

void CViewExternDllPage::RedrawObject(CUOBase*) {
    CRect rect;
    GetDrawRect(&rect);
    InvalidateRect(&rect, FALSE);
}

BYTE* CViewExternDllPage::MakeAsk(StockUserInfo**, BYTE, int* outLength, int, std::vector<StockUserInfo*>*,
                                  AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    return nullptr;
}

int CViewExternDllPage::OnAcceptData(WPARAM, void*) {
    return 0;
}

void CViewExternDllPage::StorePageInfo(PluginPageInfo* info, BOOL dontStore) {
    if (info == nullptr || dontStore)
        return;
    const CString name = FileNameOf(m_strPluginPath);
    std::memset(info->pluginName, 0, sizeof info->pluginName);
    std::strncpy(info->pluginName, name, sizeof info->pluginName - 1);
}

void CViewExternDllPage::SerializeViewExtra(CArchive& ar) {
    if (ar.IsStoring()) {
        if (!m_strPluginPath.IsEmpty())
            StorePageInfo(&m_pageInfo, FALSE);
        ar << CString(m_pageInfo.pluginName);
        return;
    }
    CString name;
    ar >> name;
    std::memset(m_pageInfo.pluginName, 0, sizeof m_pageInfo.pluginName);
    std::strncpy(m_pageInfo.pluginName, name, sizeof m_pageInfo.pluginName - 1);
    // The path is rebuilt from the plug-in folder and the name at the next binding.
    m_strPluginPath.Empty();
}

void CViewExternDllPage::OnSize(UINT type, int cx, int cy) {
    CViewCutPage::OnSize(type, cx, cy);
    PlacePluginView();
}

void CViewExternDllPage::PlacePluginView() {
    if (!HasPluginView())
        return;
    CRect rect;
    GetDrawRect(&rect);
    LogicalToDeviceRect(&rect);
    m_pPluginView->MoveWindow(&rect, TRUE);
}

void CViewExternDllPage::ReleasePluginView() {
    if (m_pPluginView != nullptr && m_pfnDelete != nullptr)
        m_pfnDelete(m_pPluginView);
    m_pPluginView = nullptr;
}

void CViewExternDllPage::OnDestroy() {
    ReleasePluginView();
    CViewCutPage::OnDestroy();
}

LRESULT CViewExternDllPage::OnReleasePlugin(WPARAM, LPARAM) {
    ReleasePluginView();
    return 0;
}

LRESULT CViewExternDllPage::OnDllNotify(WPARAM wParam, LPARAM) {
    if (wParam == kSyncSplitBarNotice)
        SyncSplitBar();
    return 0;
}
