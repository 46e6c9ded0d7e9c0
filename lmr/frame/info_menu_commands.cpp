#include "lmr/frame/info_menu_commands.h"

#include "lmr/frame/address_secrets.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/configured_menu_entries.h"
#include "lmr/frame/info_tree_file.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/file_name_check.h"
#include "common/config/info_favourites.h"
#include "common/config/info_request.h"
#include "common/config/out_data_buffer.h"
#include "common/config/process_finder.h"
#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "common/store/commentary_files.h"
#include "common/store/data_manager_base.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "platform/base/processes.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kQuotesChannel = 1;
constexpr int kTextKind = 3;
constexpr int kOrderProgramKind = 4;
constexpr int kNoBarKind = 5;
constexpr WPARAM kNoBarDrag = 4117;
// The page record of an instrument's company data.
constexpr LONG kCompanyInfoRecordType = 80;
constexpr LONG kCompanyInfoRecordFlags = 96;
constexpr DWORD kInfoRequestOptions = 1;
constexpr const char* kCategoryKeyPattern = "%s特色资讯路径";
// The formula library's condition picking, and the drag that drops a formula on the chart.
constexpr int kConditionPickingRequest = 0x900;
constexpr WPARAM kFormulaDrag = 4099;
// The view types of the chart pages.
constexpr int kTechViewType = 4;
constexpr int kIndexTechViewType = 5;

// The first occurrence of the key, letter case ignored, replaced.
CString ReplaceFirstNoCase(const CString& text, const char* key, const CString& value) {
    CString upper = text;
    upper.MakeUpper();
    const int at = upper.Find(key);
    if (at < 0)
        return text;
    return text.Left(at) + value + text.Mid(at + static_cast<int>(std::strlen(key)));
}

CString CodeOf(CUOChildFrame* frame) {
    const StockUserInfo* stock = frame != nullptr ? frame->GetCurrentStock() : nullptr;
    return stock != nullptr ? CodeInfoToText(&stock->code) : CString();
}

CString ExpandedAddress(CUOChildFrame* frame, const CString& address) {
    CCommConnection* quotes = GetCommDataManager().GetConnection(kQuotesChannel);
    const CString user = quotes != nullptr ? CString(quotes->Record().szUser) : CString();
    const CString password = quotes != nullptr ? CString(quotes->Record().szPassword) : CString();
    const CString code = CodeOf(frame);
    const CString filled = FillUrlTemplate(address, user, password, code);
    // The pages visited are recorded without the password the address carries.
    if (filled != FillUrlTemplate(address, user, CString(), code))
        NoteAddressSecret(password);
    return filled;
}

void SendPageOpen(CWnd* target, WPARAM kind, int recordKind, const CString& name) {
    PageOpenParam record;
    record.Reset();
    record.pageId = recordKind;
    record.SetName(name);
    messages::SendDragRecord(target->m_hWnd, kind, record);
}

// The path's folder and file name below the program folder: a drive and leading separators dropped.
CString BelowProgramFolder(CString path) {
    if (path.GetLength() >= 2 && path[1] == ':')
        path = path.Mid(2);
    path.TrimLeft("\\/");
    return path;
}

// The already started result: the program runs and its window was brought forward.
constexpr int kProgramAlreadyRunning = 33;
constexpr const char* kDataProviderFolder = "ExternDll";

// A command string of a configured entry, cut at ";", its kind word (the second field), and the page
// frame it acts through.
struct ConfiguredCommand {
    explicit ConfiguredCommand(const CString& command)
        : active(dynamic_cast<CUOChildFrame*>(GetActiveChildFrame())),
          fields(SplitInfoTreeText(command, ';')), word(fields.size() >= 2 ? fields[1] : CString()) {}
    CUOChildFrame* active;
    std::vector<CString> fields;
    CString word;
};

// A second copy is not started: the running one's window, where it has one, comes to the front.
// The whole file name must match: a program whose name ends like another's is not taken for it.
bool BringRunningProgramForward(const CString& program) {
    CProcessFinder finder;
    const DWORD running = finder.FindProcessByFile(program, 0);
    if (running == 0)
        return false;
    if (const HWND window = finder.FindProcessMainWindow(running, 0, nullptr)) {
        if (::IsIconic(window))
            ::ShowWindow(window, SW_RESTORE);
        ::SetForegroundWindow(window);
    }
    return true;
}

// The data-provider libraries, each loaded on first use and kept until the program ends.
std::map<std::string, std::unique_ptr<COutDataDll>>& DataProviders() {
    static std::map<std::string, std::unique_ptr<COutDataDll>> providers;
    return providers;
}

COutDataDll* DataProvider(const CString& path) {
    std::unique_ptr<COutDataDll>& provider = DataProviders()[static_cast<LPCSTR>(path)];
    if (provider == nullptr)
        provider = std::make_unique<COutDataDll>(path);
    return provider.get();
}

// A provider is asked only from the program's "ExternDll" folder, which holds the libraries the
// installation brings: a library named anywhere else is not loaded.
int AskDataProvider(const CString& folder, const CString& library, const CString& parameters,
                    const CString& data) {
    if (!folder.IsEmpty() && folder.CompareNoCase(kDataProviderFolder) != 0) {
        WriteRunLog("数据接口不在ExternDll目录中,不加载:" + library);
        return 0;
    }
    if (parameters.IsEmpty() || data.IsEmpty())
        return 0;
    COutDataBuffer request;
    request.Init(1);
    if (request.SetText(parameters) == 0)
        return 0;
    // The answer comes back in the request's buffer; a 32-bit word cannot carry a second one here.
    const int answer = DataProvider(GetAppPath() + kDataProviderFolder + "\\" + library)
                           ->GetOutData(&request, 0, static_cast<DWORD>(std::strtoul(data, nullptr, 10)));
    request.Free();
    return answer;
}

// "xiadan": name, kind, program, parameters, data, folder[, number]. A program given without a
// drive and folder lies in the program folder.
void OpenOrderProgram(const std::vector<CString>& fields) {
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    const CString name = field(0);
    const CString program = field(2);
    if (name.IsEmpty() || name == "无" || program.IsEmpty() || program == "无")
        return;
    const CString relative = BelowProgramFolder(program);
    const int slash = relative.ReverseFind('\\');
    const CString folder = slash >= 0 ? GetAppPath() + relative.Left(slash) : GetAppPath();
    OpenUrlCommand(relative, field(3) == "无" ? CString() : field(3), folder,
                   field(4) == "无" ? CString() : field(4));
}

// An address for the information page of the "网上个股资料" entries, shown there in its own frame,
// which takes the calling page's instrument first.
void OpenInInfoPage(CUOChildFrame* frame, WPARAM kind, int recordKind, const CString& address) {
    CUOChildFrame* info = ::OpenPageFrame(static_cast<int>(kInformationPageId), 1);
    CViewCutPage* page = info != nullptr ? info->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return;
    if (info != frame) {
        info->BringWindowToTop();
        if (StockUserInfo* stock = frame != nullptr ? frame->GetCurrentStock() : nullptr) {
            StockLinkParam record;
            record.Init();
            record.type = kCompanyInfoRecordType;
            record.flags = kCompanyInfoRecordFlags;
            record.code = stock->code;
            page->SetPageRecord(&record);
            page->SetCode(stock, 0, &record, nullptr);
        }
    }
    SendPageOpen(page, kind, recordKind, address);
}

// "express": the formula tools on the frame's current page, which shows its chart first; a formula
// looked up goes to the active page frame.
void OpenFormulaTool(CUOChildFrame* frame, CUOChildFrame* active, const std::vector<CString>& fields) {
    CViewCutPage* page = frame->GetCurrentPage();
    if (page == nullptr || !::IsWindow(page->m_hWnd))
        return;
    const StockUserInfo* stock = page->GetCurrentStock(0);
    if (stock == nullptr || (CodeInfoToText(&stock->code) == "000001" && stock->name[0] == '\0'))
        return;
    if (const int type = page->GetViewType(nullptr); type != kTechViewType && type != kIndexTechViewType)
        page->SendMessage(WM_COMMAND, kTechAnalysisCommand, 0);
    if (fields.size() < 3) {
        GetApiCompile().OpenCompile(frame->m_hWnd, nullptr, 0);
        return;
    }
    if (fields[2].CompareNoCase("Select") == 0) {
        const char* name = fields[0];
        ExpressRequest request;
        request.Init(kConditionPickingRequest);
        request.data = &name;
        request.owner = frame;
        GetApiCompile().OpenExpress(kConditionPickingRequest, &request);
    } else if (fields[2].CompareNoCase("Tech") == 0) {
        if (CExpression* formula = GetApiCompile().FindExpression(fields[0]))
            active->SendMessage(messages::CompileDragDataMessage(), kFormulaDrag,
                                reinterpret_cast<LPARAM>(formula));
    }
}

} // namespace

void OpenServiceCommand(CUOChildFrame* frame, const CString& command, const CString& section,
                        const CString& name) {
    const auto& [active, fields, word] = ConfiguredCommand(command);
    if (active == nullptr)
        return;
    if (const int kind = BrowserCommandCode(word); kind != 0) {
        // The expanded address goes to the page that opens it and nowhere else.
        const CString address = ExpandedAddress(frame != nullptr ? frame : active, fields[0]);
        if (kind == kTextKind || IsOpenableWebAddress(address))
            SendPageOpen(active, CUOChildFrame::kDragInfoItem, kind, kind == kTextKind ? fields[0] : address);
        return;
    }
    if (word.CompareNoCase("express") == 0) {
        OpenFormulaTool(frame != nullptr ? frame : active, active, fields);
        return;
    }
    if (word.CompareNoCase("info") == 0) {
        ShowStoredCommentary(active, fields[0], name);
        return;
    }
    RequestFeaturedList(active, section, name, kServiceTreeFileName);
}

void ShowStoredCommentary(CUOChildFrame* frame, const CString& folder, const CString& name) {
    if (frame == nullptr)
        return;
    // The category files are lists of favourites records, as the commentary store writes them. The
    // folder and the categories come from settings files: each must stay one name.
    std::vector<InfoFavouriteRecord> records;
    if (IsSafeFileName(folder)) {
        CString unused;
        CStringArray categories;
        int serverKind = 0;
        CDataManagerBase::ReadServerSetting(unused, -1, &categories, &serverKind);
        // Commentary of a kind the server settings do not name is kept too, under its own name.
        bool listed = false;
        for (INT_PTR i = 0; i < categories.GetSize() && !listed; ++i)
            listed = categories[i] == kUncategorisedCommentary;
        if (!listed)
            categories.Add(kUncategorisedCommentary);
        const CString favourites = GetFavoritesPath(folder);
        for (INT_PTR i = 0; i < categories.GetSize(); ++i) {
            if (!IsSafeFileName(categories[i]))
                continue;
            int count = 0;
            const std::unique_ptr<InfoFavouriteRecord[]> read(
                ReadFavouriteRecords(count, favourites + categories[i] + ".fav"));
            if (read != nullptr)
                records.insert(records.end(), read.get(), read.get() + count);
        }
    }
    if (records.empty()) {
        ::MessageBox(frame->m_hWnd, "没有发现任何" + name + "数据!", "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    ShowFavourites(frame->m_hWnd, records.data(), static_cast<int>(records.size()), "", "实时解盘");
}

void ShowFavourites(HWND owner, const InfoFavouriteRecord* records, int count, const CString& source,
                    const CString& caption) {
    InfoPopupRequest request;
    request.window = owner;
    request.records = records;
    request.recordCount = count;
    request.sourcePath = source;
    request.caption = caption;
    ShowInfoPopup(request);
}

void RequestFeaturedList(CUOChildFrame* active, const CString& section, const CString& name,
                         const char* treeFile) {
    WORD length = 0;
    const std::unique_ptr<BYTE[]> request(
        BuildInfoRequest(nullptr, NextAskSerial(1), &length, kInfoIndexRequest2, kCategoryKeyPattern,
                         active->RequesterKey(), nullptr, section, name, treeFile));
    if (request != nullptr && length > 0)
        active->SendRequest(request.get(), length, kInfoRequestOptions, 0);
}

void ReleaseDataProviders() {
    DataProviders().clear();
}

CString FillUrlTemplate(const CString& address, const CString& user, const CString& password,
                        const CString& code) {
    CString filled = ReplaceFirstNoCase(address, "%%USER", user);
    // A password goes only where the address keeps it off the wire in clear.
    const bool secure = filled.Left(8).CompareNoCase("https://") == 0;
    filled = ReplaceFirstNoCase(filled, "%%PASSWORD", secure ? password : CString());
    if (const int at = filled.Find("%s"); at >= 0 && !code.IsEmpty())
        filled = filled.Left(at) + code + filled.Mid(at + 2);
    return filled;
}

int OpenUrlCommand(const CString& file, const CString& parameters, const CString& directory,
                   const CString& data) {
    CString name = file;
    name.TrimLeft();
    const CString relative = BelowProgramFolder(name);
    const int slash = relative.ReverseFind('\\');
    const CString program = slash >= 0 ? relative.Mid(slash + 1) : relative;
    // Only the folders below the program folder: no way up, no program name that is a path.
    if (relative.IsEmpty() || relative.Find("..") >= 0 || relative.Find('/') >= 0 ||
        !IsProgramFolderCommand(program))
        return 0;
    if (program.Mid(program.ReverseFind('.') + 1).CompareNoCase("dll") == 0)
        return AskDataProvider(slash >= 0 ? relative.Left(slash) : CString(), program, parameters, data);
    if (BringRunningProgramForward(program))
        return kProgramAlreadyRunning;
    const CString path = GetAppPath() + relative;
    return static_cast<int>(reinterpret_cast<INT_PTR>(
        ::ShellExecute(AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : nullptr, nullptr, path,
                       parameters.IsEmpty() ? nullptr : static_cast<LPCSTR>(parameters),
                       directory.IsEmpty() ? nullptr : static_cast<LPCSTR>(directory), SW_SHOWNORMAL)));
}

void ExpandUrlTemplate(CUOChildFrame* frame, const CString& command, const CString& section,
                       const CString& name) {
    const auto& [active, fields, word] = ConfiguredCommand(command);
    if (active == nullptr)
        return;
    if (word.CompareNoCase("EXE") == 0 || word.CompareNoCase("Extern") == 0) {
        OpenUrlCommand(fields[0], CString(), CString());
        RequestFeaturedList(active, section, name, kInfoTreeFileName);
        return;
    }
    const int kind = BrowserCommandCode(word);
    if (kind == 0) {
        RequestFeaturedList(active, section, name, kInfoTreeFileName);
        return;
    }
    if (kind == kOrderProgramKind) {
        OpenOrderProgram(fields);
        return;
    }
    if (kind == kTextKind) {
        SendPageOpen(active, CUOChildFrame::kDragInfoItem, kTextKind, fields[0]);
        RequestFeaturedList(active, section, name, kInfoTreeFileName);
        return;
    }
    // The expanded address goes to the page that opens it and nowhere else.
    const CString address = ExpandedAddress(frame != nullptr ? frame : active, fields[0]);
    if (!IsOpenableWebAddress(address))
        return;
    const WPARAM drag = kind == kNoBarKind ? kNoBarDrag : CUOChildFrame::kDragInfoItem;
    if (section.Find("网上个股资料") >= 0)
        OpenInInfoPage(frame, drag, kind, address);
    else
        SendPageOpen(active, drag, kind, address);
}
