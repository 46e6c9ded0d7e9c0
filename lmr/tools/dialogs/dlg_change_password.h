#pragma once
// "修改密码": the user name, the old password and the new one twice; on OK the password-change
// record holds the name and both passwords in their scrambled form, ready for the page frame to
// send. Passwords longer than the record's fields can carry whole are refused, and no password is
// ever written anywhere but into the record.
#include "common/controls/zov_base_dialog.h"

#include <vector>

#pragma pack(push, 1)
struct PasswordChangeRecord {
    char userName[64];
    char oldPassword[64];
    char newPassword[64];
};
#pragma pack(pop)
static_assert(sizeof(PasswordChangeRecord) == 192);

class CDlgChangePassword : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10192,
        kUserEdit = 10345,
        kOldPasswordEdit = 10346,
        kNewPasswordEdit = 10347,
        kConfirmEdit = 10348,
    };
    // The longest password whose scrambled form (4 x n + 6 letters) fits its 64-letter field.
    static constexpr int kLongestPassword = 14;
    static constexpr int kRequestSize = 228;

    explicit CDlgChangePassword(CWnd* parent);

    // The opener fills the user name before the dialog runs.
    PasswordChangeRecord record{};

    // The request that carries the record: the 20-byte head of type 0x010C with the serial and
    // requester, the record, then 16 zero bytes.
    std::vector<BYTE> BuildRequest(BYTE serial, DWORD requester) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The message, then the edit's whole text selected under the focus.
    void Refuse(const char* message, UINT edit);
};
