#include "lmr/runners/account_runners.h"

#include "lmr/account/jib_bi_detail.h"
#include "lmr/frame/account_record_windows.h"

namespace {

class ProgramAccountWindows : public AccountRecordWindows {
public:
    void ShowCoinLedger(CWnd* parent, const BYTE* record) override {
        ShowCoinLedgerRecord(parent, record, StatedCoinLedgerLength(record));
    }
};

ProgramAccountWindows g_accountWindows;

} // namespace

void RegisterAccountRunners(CommandRunnerSet& runners) {
    SetAccountRecordWindows(&g_accountWindows);
    runners.Keep([] { SetAccountRecordWindows(nullptr); });
}
