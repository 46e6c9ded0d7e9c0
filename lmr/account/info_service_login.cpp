#include "lmr/account/info_service_login.h"

#include "lmr/account/account_answer_reader.h"
#include "lmr/account/account_login_state.h"
#include "lmr/account/account_query_tables.h"
#include "lmr/chart/framework/login_account.h"
#include "lmr/frame/info_service_page.h"

#include <cstdlib>

namespace {

// The user-login query's fields as its table lists them.
enum UserLoginField {
    kDepartNoField = 0,
    kUserNoField = 1,
    kUserNameField = 2,
    kOpenStarField = 4,
    kReferenceDepartField = 6,
    kAssetsApplicationField = 12,
    kMemberApplicationField = 13,
    kRankField = 14,
    kApplicableRankField = 15,
};

constexpr char kGradeEntrySeparator[] = "\x02";
constexpr char kGradePartSeparator[] = "|";
constexpr int kInfoServiceGradeKind = 3;
constexpr int kGradeParts = 3;

// The rights word rides beside the query's own columns; an answer without it grants no rights.
class CUserRightsColumn : public CBaseOracleTable {
public:
    CUserRightsColumn() : CBaseOracleTable(kFields, 1, CSpUserLoginQuery::kFunctionNo) {}

private:
    static constexpr const char* kFields[] = {"l_user_right"};
};

CString FirstRowCell(const CBaseOracleTable& table, int field) {
    return table.GetCell(0, table.AnswerColumnOf(field));
}

LONG FirstRowNumber(const CBaseOracleTable& table, int field) {
    return std::atol(FirstRowCell(table, field));
}

DWORD RightsWord(const BYTE* record, size_t size) {
    CUserRightsColumn rights;
    if (rights.ParseReply(record, size) == 0 || rights.IsValid() != 1)
        return 0;
    return static_cast<DWORD>(std::strtoul(rights.GetCell(0, rights.AnswerColumnOf(0)), nullptr, 10));
}

void FillAccountLogin(const CSpUserLoginQuery& user) {
    AccountLoginState& state = CurrentAccountLogin();
    state = AccountLoginState{};
    state.departNo = FirstRowNumber(user, kDepartNoField);
    state.userNo = FirstRowCell(user, kUserNoField);
    state.userName = FirstRowCell(user, kUserNameField);
    state.assetsApplicationAllowed = FirstRowNumber(user, kAssetsApplicationField);
    state.memberApplicationAllowed = FirstRowNumber(user, kMemberApplicationField);
    FindInfoServiceGrade(FirstRowCell(user, kRankField), state.rankNo, state.rankName);
    // The left information page is kept per grade.
    InfoGradeText() = state.rankNo;
    CString number;
    CString name;
    if (FindInfoServiceGrade(FirstRowCell(user, kApplicableRankField), number, name))
        state.highestApplicableRank = name + "\r\n" + number;
    state.infoLoginState = kInfoLoginDone;
}

void FillLoginAccount(const CSpUserLoginQuery& user, DWORD rights) {
    ClearLoginAccount();
    LoginAccountRecord& account = GetLoginAccount();
    account.role = rights;
    account.accountId = static_cast<DWORD>(std::strtoul(FirstRowCell(user, kUserNoField), nullptr, 10));
    account.ownerId = account.accountId;
    account.departmentNo = FirstRowNumber(user, kDepartNoField);
    account.userName = FirstRowCell(user, kUserNameField);
    account.starLevels = FirstRowNumber(user, kOpenStarField) != 0 ? TRUE : FALSE;
    account.referenceDepartment = FirstRowNumber(user, kReferenceDepartField);
}

} // namespace

int ApplyInfoServiceLogin(const BYTE* packet, size_t size) {
    const std::optional<AccountAnswer> answer = ReadInfoServiceLoginAnswer(packet, size);
    if (!answer)
        return 0;
    CSpUserLoginQuery user;
    if (user.ParseReply(answer->record, answer->size) == 0 || user.IsValid() != 1)
        return 0;
    FillAccountLogin(user);
    FillLoginAccount(user, RightsWord(answer->record, answer->size));
    return 1;
}

bool FindInfoServiceGrade(const CString& grades, CString& number, CString& name) {
    CStringArray entries;
    CPymGridData::SplitFields(grades, entries, kGradeEntrySeparator);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        CStringArray parts;
        if (CPymGridData::SplitFields(entries[i], parts, kGradePartSeparator) != kGradeParts ||
            std::atoi(parts[0]) != kInfoServiceGradeKind)
            continue;
        number = parts[1];
        name = parts[2];
        return true;
    }
    return false;
}
