#include "lmr/frame/usage_reports.h"

#include "lmr/chart/ask_dispatch.h"
#include "lmr/chart/ask_records.h"
#include "lmr/tables/process_texts.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/module_version.h"
#include "common/stock/data_head.h"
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

void SendReport(CWnd* pageFrame, UsageState state, DWORD options) {
    const BYTE serial = NextAskSerial(0);
    SendOneReport(serial, BuildUsageReport(serial, RequesterOf(pageFrame), nullptr, state), options);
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
    if (identifier.IsEmpty())
        return {};
    std::vector<BYTE> report =
        NewReport(kUsageReportSize, kUsageReportType, serial, requester, code, kReportUnits);
    PutText(report, kIdentifierAt, kIdentifierWidth, identifier);
    PutText(report, kStateAt, kStateWidth, state == UsageState::Exit ? "0" : firstRun ? "99" : "1");
    PutText(report, kTimeAt, kTimeWidth, CTime::GetCurrentTime().Format("'%Y-%m-%d %H:%M:%S'"));
    PutText(report, kUnionIdAt, kUnionIdWidth, LoginUnionId());
    PutText(report, kVersionAt, kVersionWidth, GetProductVersionText());
    return report;
}

void SendStartUsageReport(CWnd* pageFrame) {
    if (g_startReported)
        return;
    g_startReported = true;
    SendReport(pageFrame, UsageState::Start, kStartOptions);
}

void SendExitUsageReport(CWnd* pageFrame) {
    SendReport(pageFrame, UsageState::Exit, kAskSendAtOnce);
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
    if (!SendOneReport(serial, BuildUserIdReport(serial, RequesterOf(pageFrame), nullptr, LoginUnionId()),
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
