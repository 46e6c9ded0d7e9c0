/*
 * Builds the request texts from typed arguments and searches the parsed tree of a user's
 * information columns. Each BuildRequest hands its arguments to CAccountTable::Request, which
 * wraps them as Value objects and pairs them with the request fields by position. The builders are
 * static and need no table object, while the two searches read an instance that ParseReply has
 * already filled. Both searches find the site column first and report -1 before touching the
 * caller's array.
 */
#include "lmr/account/account_query_tables.h"

CString CSpRankInfoQuery::BuildRequest(int departNo, int rankNo, char indexType, int rankType, LPCSTR auditNo,
                                       int auditDepart) {
    // A missing or extra argument fails the static_assert in Request. Two swapped ints, such as
    // departNo and rankNo, would compile and travel under each other's name.
    return Request(departNo, rankNo, indexType, rankType, auditNo, auditDepart);
}

CString CSpServiceQuery::BuildRequest(int serviceNo, LPCSTR auditNo, int auditDepart) {
    return Request(serviceNo, auditNo, auditDepart);
}

CString CSpServiceRankListQuery::BuildRequest(int departNo, int rankNo, int serviceNo, int title,
                                              LPCSTR auditNo, int auditDepart) {
    return Request(departNo, rankNo, serviceNo, title, auditNo, auditDepart);
}

CString CSpOperatorsQuery::BuildRequest(LPCSTR operatorNo, int departNo, char operatorKind,
                                        LPCSTR registeredFrom, LPCSTR registeredTo, char status,
                                        LPCSTR auditNo, int auditDepart) {
    // The two dates are neighbours of the same type, so only their order decides which is sent as
    // l_registe_date_begin and which as l_registe_date_end.
    return Request(operatorNo, departNo, operatorKind, registeredFrom, registeredTo, status, auditNo,
                   auditDepart);
}

CString CSpDepartmentQuery::BuildRequest(int companyNo, int departNo, LPCSTR branchNo, LPCSTR regionNo,
                                         LPCSTR auditNo, int auditDepart) {
    return Request(companyNo, departNo, branchNo, regionNo, auditNo, auditDepart);
}

CString CSpOpMenuQuery::BuildRequest(LPCSTR operatorNo) {
    return Request(operatorNo);
}

CString CSpUserZXOpQuery::BuildRequest(int departNo, LPCSTR userNo, int crc) {
    return Request(departNo, userNo, crc);
}

CString CSpUserLoginQuery::BuildRequest(LPCSTR userNo) {
    return Request(userNo);
}

CString CSpOperatorsSrviceQuery::BuildRequest(int funcType, LPCSTR operatorNo, int serviceNo, LPCSTR auditNo,
                                              int auditDepart) {
    return Request(funcType, operatorNo, serviceNo, auditNo, auditDepart);
}

CString CSpLoginQuery::BuildRequest(int departNo, LPCSTR operatorNo, LPCSTR password) {
    return Request(departNo, operatorNo, password);
}

CString CSpRankApplicationSet::BuildRequest(int departNo, LPCSTR userNo, char feeType, LPCSTR rankFee,
                                            char applicationType, LPCSTR originRank, LPCSTR rankNo,
                                            char state, char serviceType, int actionIn) {
    // The fee arrives as text and the caller chooses its decimal form, unlike the index of
    // CSpApplyCheckQuery, which is formatted here from a number.
    return Request(departNo, userNo, feeType, rankFee, applicationType, originRank, rankNo, state,
                   serviceType, actionIn);
}

CString CSpServiceAdviceSet::BuildRequest(int departNo, LPCSTR userNo, int serviceNo, LPCSTR advice,
                                          LPCSTR phone, LPCSTR email, int actionIn) {
    return Request(departNo, userNo, serviceNo, advice, phone, email, actionIn);
}

CString CSpReservationSet::BuildRequest(int departNo, LPCSTR userNo, int reservationNo, LPCSTR phone,
                                        LPCSTR email, LPCSTR comments, int actionIn) {
    return Request(departNo, userNo, reservationNo, phone, email, comments, actionIn);
}

CString CSpReservationListQuery::BuildRequest(int reservationNo) {
    return Request(reservationNo);
}

CString CSpZXClickJourSet::BuildRequest(int indexNo, LPCSTR sendDate, int serviceNo, LPCSTR title) {
    return Request(indexNo, sendDate, serviceNo, title);
}

CString CSpZXViewJourSet::BuildRequest(int departNo, LPCSTR userNo, int serviceNo, int actionIn) {
    return Request(departNo, userNo, serviceNo, actionIn);
}

CString CSpApplyCheckQuery::BuildRequest(int departNo, LPCSTR userNo, float index) {
    // The widening picks the double form of Value explicitly; 2.5f is sent as 2.500000.
    return Request(departNo, userNo, static_cast<double>(index));
}

namespace {

// The answer column of the site code, or -1 while the table holds no valid answer.
int SiteColumn(const CBaseOracleTable& table) {
    // This counts in the table's list of expected columns, not in the answer. AnswerColumnOf turns
    // it into the column that GetCell needs.
    constexpr int kSiteField = 1;
    return table.IsValid() ? table.AnswerColumnOf(kSiteField) : -1;
}

} // namespace

int CSpUserZXOpQuery::FindRowsBySiteLength(int length, CUIntArray& rows) const {
    const int site = SiteColumn(*this);
    if (site < 0)
        return -1;
    // Clearing comes after the check, so on -1 the array keeps its old content. A result of 0
    // means a valid table without a match, and the array is then empty.
    rows.RemoveAll();
    for (int row = 0; row < GetRowCount(); ++row)
        if (GetCell(row, site).GetLength() == length)
            rows.Add(static_cast<UINT>(row));
    return static_cast<int>(rows.GetSize());
}

int CSpUserZXOpQuery::FindChildRows(const CString& parent, CUIntArray& rows) const {
    const int site = SiteColumn(*this);
    // An empty parent is a prefix of every code, so without this check each one-character code
    // would count as its child.
    if (site < 0 || parent.IsEmpty())
        return -1;
    rows.RemoveAll();
    for (int row = 0; row < GetRowCount(); ++row) {
        const CString code = GetCell(row, site);
        // Only direct children pass: for parent "011" the code "0111" matches, while "01112" is
        // two characters longer and "0121" has another prefix. The length test comes first, so
        // Left is taken only from a code longer than the parent.
        if (code.GetLength() == parent.GetLength() + 1 && code.Left(parent.GetLength()) == parent)
            rows.Add(static_cast<UINT>(row));
    }
    return static_cast<int>(rows.GetSize());
}
