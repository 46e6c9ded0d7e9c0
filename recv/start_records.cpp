#include "recv/start_records.h"

#include "common/config/program_profile.h"
#include "common/controls/module_version.h"
#include "platform/base/byte_fields.h"
#include "platform/base/profile.h"
#include "recv/connect_record.h"
#include "recv/des_cipher.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kSettingsSection[] = "通讯设置-登录";
constexpr WORD kAccountType = 0x0A00;
constexpr WORD kQueryType = 0x07B6;
constexpr WORD kVerifyType = 0x1DBB;
constexpr WORD kVerifyMark = 0xFA01;
constexpr DWORD kConnectPlainPassword = 0x100000;
constexpr DWORD kConnectLoginFlag400 = 0x1000;

void putText(std::vector<BYTE>& bytes, size_t offset, const std::string& text, size_t width) {
    std::memcpy(bytes.data() + offset, text.data(), std::min(text.size(), width));
}

std::string readSetting(const char* key, const char* fallback) {
    char value[256] = {};
    GetPrivateProfileString(kSettingsSection, key, fallback, value, sizeof value, ProgramProfileFile());
    return value;
}

} // namespace

StartSettings ReadStartSettings() {
    StartSettings settings;
    settings.cipherKey = readSetting("CipherKey", "QUIVERLY");
    settings.querySerial = readSetting("QuerySerial", "000000000000000000000000        ");
    settings.queryPassword = readSetting("QueryPassword", "00000000000000000000000000000000");
    settings.verifyAccount = readSetting("VerifyAccount", "00000");
    settings.forwardVerification =
        GetPrivateProfileInt("外部验证连接转发", "外部验证连接转发", 0, ProgramProfileFile()) != 0;
    return settings;
}

std::vector<BYTE> BuildLoginRecord(const LoginRecordFields& fields) {
    std::vector<BYTE> record(kLoginRecordSize, 0);
    WriteField<WORD>(record.data(), 0, static_cast<WORD>(fields.serverKind & 0xFFFF));
    WriteField<DWORD>(record.data(), 4, 0x1000119);
    WriteField<WORD>(record.data(), 16, 25);
    const bool plain = (fields.connectFlags & kConnectPlainPassword) != 0;
    WORD flagWord = 0x200 | (plain ? 0x2 : 0x8);
    if (!plain && (fields.connectFlags & kConnectLoginFlag400))
        flagWord |= 0x400;
    WriteField<WORD>(record.data(), 18, flagWord);
    putText(record, 20, fields.user, 64);
    putText(record, 84, plain ? fields.password : DesTextCipher(fields.password, fields.keyText), 64);
    WriteField<LONG>(record.data(), 148, fields.programVersion);
    putText(record, 152, "lmr", 64);
    return record;
}

std::vector<BYTE> BuildAccountRecord(const std::string& user, const std::string& password) {
    std::vector<BYTE> record(kAccountRecordSize, 0);
    WriteField<WORD>(record.data(), 0, kAccountType);
    putText(record, 16, user, 16);
    putText(record, 32, password, 16);
    return record;
}

std::vector<BYTE> BuildQueryRecord(const std::string& serial, const std::string& password) {
    const std::string text = "ball=5&w=0&ww=0&srv=1001&lg=TRUE&SN=" + serial + "&User=1&PW=" + password;
    std::vector<BYTE> record(6 + text.size(), 0);
    WriteField<WORD>(record.data(), 0, kQueryType);
    WriteField<LONG>(record.data(), 2, static_cast<LONG>(text.size()));
    putText(record, 6, text, text.size());
    return record;
}

std::vector<BYTE> BuildVerificationPacket(const std::string& account, const BYTE* loginData, size_t length) {
    std::vector<BYTE> packet(58 + length, 0);
    WriteField<WORD>(packet.data(), 0, kVerifyType);
    WriteField<LONG>(packet.data(), 2, static_cast<LONG>(packet.size() - 6));
    WriteField<WORD>(packet.data(), 6, kVerifyMark);
    putText(packet, 30, "account=" + account.substr(0, 5) + "\n", 14);
    putText(packet, 44, "[cookie]{", 9);
    WriteField<LONG>(packet.data(), 53, static_cast<LONG>(length));
    packet[57] = '}';
    if (length)
        std::memcpy(packet.data() + 58, loginData, length);
    return packet;
}

LONG VersionNumber(const WORD parts[4]) {
    std::string digits;
    for (int i = 0; i < 4; ++i)
        digits += std::to_string(parts[i]);
    return static_cast<LONG>(std::strtol(digits.c_str(), nullptr, 10));
}

LONG ProgramVersionNumber() {
    // The program's version record stands for the file version a program carries elsewhere. Finding
    // it reads the program's file, so it is read once: the program does not change while it runs.
    static const LONG number = [] {
        const CString text = GetProductVersionText();
        WORD parts[4] = {};
        if (std::sscanf(text, "%hu.%hu.%hu.%hu", &parts[0], &parts[1], &parts[2], &parts[3]) != 4)
            return LONG{0};
        return VersionNumber(parts);
    }();
    return number;
}

std::map<std::string, std::vector<std::string>> ParseVerificationReply(const std::string& text) {
    std::map<std::string, std::vector<std::string>> values;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            const size_t close = text.find("]{", i);
            if (close == std::string::npos || close + 2 + 4 + 1 > text.size())
                break;
            const std::string name = text.substr(i + 1, close - i - 1);
            const LONG length = ReadFieldWithin<LONG>(text.data(), text.size(), close + 2).value_or(-1);
            const size_t start = close + 2 + 4 + 1;
            if (length < 0 || static_cast<size_t>(length) > text.size() - start)
                break;
            values[name].push_back(text.substr(start, static_cast<size_t>(length)));
            i = start + static_cast<size_t>(length);
            continue;
        }
        size_t end = text.find('\n', i);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(i, end - i);
        if (const size_t equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)].push_back(line.substr(equals + 1));
        i = end + 1;
    }
    return values;
}
