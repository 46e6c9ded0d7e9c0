#include "lmr/account/account_query_tables.h"

#include "lmr/tables/account_service_columns.h"

#include <iterator>

namespace {
constexpr const char* kRankInfoQueryFields[] = {"l_depart_no",  "l_rank_no",    "c_index_type", "l_rank_type",
                                                "vc_rank_name", "en_index_max", "en_index_min", "en_rank_fee",
                                                "en_rank_fee1", "en_rank_fee2", "en_rank_fee3", "l_rank_ts",
                                                "vc_agreement", "en_commision", "l_level"};
constexpr const char* kServiceQueryFields[] = {
    "l_service_no", "vc_service_site", "vc_service_name", "vc_service_type", "vc_service_content",
    "vc_send_time", "vc_sources",      "vc_link",         "l_color"};
constexpr const char* kServiceRankListQueryFields[] = {
    "l_depart_no",     "l_rank_no",    "vc_rank_name",    "l_service_no",    "l_title",
    "vc_service_name", "vc_kind_link", "vc_service_site", "vc_service_type", "vc_service_content"};
constexpr const char* kOperatorsQueryFields[] = {
    "vc_operator_no", "vc_operator_name", "l_depart_no",  "c_operator_kind", "c_status",
    "l_registe_date", "l_cancel_date",    "vc_passwords", "l_login_times",   "l_modipwd_date"};
constexpr const char* kDepartmentQueryFields[] = {
    "l_company_no", "l_depart_no", "vc_branch_no", "vc_region_no", "vc_depart_name",
    "vc_manager",   "vc_address",  "vc_tel_no",    "vc_summary",   "l_realcellindex"};
constexpr const char* kOpMenuQueryFields[] = {
    "vc_operator_no",  "vc_operator_name",  "l_menu_id", "vc_menu_site",   "vc_window_id",
    "vc_menu_caption", "vc_window_caption", "vc_layout", "l_help_context", "l_imageindex"};
constexpr const char* kUserLoginQueryFields[] = {
    "l_depart_no",     "vc_user_no",       "vc_user_name", "vc_depart_name",   "l_open_star", "l_date_zx",
    "l_hq_depart",     "l_getzx_count",    "l_getzx_date", "vc_remind_info",   "l_pass",      "l_falg",
    "l_zb_appliction", "l_vip_appliction", "vc_rank_no",   "vc_applicate_rank"};
constexpr const char* kOperatorsSrviceQueryFields[] = {"c_func_type", "vc_operator_no", "l_service_no",
                                                       "vc_operator_name", "vc_service_name"};
constexpr const char* kLoginQueryFields[] = {"l_depart_no", "vc_operator_no", "vc_operator_name", "c_status"};
constexpr const char* kApplyCheckQueryFields[] = {"vc_answer", "vc_applicate_rank"};

} // namespace

CSpRankInfoQuery::CSpRankInfoQuery()
    : CBaseOracleTable(kRankInfoQueryFields, std::size(kRankInfoQueryFields), kFunctionNo) {}

CString CSpRankInfoQuery::GetDefaultRequest() const {
    return BuildRequest(10000, 0, '\0', 3, "", 0);
}

CString CSpRankInfoQuery::BuildRequest(int departNo, int rankNo, char indexType, int rankType, LPCSTR auditNo,
                                       int auditDepart) {
    return FormatRequest(
        "6,1,l_depart_no,l_rank_no,c_index_type,l_rank_type,vc_audit_no,vc_audit_depart,%d,%d,%c,%d,%s,%d,",
        {departNo, rankNo, indexType, rankType, auditNo, auditDepart});
}

CSpServiceQuery::CSpServiceQuery()
    : CBaseOracleTable(kServiceQueryFields, std::size(kServiceQueryFields), kFunctionNo) {}

CString CSpServiceQuery::GetDefaultRequest() const {
    return BuildRequest(0, "", 0);
}

CString CSpServiceQuery::BuildRequest(int serviceNo, LPCSTR auditNo, int auditDepart) {
    return FormatRequest("3,1,l_service_no,vc_audit_no,vc_audit_depart,%d,%s,%d,",
                         {serviceNo, auditNo, auditDepart});
}

CSpServiceRankListQuery::CSpServiceRankListQuery()
    : CBaseOracleTable(kServiceRankListQueryFields, std::size(kServiceRankListQueryFields), kFunctionNo) {}

CString CSpServiceRankListQuery::GetDefaultRequest() const {
    return BuildRequest(10000, 0, 0, 0, "", 0);
}

CString CSpServiceRankListQuery::BuildRequest(int departNo, int rankNo, int serviceNo, int title,
                                              LPCSTR auditNo, int auditDepart) {
    return FormatRequest(
        "6,1,l_depart_no,l_rank_no,l_service_no,l_title,vc_audit_no,vc_audit_depart,%d,%d,%d,%d,%s,%d,",
        {departNo, rankNo, serviceNo, title, auditNo, auditDepart});
}

CSpOperatorsQuery::CSpOperatorsQuery()
    : CBaseOracleTable(kOperatorsQueryFields, std::size(kOperatorsQueryFields), kFunctionNo) {}

CString CSpOperatorsQuery::GetDefaultRequest() const {
    return BuildRequest("", 10000, '\0', "", "", 'a', "", 0);
}

CString CSpOperatorsQuery::BuildRequest(LPCSTR operatorNo, int departNo, char operatorKind,
                                        LPCSTR registeredFrom, LPCSTR registeredTo, char status,
                                        LPCSTR auditNo, int auditDepart) {
    return FormatRequest(
        "8,1,vc_operator_no,l_depart_no,c_operator_kind,l_registe_date_begin,l_registe_date_end,c_status,vc_"
        "audit_no,vc_audit_depart,%s,%d,%c,%s,%s,%c,%s,%d,",
        {operatorNo, departNo, operatorKind, registeredFrom, registeredTo, status, auditNo, auditDepart});
}

CSpDepartmentQuery::CSpDepartmentQuery()
    : CBaseOracleTable(kDepartmentQueryFields, std::size(kDepartmentQueryFields), kFunctionNo) {}

CString CSpDepartmentQuery::GetDefaultRequest() const {
    return BuildRequest(1, 10000, "", "", "", 0);
}

CString CSpDepartmentQuery::BuildRequest(int companyNo, int departNo, LPCSTR branchNo, LPCSTR regionNo,
                                         LPCSTR auditNo, int auditDepart) {
    return FormatRequest("6,1,l_company_no,l_depart_no,vc_branch_no,vc_region_no,vc_audit_no,vc_audit_depart,"
                         "%d,%d,%s,%s,%s,%d,",
                         {companyNo, departNo, branchNo, regionNo, auditNo, auditDepart});
}

CSpOpMenuQuery::CSpOpMenuQuery()
    : CBaseOracleTable(kOpMenuQueryFields, std::size(kOpMenuQueryFields), kFunctionNo) {}

CString CSpOpMenuQuery::GetDefaultRequest() const {
    return BuildRequest("");
}

CString CSpOpMenuQuery::BuildRequest(LPCSTR operatorNo) {
    return FormatRequest("1,1,vc_operator_no,%s,", {operatorNo});
}

CSpUserZXOpQuery::CSpUserZXOpQuery()
    : CBaseOracleTable(SpUserZXOpFields, std::size(SpUserZXOpFields), kFunctionNo) {}

CString CSpUserZXOpQuery::GetDefaultRequest() const {
    return BuildRequest(10000, "", 0);
}

CString CSpUserZXOpQuery::BuildRequest(int departNo, LPCSTR userNo, int crc) {
    return FormatRequest("3,1,l_depart_no,vc_user_no,l_crc_zx,%d,%s,%d,", {departNo, userNo, crc});
}

CSpUserLoginQuery::CSpUserLoginQuery()
    : CBaseOracleTable(kUserLoginQueryFields, std::size(kUserLoginQueryFields), kFunctionNo) {}

CString CSpUserLoginQuery::GetDefaultRequest() const {
    return BuildRequest("");
}

CString CSpUserLoginQuery::BuildRequest(LPCSTR userNo) {
    return FormatRequest("1,1,vc_user_no,%s,", {userNo});
}

CSpOperatorsSrviceQuery::CSpOperatorsSrviceQuery()
    : CBaseOracleTable(kOperatorsSrviceQueryFields, std::size(kOperatorsSrviceQueryFields), kFunctionNo) {}

CString CSpOperatorsSrviceQuery::GetDefaultRequest() const {
    return BuildRequest(0, "", 0, "", 0);
}

CString CSpOperatorsSrviceQuery::BuildRequest(int funcType, LPCSTR operatorNo, int serviceNo, LPCSTR auditNo,
                                              int auditDepart) {
    return FormatRequest(
        "5,1,c_func_type,vc_operator_no,l_service_no,vc_audit_no,vc_audit_depart,%d,%s,%d,%s,%d,",
        {funcType, operatorNo, serviceNo, auditNo, auditDepart});
}

CSpLoginQuery::CSpLoginQuery()
    : CBaseOracleTable(kLoginQueryFields, std::size(kLoginQueryFields), kFunctionNo) {}

CString CSpLoginQuery::GetDefaultRequest() const {
    return BuildRequest(10000, "", "");
}

CString CSpLoginQuery::BuildRequest(int departNo, LPCSTR operatorNo, LPCSTR password) {
    return FormatRequest("3,1,l_depart_no,vc_operator_no,vc_passwords,%d,%s,%s,",
                         {departNo, operatorNo, password});
}

CSpRankApplicationSet::CSpRankApplicationSet()
    : CBaseOracleTable(SpResultFields, std::size(SpResultFields), kFunctionNo) {}

CString CSpRankApplicationSet::GetDefaultRequest() const {
    return BuildRequest(10000, "", '\0', "0", '3', "0", "0", '1', '1', 1);
}

CString CSpRankApplicationSet::BuildRequest(int departNo, LPCSTR userNo, char feeType, LPCSTR rankFee,
                                            char applicationType, LPCSTR originRank, LPCSTR rankNo,
                                            char state, char serviceType, int actionIn) {
    return FormatRequest("10,1,l_depart_no,vc_user_no,c_fee_type,en_rank_fee,c_application_type,vc_origin_"
                         "rank,vc_rank_no,c_state,c_service_type,l_action_in,%d,%s,%c,%s,%c,%s,%s,%c,%c,%d,",
                         {departNo, userNo, feeType, rankFee, applicationType, originRank, rankNo, state,
                          serviceType, actionIn});
}

CSpServiceAdviceSet::CSpServiceAdviceSet()
    : CBaseOracleTable(SpResultFields, std::size(SpResultFields), kFunctionNo) {}

CString CSpServiceAdviceSet::GetDefaultRequest() const {
    return BuildRequest(10000, "", 0, "", "", "", 1);
}

CString CSpServiceAdviceSet::BuildRequest(int departNo, LPCSTR userNo, int serviceNo, LPCSTR advice,
                                          LPCSTR phone, LPCSTR email, int actionIn) {
    return FormatRequest("7,1,l_depart_no,vc_user_no,l_service_no,vc_advice,vc_tel_no,vc_e_mail,l_action_in,%"
                         "d,%s,%d,%s,%s,%s,%d,",
                         {departNo, userNo, serviceNo, advice, phone, email, actionIn});
}

CSpReservationSet::CSpReservationSet()
    : CBaseOracleTable(SpResultFields, std::size(SpResultFields), kFunctionNo) {}

CString CSpReservationSet::GetDefaultRequest() const {
    return BuildRequest(10000, "", 0, "", "", "", 1);
}

CString CSpReservationSet::BuildRequest(int departNo, LPCSTR userNo, int reservationNo, LPCSTR phone,
                                        LPCSTR email, LPCSTR comments, int actionIn) {
    return FormatRequest("7,1,l_depart_no,vc_user_no,l_reservation_no,vc_tel_no,vc_e_mail,vc_comments,l_"
                         "action_in,%d,%s,%d,%s,%s,%s,%d,",
                         {departNo, userNo, reservationNo, phone, email, comments, actionIn});
}

CSpReservationListQuery::CSpReservationListQuery()
    : CBaseOracleTable(SpReservationListFields, std::size(SpReservationListFields), kFunctionNo) {}

CString CSpReservationListQuery::GetDefaultRequest() const {
    return BuildRequest(0);
}

CString CSpReservationListQuery::BuildRequest(int reservationNo) {
    return FormatRequest("1,1,l_reservation_no,%d,", {reservationNo});
}

CSpZXClickJourSet::CSpZXClickJourSet()
    : CBaseOracleTable(SpResultFields, std::size(SpResultFields), kFunctionNo) {}

CString CSpZXClickJourSet::GetDefaultRequest() const {
    return BuildRequest(0, "", 0, "");
}

CString CSpZXClickJourSet::BuildRequest(int indexNo, LPCSTR sendDate, int serviceNo, LPCSTR title) {
    return FormatRequest("4,1,l_index_no,l_send_date,l_service_no,vc_zx_title,%d,%s,%d,%s,",
                         {indexNo, sendDate, serviceNo, title});
}

CSpZXViewJourSet::CSpZXViewJourSet()
    : CBaseOracleTable(SpResultFields, std::size(SpResultFields), kFunctionNo) {}

CString CSpZXViewJourSet::GetDefaultRequest() const {
    return BuildRequest(10000, "", 0, 1);
}

CString CSpZXViewJourSet::BuildRequest(int departNo, LPCSTR userNo, int serviceNo, int actionIn) {
    return FormatRequest("4,1,l_depart_no,vc_user_no,l_service_no,l_action_in,%d,%s,%d,%d,",
                         {departNo, userNo, serviceNo, actionIn});
}

CSpApplyCheckQuery::CSpApplyCheckQuery()
    : CBaseOracleTable(kApplyCheckQueryFields, std::size(kApplyCheckQueryFields), kFunctionNo) {}

CString CSpApplyCheckQuery::GetDefaultRequest() const {
    return BuildRequest(10000, "", 0.0f);
}

CString CSpApplyCheckQuery::BuildRequest(int departNo, LPCSTR userNo, float index) {
    return FormatRequest("3,1,l_depart_no,vc_user_no,en_index,%d,%s,%f,",
                         {departNo, userNo, Value(static_cast<double>(index))});
}

namespace {

// The answer column of the site code, or -1 while the table holds no valid answer.
int SiteColumn(const CBaseOracleTable& table) {
    constexpr int kSiteField = 1;
    return table.IsValid() ? table.AnswerColumnOf(kSiteField) : -1;
}

} // namespace

int CSpUserZXOpQuery::FindRowsBySiteLength(int length, CUIntArray& rows) const {
    const int site = SiteColumn(*this);
    if (site < 0)
        return -1;
    rows.RemoveAll();
    for (int row = 0; row < GetRowCount(); ++row)
        if (GetCell(row, site).GetLength() == length)
            rows.Add(static_cast<UINT>(row));
    return static_cast<int>(rows.GetSize());
}

int CSpUserZXOpQuery::FindChildRows(const CString& parent, CUIntArray& rows) const {
    const int site = SiteColumn(*this);
    if (site < 0 || parent.IsEmpty())
        return -1;
    rows.RemoveAll();
    for (int row = 0; row < GetRowCount(); ++row) {
        const CString code = GetCell(row, site);
        if (code.GetLength() == parent.GetLength() + 1 && code.Left(parent.GetLength()) == parent)
            rows.Add(static_cast<UINT>(row));
    }
    return static_cast<int>(rows.GetSize());
}
