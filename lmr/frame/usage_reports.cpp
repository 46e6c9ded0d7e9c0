#include "lmr/frame/usage_reports.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/main_command_code.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/tables/process_texts.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/module_version.h"
#include "common/stock/data_head.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr int kUserSettingsKind = 50;
constexpr char kIdentitySection[] = "唯一标识";
constexpr char kSerialKey[] = "序列号";
constexpr char kFirstInstallKey[] = "初次安装";
constexpr SHORT kReportUnits = 34;
// Field offsets and widths of the report.
constexpr size_t kIdentifierAt = 20, kIdentifierWidth = 44;
constexpr size_t kStateAt = 64, kStateWidth = 10;
constexpr size_t kTimeAt = 74, kTimeWidth = 32;
constexpr size_t kUnionIdAt = 106, kUnionIdWidth = 65;
constexpr size_t kVersionAt = 171, kVersionWidth = 32;
constexpr size_t kFirstParameterAt = 203, kFirstParameterWidth = 32;
constexpr size_t kSecondParameterAt = 235, kSecondParameterWidth = 57;
constexpr char kMarketClassSection[] = "市场分类";
constexpr char kMarketClassKey[] = "类型";
constexpr int kUnreadMarketClass = 10000;
constexpr int kFeatureParameters = 2;
constexpr char kNoReportCode[] = "-1";
constexpr DWORD kFeatureUseOptions = kAskNoSubscriptions | kAskSendAtOnce;
constexpr DWORD kStartOptions = 1;
constexpr SHORT kUserIdReportUnits = 9;
constexpr size_t kUserIdAt = 20, kUserIdWidth = 72;
constexpr DWORD kUserIdReportOptions = kAskNoSubscriptions;

bool g_startReported = false;
// Answered on the connection's answer handling, read by the page frame's timer.
std::atomic<bool> g_userIdAcknowledged{false};

const platform::RestingState kStartReportedState(
    "start usage report", [] { return g_startReported ? std::string("sent") : std::string(); },
    [] { g_startReported = false; });
const platform::RestingState kUserIdAcknowledgedState(
    "user-id report", [] { return g_userIdAcknowledged ? std::string("acknowledged") : std::string(); },
    [] { g_userIdAcknowledged = false; });

CString UserSettingsFile() {
    return GetUserPath(kUserSettingsKind, 0) + "UserSeting.ini";
}

CString ReadIdentity(const char* key) {
    return ReadIniText(kIdentitySection, key, "", UserSettingsFile());
}

// The identifier must outlive the run even where the settings file does not exist yet.
void WriteIdentity(const char* key, const CString& value) {
    const CString file = UserSettingsFile();
    CreateDirectoriesForFile(file, TRUE);
    WriteIniString(kIdentitySection, key, value, file);
}

CString NewGuidText() {
    std::random_device source;
    BYTE b[16];
    for (BYTE& byte : b)
        byte = static_cast<BYTE>(source());
    CString text;
    text.Format("%08X-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X",
                static_cast<unsigned>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24),
                static_cast<unsigned>(b[4] | b[5] << 8), static_cast<unsigned>(b[6] | b[7] << 8), b[8], b[9],
                b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// Copies the text into its field, without a terminator and never beyond the field.
void PutText(std::vector<BYTE>& record, size_t at, size_t width, const CString& text) {
    std::memcpy(record.data() + at, text.GetString(),
                std::min<size_t>(width, static_cast<size_t>(text.GetLength())));
}

DWORD RequesterOf(CWnd* pageFrame) {
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pageFrame));
}

// The instrument the page frame shows, whose market tells the channel the report goes on.
const CodeInfo* CodeShownBy(CWnd* pageFrame) {
    auto* frame = dynamic_cast<CPageFrameBase*>(pageFrame);
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    const StockUserInfo* stock = page != nullptr ? page->GetCurrentStock(0) : nullptr;
    return stock != nullptr ? &stock->code : nullptr;
}

// A zero-filled record of the size with its head.
std::vector<BYTE> NewReport(size_t size, WORD type, BYTE serial, DWORD requester, const CodeInfo* code,
                            SHORT units) {
    std::vector<BYTE> report(size, 0);
    AskDataHead head{};
    head.type = type;
    head.serial = serial;
    head.key = requester;
    if (code != nullptr)
        head.code = *code;
    head.count = units;
    std::memcpy(report.data(), &head, sizeof head);
    return report;
}

// Sends the one record under its serial; false for an empty one.
bool SendOneReport(BYTE serial, std::vector<BYTE> report, DWORD options) {
    if (report.empty())
        return false;
    std::vector<AskPacket> packets{std::move(report)};
    SendAskBatch(serial, packets, {}, options);
    return true;
}

// A report of the type with the identifier, the state or code text, the time, the union id and the
// version; empty when no identifier can be had.
std::vector<BYTE> NewUsageReport(WORD type, BYTE serial, DWORD requester, const CodeInfo* code,
                                 const CString& identifier, const CString& state) {
    if (identifier.IsEmpty())
        return {};
    std::vector<BYTE> report = NewReport(kUsageReportSize, type, serial, requester, code, kReportUnits);
    PutText(report, kIdentifierAt, kIdentifierWidth, identifier);
    PutText(report, kStateAt, kStateWidth, state);
    PutText(report, kTimeAt, kTimeWidth, CTime::GetCurrentTime().Format("'%Y-%m-%d %H:%M:%S'"));
    PutText(report, kUnionIdAt, kUnionIdWidth, LoginUnionId());
    PutText(report, kVersionAt, kVersionWidth, GetProductVersionText());
    return report;
}

} // namespace

CString UsageReportIdentifier(bool* firstRun) {
    CString identifier = ReadIdentity(kSerialKey);
    bool first = false;
    if (identifier.IsEmpty()) {
        identifier = NewGuidText();
        WriteIdentity(kSerialKey, identifier);
        first = true;
    }
    if (ReadIdentity(kFirstInstallKey) == "1") {
        WriteIdentity(kFirstInstallKey, "0");
        first = true;
    }
    if (firstRun != nullptr)
        *firstRun = first;
    return identifier;
}

std::vector<BYTE> BuildUsageReport(BYTE serial, DWORD requester, const CodeInfo* code, UsageState state) {
    bool firstRun = false;
    const CString identifier = UsageReportIdentifier(state == UsageState::Start ? &firstRun : nullptr);
    return NewUsageReport(kUsageReportType, serial, requester, code, identifier,
                          state == UsageState::Exit ? "0"
                          : firstRun                ? "99"
                                                    : "1");
}

std::vector<BYTE> BuildMarketClassReport(BYTE serial, DWORD requester, const CodeInfo* code) {
    const CString file = UserSettingsFile();
    if (ReadIniText(kMarketClassSection, kMarketClassKey, "", file).IsEmpty())
        return {};
    const int marketClass = ReadIniIntDefault(kMarketClassSection, kMarketClassKey, kUnreadMarketClass, file);
    CString text;
    text.Format("%d", marketClass);
    std::vector<BYTE> report =
        NewUsageReport(kUsageReportType, serial, requester, code, UsageReportIdentifier(nullptr), text);
    WriteIniString(kMarketClassSection, nullptr, nullptr, file);
    return report;
}

std::vector<BYTE> BuildFeatureUseReport(BYTE serial, DWORD requester, const CodeInfo* code, int event,
                                        const CString& parameters) {
    CStringArray pieces;
    CUOTools::SplitString(parameters, "&", pieces);
    std::vector<CString> kept;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        if (!pieces[i].IsEmpty())
            kept.push_back(pieces[i]);
    if (kept.size() != kFeatureParameters)
        return {};
    CString first = kept[0];
    CString second = kept[1];
    const CString eventCode = MapMainCommandCode(event, first, second);
    if (eventCode == kNoReportCode)
        return {};
    std::vector<BYTE> report = NewUsageReport(kFeatureUseReportType, serial, requester, code,
                                              UsageReportIdentifier(nullptr), eventCode);
    if (report.empty())
        return {};
    PutText(report, kFirstParameterAt, kFirstParameterWidth, first);
    PutText(report, kSecondParameterAt, kSecondParameterWidth, second);
    return report;
}

void SendFeatureUseReport(CWnd* pageFrame, int event, const CString& parameters) {
    const BYTE serial = NextAskSerial(1);
    SendOneReport(
        serial,
        BuildFeatureUseReport(serial, RequesterOf(pageFrame), CodeShownBy(pageFrame), event, parameters),
        kFeatureUseOptions);
}

// The start report goes with the requests of the connection's first batch, the market class chosen
// at installation with it.
void SendStartUsageReport(CWnd* pageFrame) {
    if (g_startReported)
        return;
    g_startReported = true;
    const BYTE serial = NextAskSerial(0);
    SetLogoutAcknowledged(false);
    std::vector<BYTE> reports[] = {
        BuildUsageReport(serial, RequesterOf(pageFrame), CodeShownBy(pageFrame), UsageState::Start),
        BuildMarketClassReport(serial, RequesterOf(pageFrame), CodeShownBy(pageFrame))};
    std::vector<AskPacket> packets;
    for (std::vector<BYTE>& report : reports)
        if (!report.empty())
            packets.push_back(std::move(report));
    if (!packets.empty())
        SendAskBatch(serial, packets, {}, kStartOptions);
}

// The server's "ok" to the exit report ends the exit countdown early; the "ok" to the start report
// does not count for it.
void SendExitUsageReport(CWnd* pageFrame) {
    const BYTE serial = NextAskSerial(0);
    SetLogoutAcknowledged(false);
    SendOneReport(serial,
                  BuildUsageReport(serial, RequesterOf(pageFrame), CodeShownBy(pageFrame), UsageState::Exit),
                  kAskSendAtOnce);
}

std::vector<BYTE> BuildUserIdReport(BYTE serial, DWORD requester, const CodeInfo* code,
                                    const CString& unionId) {
    if (unionId.IsEmpty())
        return {};
    std::vector<BYTE> report =
        NewReport(kUserIdReportSize, kUserIdReportType, serial, requester, code, kUserIdReportUnits);
    PutText(report, kUserIdAt, kUserIdWidth, unionId);
    return report;
}

bool SendUserIdReport(CWnd* pageFrame) {
    const BYTE serial = NextAskSerial(0);
    if (!SendOneReport(
            serial, BuildUserIdReport(serial, RequesterOf(pageFrame), CodeShownBy(pageFrame), LoginUnionId()),
            kUserIdReportOptions))
        return false;
    g_userIdAcknowledged = false;
    return true;
}

bool IsUserIdAcknowledged() {
    return g_userIdAcknowledged;
}

void SetUserIdAcknowledged(bool acknowledged) {
    g_userIdAcknowledged = acknowledged;
}
