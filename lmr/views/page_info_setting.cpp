#include "lmr/views/page_info_setting.h"
#include "lmr/tables/command_ids.h"

#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_type_maps.h"

#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/config/window_style_config.h"
#include "common/formula/express_request.h"
#include "common/stock/code_info.h"
#include "lmr/settings/public_data.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr char kDefinitionsFile[] = "页面设置.cfg";
constexpr char kPageFileExtension[] = ".qte";
constexpr char kStartPageSection[] = "页面";
constexpr char kFallbackStartPage[] = "报价";
// Groups 1 to 20 are the fixed groups, whose definitions are never deleted.
constexpr int kFirstFixedGroup = 1;
constexpr int kLastFixedGroup = 20;

bool FileExists(const CString& path) {
    return !path.IsEmpty() && ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

void ShowStoreMessage(LPCSTR text) {
    CWnd* main = AfxGetMainWnd();
    ::MessageBox(main != nullptr ? main->m_hWnd : nullptr, text, "提示", MB_OK);
}

bool IsFixedGroup(int group) {
    return group >= kFirstFixedGroup && group <= kLastFixedGroup;
}

void SplitAtCommas(const CString& value, CStringArray* out) {
    int start = 0;
    while (true) {
        const int comma = value.Find(',', start);
        if (comma < 0) {
            out->Add(value.Mid(start));
            return;
        }
        out->Add(value.Mid(start, comma - start));
        start = comma + 1;
    }
}
} // namespace

CUOPageInfoSetting::CUOPageInfoSetting(LPCSTR path) : m_path(path != nullptr ? path : "") {}

CUOPageInfoSetting::~CUOPageInfoSetting() = default;

CString CUOPageInfoSetting::GetFileName() {
    if (!m_path.IsEmpty())
        return m_path;
    return GetAppPath() + "SelfDir\\" + kDefinitionsFile;
}

CStringArray CUOPageInfoSetting::SectionNames() {
    CStringArray names;
    ReadIniKeyNames(nullptr, names, GetFileName());
    return names;
}

void CUOPageInfoSetting::DropInvalidSection(const PageDefineItem& item) {
    // Reading must never cost the user a page file: only the section goes.
    if (!IsFixedGroup(item.group) && !item.name.IsEmpty())
        WriteString(item.name, nullptr, nullptr);
}

int CUOPageInfoSetting::GetPageInfo(LPCSTR name, PageDefineItem* out) {
    if (out == nullptr || name == nullptr)
        return 0;
    int result = 1;
    if (const int typeId = LookupPageIdByFileName(name); typeId != 0) {
        out->name = name;
        out->pageId = typeId;
        out->showInMainMenu = 0;
        result = -1;
    } else {
        out->name = name;
        out->SetOpenTypes(ReadString(name, "打开类型", ""));
        out->pageId = ReadInt(name, "页面ID", 0);
        out->shortcut = ReadString(name, "快键", "");
        out->description = ReadString(name, "描述", "");
        out->menuId = ReadInt(name, "菜单ID", 0);
        out->mainMenuId = ReadInt(name, "主菜单ID", 0);
        out->toolBarId = ReadInt(name, "工具条ID", 0);
        out->showInMainMenu = ReadInt(name, "在主菜单里显示", 1);
        out->openCodes = ReadString(name, "打开代码", "");
        out->fixedPaneSizes = ReadInt(name, "不允许改变窗口大小", 0);
        out->autoScale = ReadInt(name, "自动缩放", 1);
        out->group = ReadInt(name, "所属组别", 0);
        out->notOverwritable = ReadInt(name, "不可覆盖", 0);
        out->styleMask = ReadInt(name, "适用风格", 0xFFFF);
        out->minWidth = ReadInt(name, "最小宽度", 600);
        out->minHeight = ReadInt(name, "最小高度", 400);
        out->fixedCategoryTab = ReadString(name, "固定分类页签名称", "");
    }
    const bool missingPageFile =
        out->pageId == static_cast<int>(kSplitPageId) && !FileExists(out->GetFilePath(kPageFileExtension));
    if (out->pageId == 0 || missingPageFile) {
        if (result == 1)
            DropInvalidSection(*out);
        return 0;
    }
    return result;
}

int CUOPageInfoSetting::WritePageInfo(const PageDefineItem* item, int force) {
    if (item == nullptr || (force == 0 && !item->IsOverwritable()) || item->name.IsEmpty())
        return 0;
    WriteString(item->name, "快键", item->shortcut);
    WriteString(item->name, "描述", item->description);
    WriteInt(item->name, "页面ID", item->pageId);
    WriteInt(item->name, "不可覆盖", item->notOverwritable);
    WriteString(item->name, "固定分类页签名称", item->fixedCategoryTab);
    WriteInt(item->name, "不允许改变窗口大小", item->fixedPaneSizes);
    return 1;
}

int CUOPageInfoSetting::DeletePage(const PageDefineItem* item) {
    if (item == nullptr || IsFixedGroup(item->group))
        return 0;
    const CString file = item->GetFilePath(kPageFileExtension);
    if (FileExists(file))
        ::DeleteFile(file);
    return WriteString(item->name, nullptr, nullptr);
}

int CUOPageInfoSetting::DeletePageByName(LPCSTR name) {
    if (name == nullptr || *name == '\0')
        return 0;
    PageDefineItem item;
    if (GetPageInfo(name, &item) == 0)
        return 0;
    return DeletePage(&item);
}

int CUOPageInfoSetting::RenamePage(LPCSTR oldName, LPCSTR newName) {
    if (oldName == nullptr || newName == nullptr || *newName == '\0' ||
        CString(oldName).CompareNoCase(newName) == 0)
        return 0;
    if (!IsSafePageName(newName)) {
        ShowStoreMessage("页面名称不能包含下列任何字符之一:\r\\/:*\"<>|");
        return 0;
    }
    PageDefineItem old;
    if (GetPageInfo(oldName, &old) == 0)
        return 0;
    PageDefineItem renamed;
    if (GetPageInfo(newName, &renamed) != 0) {
        CString text;
        text.Format("页面 [%s] 已经存在,请换个名称。", newName);
        ShowStoreMessage(text);
        return 0;
    }
    renamed = old;
    renamed.name = newName;
    const CString from = old.GetFilePath(kPageFileExtension);
    const CString to = renamed.GetFilePath(kPageFileExtension);
    if (from.IsEmpty() || to.IsEmpty() || !::MoveFile(from, to))
        return 0;
    WritePageInfo(&renamed, 1);
    DeletePage(&old);
    return 1;
}

int CUOPageInfoSetting::PageExists(const PageDefineItem* item) {
    if (item == nullptr)
        return 0;
    if (IsSystemPageName(item->name, nullptr))
        return -1;
    const CStringArray names = SectionNames();
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(item->name) == 0)
            return 1;
    return 0;
}

int CUOPageInfoSetting::FindPageForCode(const CodeInfo* code, PageDefineItem* out,
                                        const PageDefineItem* groupOf) {
    if (code == nullptr || out == nullptr)
        return 0;
    int wanted = groupOf != nullptr && groupOf->group >= 1 ? groupOf->group : 1;
    if (wanted == 2)
        wanted = 1;
    const CString codeText(code->code, static_cast<int>(strnlen(code->code, sizeof code->code)));
    const CStringArray names = SectionNames();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (GetPageInfo(names[i], out) == 0 || out->group != wanted)
            continue;
        if (GetPublicData() != nullptr && GetPublicData()->TestWindowStyle(out->styleMask) == 0)
            continue;
        if ((!codeText.IsEmpty() && out->openCodes.Find(codeText) >= 0) || out->MatchesMarket(code->market))
            return 1;
    }
    return 0;
}

const PageDefineItem* CUOPageInfoSetting::TargetOf(const PageDefineItem* item) {
    if (item != nullptr)
        return item;
    CPageFrameBase* frame = GetActiveChildFrame();
    return frame != nullptr ? &frame->GetPageDefinition() : nullptr;
}

int CUOPageInfoSetting::WritePageValue(LPCSTR key, LPCSTR value, const PageDefineItem* item) {
    const PageDefineItem* target = TargetOf(item);
    if (target == nullptr)
        return 0;
    return WriteString(target->name, key, value);
}

int CUOPageInfoSetting::ReadPageValue(LPCSTR key, CStringArray* out, const PageDefineItem* item) {
    out->RemoveAll();
    const PageDefineItem* target = TargetOf(item);
    if (target == nullptr || target->name.IsEmpty())
        return 0;
    const CString value = ReadString(target->name, key, "");
    if (value.IsEmpty())
        return 0;
    SplitAtCommas(value, out);
    return static_cast<int>(out->GetSize());
}

namespace {
// The wizard's operation on a shortcut entry.
constexpr int kAddShortcut = 0;
constexpr int kRemoveShortcut = 1;

void SendPageShortcut(const PageDefineItem& page, int operation) {
    if (!KeyboardWizardSender || page.shortcut.IsEmpty())
        return;
    KeyboardRequestPayload entry{page.shortcut, page.name, nullptr};
    ExpressRequest request{};
    request.Init(kPageShortcutRequest);
    request.owner = &entry;
    request.data = &operation;
    KeyboardWizardSender(&request);
}
} // namespace

int CUOPageInfoSetting::RegisterPageShortcuts(const PageDefineItem* item) {
    if (item != nullptr) {
        SendPageShortcut(*item, kAddShortcut);
        return 1;
    }
    const CStringArray names = SectionNames();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        PageDefineItem page;
        if (GetPageInfo(names[i], &page) == 1)
            SendPageShortcut(page, kAddShortcut);
    }
    return names.GetSize() > 0 ? 1 : 0;
}

void CUOPageInfoSetting::WithdrawPageShortcut(const PageDefineItem& item) {
    SendPageShortcut(item, kRemoveShortcut);
}

CUOPageInfoSetting& GetPageInfoSetting() {
    static CUOPageInfoSetting setting;
    return setting;
}

CString GetDefaultPageName() {
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr)
        return CString();
    CString name = app->GetProfileString(kStartPageSection, "缺省页面", "");
    if (!name.IsEmpty())
        return name;
    WindowStyleInfo style;
    if (GetWindowStyleConfig().LoadCurrentStyle(style) && !style.strDefaultPage.IsEmpty())
        return style.strDefaultPage;
    return kFallbackStartPage;
}

int SetDefaultPageName(LPCSTR name) {
    IMarvaneApp* app = GetMarvaneApp();
    return app != nullptr && app->WriteProfileString(kStartPageSection, "缺省页面", name) ? 1 : 0;
}

int IsActivePageKept() {
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr)
        return 0;
    return std::atoi(app->GetProfileString(kStartPageSection, "激活页面", "1"));
}
