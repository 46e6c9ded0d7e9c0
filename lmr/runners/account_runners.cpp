#include "lmr/runners/account_runners.h"

#include "lmr/account/condition_stock_records.h"
#include "lmr/account/dlg_bk_zixun_info.h"
#include "lmr/account/jib_bi_detail.h"
#include "lmr/account/wep_dlg_srv_condition.h"
#include "lmr/account/zixun_user_grade.h"
#include "lmr/frame/account_record_windows.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/info/web/html_info_dlg.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

namespace {

class ProgramAccountWindows : public AccountRecordWindows {
public:
    void ShowCoinLedger(CWnd* parent, const BYTE* record) override {
        ShowCoinLedgerRecord(parent, record, StatedCoinLedgerLength(record));
    }
    void ShowCoinNotice(const CString& text) override { ShowMessagePopup(text); }
    void ShowCoinError(const CString& text) override { ShowCoinErrorPopup(text); }
};

ProgramAccountWindows g_accountWindows;

} // namespace

void RegisterAccountRunners(CommandRunnerSet& runners) {
    runners.Fill(AccountWindows, g_accountWindows);
    // "预约功能申请": the service reservation, modal and without a parent.
    runners.Add(kAccountInfoCommand, [](const CommandContext&) {
        CDlgBKZiXunInfo dialog(nullptr);
        dialog.m_mode = CDlgBKZiXunInfo::kReservation;
        dialog.DoModal();
        return CommandResult::Taken;
    });
    // "连接到资讯..." (also the start prompt and the message list's offer) and the information
    // browser's grade command: the grade application wizard on the program's own connections.
    for (const UINT command : {kInfoConnectCommand, kGradeApplicationCommand})
        runners.Add(command, [](const CommandContext&) {
            CZiXunUserGrade wizard(nullptr);
            wizard.RunModal(nullptr, 0);
            return CommandResult::Taken;
        });
    // "系统选股": the frame's one window of the server's stock-selection conditions.
    runners.Add(kServerConditionsCommand, [](const CommandContext& context) {
        OpenServerConditions(context.frame);
        return CommandResult::Taken;
    });
    // "系统股票池": the server's stock pool, asked for as a condition keyed by the command itself.
    runners.Add(kSystemStockPoolCommand, [](const CommandContext&) {
        RequestConditionStocks(kSystemStockPoolName, kBlockFileRequester);
        return CommandResult::Taken;
    });
}
