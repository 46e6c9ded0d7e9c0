#include "tools/demo_market/demo_account_service.h"

#include "platform/base/bounded_bytes.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/peers/account_records_service.h"

namespace {

// The account block of a request starts at 24; its function number 4 bytes into its packet head.
// A framed request puts the 16-byte frame head (its mark first, big-endian) before that block.
constexpr size_t kDemoRequestBlockAt = 24;
constexpr size_t kDemoRequestFunctionInBlock = 4;
constexpr size_t kDemoFrameHeadSize = 16;
constexpr BYTE kDemoFrameMarkFirstByte = 0xAF;
constexpr DWORD kDemoCheckWord = 0x5A5AA5A5;
// Rights word: every right (0x1000), the five star levels (bits 23 to 27) and the four publishing
// rights (bits 28 to 31).
constexpr DWORD kDemoUserRights = 0xFF801000;
// The department the account-service requests name when they name none.
constexpr char kDemoDepartment[] = "10000";

// The information services: groups (one-letter site codes) and their services (the group's letter
// and a number), each with its number, name, colour, view type and description.
peers::AccountTable DemoServiceList() {
    peers::AccountTable table;
    table.columns = {"l_crc_zx",         "l_service_no",    "vc_service_name",   "l_color",
                     "l_title",          "vc_service_site", "c_view_type",       "vc_link",
                     "l_reservation_no", "vc_service_type", "vc_service_content"};
    const struct {
        const char* number;
        const char* name;
        const char* colour;
        const char* site;
        const char* content;
    } services[] = {
        {"100", "财经资讯", "0", "A", "财经新闻与市场评论"},
        {"101", "要闻精选", "255", "A1", "每日财经要闻"},
        {"102", "市场评论", "0", "A2", "收盘评论与热点解读"},
        {"103", "公司公告", "32768", "A3", "沪深两市上市公司公告"},
        {"200", "期货外汇", "0", "B", "期货与外汇资讯"},
        {"201", "期货快讯", "0", "B1", "期货盘中快讯"},
        {"202", "外汇快讯", "0", "B2", "外汇与贵金属快讯"},
    };
    for (const auto& service : services)
        table.rows.push_back({table.rows.empty() ? kDemoServiceListChecksum : "", service.number,
                              service.name, service.colour, "1", service.site, "1", "about:blank", "0", "1",
                              service.content});
    return table;
}

// The services the demo user can reserve.
peers::AccountTable DemoReservationList() {
    return {{"l_reservation_no", "vc_reservation_name", "vc_comments"},
            {{"1", "盘后点评", "每个交易日收盘后的市场点评"}, {"2", "个股诊断", "专人为您诊断所持个股"}}};
}

// Three grades, each with its assets range, its fees and its agreement (lines joined by 0x03).
peers::AccountTable DemoGrades() {
    peers::AccountTable table;
    table.columns = {"l_depart_no",  "l_rank_no",    "c_index_type", "l_rank_type",  "vc_rank_name",
                     "en_index_max", "en_index_min", "en_rank_fee",  "en_rank_fee1", "en_rank_fee2",
                     "en_rank_fee3", "l_rank_ts",    "vc_agreement", "en_commision", "l_level"};
    const struct {
        const char* number;
        const char* name;
        const char* min;
        const char* max;
        const char* year;
        const char* half;
        const char* quarter;
    } grades[] = {{"1", "普通会员", "0", "10", "0", "0", "0"},
                  {"2", "高级会员", "10", "50", "1200", "700", "400"},
                  {"3", "至尊会员", "50", "500", "3000", "1600", "900"}};
    for (const auto& grade : grades)
        table.rows.push_back({kDemoDepartment, grade.number, "1", "3", grade.name, grade.max, grade.min,
                              grade.year, grade.half, grade.quarter, "0", "1",
                              std::string("演示资讯服务协议\x03") + grade.name + "按所选期限缴费。", "0",
                              grade.number});
    return table;
}

// Four columns; a grade reads a column's content (title 1) or only its titles (0). The row of a
// two-letter site belongs to a sub-column and is not listed.
peers::AccountTable DemoGradeColumns() {
    peers::AccountTable table;
    table.columns = {"l_depart_no",     "l_rank_no",         "vc_rank_name", "l_service_no",
                     "l_title",         "vc_service_name",   "vc_kind_link", "vc_service_site",
                     "vc_service_type", "vc_service_content"};
    const struct {
        const char* grade;
        const char* service;
        const char* title;
        const char* name;
        const char* site;
        const char* content;
    } rows[] = {
        {"1", "101", "1", "要闻精选", "A", "每日财经要闻"},
        {"1", "102", "0", "市场评论", "A", "收盘评论与热点解读"},
        {"2", "101", "1", "要闻精选", "A", "每日财经要闻"},
        {"2", "102", "1", "市场评论", "A", "收盘评论与热点解读"},
        {"2", "103", "0", "公司公告", "A", "沪深两市上市公司公告"},
        {"3", "101", "1", "要闻精选", "A", "每日财经要闻"},
        {"3", "102", "1", "市场评论", "A", "收盘评论与热点解读"},
        {"3", "103", "1", "公司公告", "A", "沪深两市上市公司公告"},
        {"3", "201", "1", "期货快讯", "B", "期货盘中快讯"},
        {"3", "202", "1", "外汇快讯", "B2", "外汇与贵金属快讯"},
    };
    for (const auto& row : rows)
        table.rows.push_back({kDemoDepartment, row.grade, "", row.service, row.title, row.name, "", row.site,
                              "1", row.content});
    return table;
}

// The grade the user may apply for, whatever the figure asked with.
peers::AccountTable DemoApplyCheck() {
    return {{"vc_answer", "vc_applicate_rank"}, {{"1", kDemoApplicableGrade}}};
}

// A reservation or feedback taken: error number 0.
peers::AccountTable DemoTakenResult() {
    return {{"error_no", "error_info"}, {{"0", "成功"}}};
}

// The function number of a request, framed or not; 0 when the request is too short to name one.
SHORT DemoRequestFunction(const BYTE* request, size_t length) {
    if (request == nullptr || length <= kDemoRequestBlockAt)
        return 0;
    const size_t block = request[kDemoRequestBlockAt] == kDemoFrameMarkFirstByte
                             ? kDemoRequestBlockAt + kDemoFrameHeadSize
                             : kDemoRequestBlockAt;
    if (length < block + kDemoRequestFunctionInBlock + sizeof(SHORT))
        return 0;
    return BoundedBytes(request, length).Field<SHORT>(block + kDemoRequestFunctionInBlock);
}

// The account data of a function's answer: the service's heads around the table.
std::string DemoAccountData(SHORT function, const peers::AccountTable& table) {
    return peers::AccountAnswerData(function, peers::AccountTableText(table), 0, kDemoCheckWord);
}

} // namespace

std::string DemoInfoServiceLogin() {
    // The user's record as the user-login query lists it, and the rights word beside it. A grade is
    // an entry of kind, number and name; the information service's entries are of kind 3.
    peers::AccountTable user;
    user.columns = {"l_depart_no",     "vc_user_no",       "vc_user_name", "vc_depart_name",
                    "l_open_star",     "l_date_zx",        "l_hq_depart",  "l_getzx_count",
                    "l_getzx_date",    "vc_remind_info",   "l_pass",       "l_falg",
                    "l_zb_appliction", "l_vip_appliction", "vc_rank_no",   "vc_applicate_rank",
                    "l_user_right"};
    user.rows = {{kDemoDepartment, kDemoUserNumber, kDemoUserName, "演示营业部", "1", "0", kDemoDepartment,
                  "0", "0", "", "1", "0", "1", "1", kDemoUserGrade, kDemoApplicableGrade,
                  std::to_string(kDemoUserRights)}};
    const std::string data = DemoAccountData(kDemoInfoLoginFunction, user);
    std::string answer = DemoAnswerHead(kDemoInfoServiceLoginType, nullptr);
    AppendField<DWORD>(answer, static_cast<DWORD>(data.size()));
    return answer + data;
}

std::string DemoAccountServiceAnswer(const BYTE* request, size_t length) {
    const SHORT function = DemoRequestFunction(request, length);
    peers::AccountTable table;
    if (function == kDemoServiceListFunction)
        table = DemoServiceList();
    else if (function == kDemoReservationListFunction)
        table = DemoReservationList();
    else if (function == kDemoReservationFunction || function == kDemoAdviceFunction ||
             function == kDemoApplicationFunction)
        table = DemoTakenResult();
    else if (function == kDemoGradesFunction)
        table = DemoGrades();
    else if (function == kDemoGradeColumnsFunction)
        table = DemoGradeColumns();
    else if (function == kDemoApplyCheckFunction)
        table = DemoApplyCheck();
    else
        return {};
    const std::string data = DemoAccountData(function, table);
    std::string answer = DemoAnswerHead(kDemoAccountServiceType, request);
    AppendField<DWORD>(answer, static_cast<DWORD>(data.size()));
    return answer + data;
}
