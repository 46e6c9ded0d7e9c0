// The tab bar's record in page files, the captions of the long/short indicators, and the links of
// link items.
#include "lmr/views/uo_tab_manager_view.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "platform/base/archive.h"
#include "platform/base/processes.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"

#include <utility>

namespace {
// Pairs an indicator formula's name with the caption shown for it. GetIndicatorCaption searches
// the table from the top and ignores case.
struct IndicatorCaption {
    const char* name;
    const char* caption;
};
constexpr IndicatorCaption kIndicatorCaptions[] = {
    {"MA_UD", "移动平均线多空指标"},
    {"CCI_UD", "顺势多空指标"},
    {"DMI_UD", "趋向专家系统"},
    {"ROC_UD", "变动率多空指标"},
    {"KD_UD", "KD随机指标"},
    {"KDJ_UD", "KDJ随机指标"},
    {"BIAS_UD", "乘离率多空指标"},
    {"MACD_UD", "指数平滑移动平均线多空指标"},
    {"OUTSIDE_UD", "OUTSIDE BAR策略多空指标"},
    {"PSY_UD", "心理线多空指标"},
    {"MTM_UD", "动力多空指标"},
    {"VR_UD", "容量比率多空指标"},
    {"RSI_UD", "相对强弱多空指标"},
    {"BOLL_UD", "布林带多空指标"},
    {"BARUPDN_UD", "BARUPDN策略多空指标"},
    {"INSIDE_UD", "INSIDE BAR策略多空指标"},
    {"SMA_UD", "移动平均双线交叉"},
};

// One kind of link item: its word in the link text, the code handed to TabLinkOpener, and whether
// the target has to pass the web address test.
struct BrowserCode {
    const char* name;
    int code;
    bool address;
};
// Codes whose target is a web address take only http and https addresses.
constexpr BrowserCode kBrowserCodes[] = {
    {"url", 1, true},     {"urlie", 2, true},     {"txt", 3, false},
    {"xiadan", 4, false}, {"urlnotBar", 5, true}, {"urlclose", 6, true},
};
constexpr int kUserPageFolderKind = 6;

// Keeps empty parts, so positions stay fixed: "a;;b" gives three parts, the middle one empty.
// There is at least one part in the result, since a text without the separator comes back whole.
CStringArray SplitLink(const CString& text, char separator) {
    CStringArray parts;
    int start = 0;
    for (int at; (at = text.Find(separator, start)) >= 0; start = at + 1)
        parts.Add(text.Mid(start, at - start));
    parts.Add(text.Mid(start));
    return parts;
}

} // namespace

int BrowserCommandCode(const CString& word) {
    for (const BrowserCode& entry : kBrowserCodes)
        if (word.CompareNoCase(entry.name) == 0)
            return entry.code;
    return 0;
}

// Looks at the first word alone, so a slash among the arguments does not matter: "tool.exe /page
// 3" passes, "sub/tool.exe" does not. A leading quote is refused because the word is taken to end
// at the first space.
BOOL IsProgramFolderCommand(const CString& commandLine) {
    CString line = commandLine;
    line.TrimLeft();
    if (line.IsEmpty() || line[0] == '"')
        return FALSE;
    const int end = line.Find(' ');
    const CString program = end >= 0 ? line.Left(end) : line;
    return program.FindOneOf("\\/:") < 0 && program != ".." && program != ".";
}

// The entry's key is the button's kind as a decimal number, and its value reads
// caption;target;action. With fewer than three parts, no application or kind 0, the answer is
// FALSE and the fields keep their values. An action that is not a number reads as 0.
BOOL CExtButtonTab::ReadProfileEntry() {
    if (m_nKind == 0 || AfxGetApp() == nullptr)
        return FALSE;
    CString key;
    key.Format("%d", m_nKind);
    CStringArray parts = SplitLink(AfxGetApp()->GetProfileString("TAB添加按钮", key, ""), ';');
    if (parts.GetSize() < 3)
        return FALSE;
    m_caption = parts[0];
    m_target = parts[1];
    m_nAction = atoi(parts[2]);
    return TRUE;
}

// Actions 0 and 1 open a web address, 2 sends the target's number to the main window as a command,
// and higher ones start a program. Negative actions do nothing.
void CExtButtonTab::RunAction() {
    switch (m_nAction) {
    case 0:
    case 1:
        if (TabLinkOpener && IsOpenableWebAddress(m_target))
            TabLinkOpener(m_nAction == 0 ? kTabLinkInfoPage : 1, m_target);
        return;
    case 2:
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, static_cast<WPARAM>(atoi(m_target)), 0);
        return;
    default:
        if (m_nAction < 0 || !IsProgramFolderCommand(m_target))
            return;
        {
            // CreateProcess may write into the command line it is given, so it gets the buffer of
            // a copy and m_target stays as it was. Both returned handles are closed at once; the
            // program runs on without being waited for.
            CString line = m_target;
            STARTUPINFO startup{};
            PROCESS_INFORMATION started{};
            if (::CreateProcess(nullptr, line.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &started)) {
                ::CloseHandle(started.hThread);
                ::CloseHandle(started.hProcess);
            }
            line.ReleaseBuffer();
        }
        return;
    }
}

// Splits at semicolons first and tries commas only if that gives fewer than two parts, so a comma
// in the address of "url;..." stays part of it. The answer is 1 whether or not something was
// opened.
int CZovCoolTab::OpenTabLink(const CString& linkText) {
    CStringArray parts = SplitLink(linkText, ';');
    if (parts.GetSize() < 2)
        parts = SplitLink(linkText, ',');
    if (parts.GetSize() < 2 || !TabLinkOpener)
        return 1;
    const CString& kind = parts[0];
    const CString& target = parts[1];
    if (kind.CompareNoCase("page") == 0) {
        if (IsPathBelowFolder(target))
            TabLinkOpener(0, GetUserPath(kUserPageFolderKind, 0) + target);
        return 1;
    }
    for (const BrowserCode& entry : kBrowserCodes)
        if (kind.CompareNoCase(entry.name) == 0 && (!entry.address || IsOpenableWebAddress(target)))
            TabLinkOpener(entry.code, target);
    return 1;
}

CString CZovCoolTab::GetIndicatorCaption(const CString& formulaName) {
    for (const IndicatorCaption& entry : kIndicatorCaptions)
        if (formulaName.CompareNoCase(entry.name) == 0)
            return entry.caption;
    return CString();
}

// The record is a byte telling whether tabs follow, a 32-bit count, and for each tab its text, a
// byte for a page and the page's own record. Storing and loading must keep the same order, as
// nothing in the record marks where a field begins.
void CZovCoolTab::Serialize(CArchive& ar) {
    auto* manager = dynamic_cast<CUOTabManagerView*>(GetParent());
    if (ar.IsStoring()) {
        const int count = static_cast<int>(m_tabs.size());
        BYTE hasTabs = count > 1 ? 1 : 0;
        ar << hasTabs;
        if (!hasTabs)
            return;
        // The loop below leaves the current tab out, so the count must leave it out too, but only
        // if m_nCurrent names a tab. Otherwise loading would read one tab too many.
        const BOOL currentInRange = m_nCurrent >= 0 && m_nCurrent < count;
        ar << static_cast<int32_t>(count - (currentInRange ? 1 : 0));
        for (int i = 0; i < count; ++i) {
            if (i == m_nCurrent)
                continue;
            const ZovTCItem* item = m_tabs[static_cast<size_t>(i)].get();
            ar << (item != nullptr ? item->text : CString());
            // Pages behind tabs belong to a tab manager; a plain bar stores none.
            CViewCutPage* page =
                manager != nullptr ? dynamic_cast<CViewCutPage*>(manager->GetViewAt(i)) : nullptr;
            // A page is stored only if the tab at the same index really points to it through
            // param; on a mismatch the tab is stored with its text alone.
            if (page != nullptr && item != nullptr && item->param != reinterpret_cast<LPARAM>(page))
                page = nullptr;
            ar << static_cast<BYTE>(page != nullptr ? 1 : 0);
            if (page != nullptr)
                CUOTabManagerView::StoreTabPage(ar, page);
        }
        return;
    }
    BYTE hasTabs = 0;
    ar >> hasTabs;
    if (!hasTabs)
        return;
    int32_t count = 0;
    ar >> count;
    for (int32_t i = 0; i < count; ++i) {
        CString text;
        BYTE hasPage = 0;
        ar >> text >> hasPage;
        // The text still had to be read to get past it in the archive. A tab without a page is not
        // made again.
        if (hasPage == 0)
            continue;
        // A page record here can only be read by a tab manager, which makes the page and its tab.
        if (manager == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex);
        manager->LoadTabPage(ar, text);
    }
}
