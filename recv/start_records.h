#pragma once
// The records with which a session starts its conversation: the login record, the account
// record, the query record and the forwarded verification exchange; and the library settings
// they draw on.
#include "platform/base/win_types.h"

#include <map>
#include <string>
#include <vector>

struct LoginRecordFields {
    DWORD serverKind = 0;
    DWORD connectFlags = 0;
    std::string user;
    std::string password;
    LONG programVersion = 0;
    std::string keyText;
};

// The settings of the library that shape the start records. The texts the server side expects
// are settings whose defaults are the values the servers are set up with.
struct StartSettings {
    std::string cipherKey;     // key text of the password cipher
    std::string querySerial;   // 32 characters
    std::string queryPassword; // 32 hexadecimal digits
    std::string verifyAccount; // 5 digits
    bool forwardVerification = false;
};
StartSettings ReadStartSettings();

constexpr size_t kLoginRecordSize = 220;
constexpr size_t kAccountRecordSize = 48;

std::vector<BYTE> BuildLoginRecord(const LoginRecordFields& fields);
std::vector<BYTE> BuildAccountRecord(const std::string& user, const std::string& password);
std::vector<BYTE> BuildQueryRecord(const std::string& serial, const std::string& password);
std::vector<BYTE> BuildVerificationPacket(const std::string& account, const BYTE* loginData, size_t length);

// The four numbers of a file version written one after the other and read as one number
// (3.0.12.5 gives 30125).
LONG VersionNumber(const WORD parts[4]);
// The version number of the program that loaded the library; 0 when its file has none.
LONG ProgramVersionNumber();

// A verification reply's text: "name=value" lines and counted "[name]{" items, every value of a
// name kept in order.
std::map<std::string, std::vector<std::string>> ParseVerificationReply(const std::string& text);
