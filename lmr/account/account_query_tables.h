#pragma once
// The account service's function-numbered tables: each builds its request text from its values and
// reads its answer into rows (see CBaseOracleTable). BuildRequest takes the values in the order of
// the table's request fields (account_query_fields.h); GetDefaultRequest sends their default values.
#include "lmr/account/account_query_fields.h"
#include "lmr/account/account_table.h"
#include "lmr/tables/account_service_columns.h"

// The grades and what each costs and offers.
class CSpRankInfoQuery
    : public CAccountTable<20012, account_fields::kRankInfoAnswer, account_fields::kRankInfoRequest> {
public:
    static CString BuildRequest(int departNo, int rankNo, char indexType, int rankType, LPCSTR auditNo,
                                int auditDepart);
};

// The information services.
class CSpServiceQuery
    : public CAccountTable<20018, account_fields::kServiceAnswer, account_fields::kServiceRequest> {
public:
    static CString BuildRequest(int serviceNo, LPCSTR auditNo, int auditDepart);
};

// Which services each grade offers.
class CSpServiceRankListQuery : public CAccountTable<20037, account_fields::kServiceRankListAnswer,
                                                     account_fields::kServiceRankListRequest> {
public:
    static CString BuildRequest(int departNo, int rankNo, int serviceNo, int title, LPCSTR auditNo,
                                int auditDepart);
};

// The service's operators.
class CSpOperatorsQuery
    : public CAccountTable<20003, account_fields::kOperatorsAnswer, account_fields::kOperatorsRequest> {
public:
    static CString BuildRequest(LPCSTR operatorNo, int departNo, char operatorKind, LPCSTR registeredFrom,
                                LPCSTR registeredTo, char status, LPCSTR auditNo, int auditDepart);
};

// The firm's departments.
class CSpDepartmentQuery
    : public CAccountTable<20027, account_fields::kDepartmentAnswer, account_fields::kDepartmentRequest> {
public:
    static CString BuildRequest(int companyNo, int departNo, LPCSTR branchNo, LPCSTR regionNo, LPCSTR auditNo,
                                int auditDepart);
};

// An operator's menus.
class CSpOpMenuQuery
    : public CAccountTable<20010, account_fields::kOpMenuAnswer, account_fields::kOpMenuRequest> {
public:
    static CString BuildRequest(LPCSTR operatorNo);
};

// The information columns of a user, a tree coded by the length of the site code.
class CSpUserZXOpQuery : public CAccountTable<20054, SpUserZXOpFields, account_fields::kUserZXOpRequest> {
public:
    static CString BuildRequest(int departNo, LPCSTR userNo, int crc);
    // The rows whose site code is that long; -1 when the table is not valid.
    int FindRowsBySiteLength(int length, CUIntArray& rows) const;
    // The rows whose site code is the parent's and one character more; -1 when the table is not
    // valid or the parent is empty.
    int FindChildRows(const CString& parent, CUIntArray& rows) const;
};

// A user's login record.
class CSpUserLoginQuery
    : public CAccountTable<20056, account_fields::kUserLoginAnswer, account_fields::kUserLoginRequest> {
public:
    static CString BuildRequest(LPCSTR userNo);
};

// The services of an operator; the function type goes out as a number.
class CSpOperatorsSrviceQuery : public CAccountTable<20061, account_fields::kOperatorsSrviceAnswer,
                                                     account_fields::kOperatorsSrviceRequest> {
public:
    static CString BuildRequest(int funcType, LPCSTR operatorNo, int serviceNo, LPCSTR auditNo,
                                int auditDepart);
};

// An operator's login.
class CSpLoginQuery
    : public CAccountTable<20020, account_fields::kLoginAnswer, account_fields::kLoginRequest> {
public:
    static CString BuildRequest(int departNo, LPCSTR operatorNo, LPCSTR password);
};

// A grade application.
class CSpRankApplicationSet
    : public CAccountTable<20030, SpResultFields, account_fields::kRankApplicationRequest> {
public:
    static CString BuildRequest(int departNo, LPCSTR userNo, char feeType, LPCSTR rankFee,
                                char applicationType, LPCSTR originRank, LPCSTR rankNo, char state,
                                char serviceType, int actionIn);
};

// A user's feedback on a service.
class CSpServiceAdviceSet
    : public CAccountTable<20098, SpResultFields, account_fields::kServiceAdviceRequest> {
public:
    static CString BuildRequest(int departNo, LPCSTR userNo, int serviceNo, LPCSTR advice, LPCSTR phone,
                                LPCSTR email, int actionIn);
};

// A service reservation.
class CSpReservationSet : public CAccountTable<20100, SpResultFields, account_fields::kReservationRequest> {
public:
    static CString BuildRequest(int departNo, LPCSTR userNo, int reservationNo, LPCSTR phone, LPCSTR email,
                                LPCSTR comments, int actionIn);
};

// The services that can be reserved.
class CSpReservationListQuery
    : public CAccountTable<20105, SpReservationListFields, account_fields::kReservationListRequest> {
public:
    static CString BuildRequest(int reservationNo);
};

// A click on an information item, for the journal.
class CSpZXClickJourSet : public CAccountTable<20096, SpResultFields, account_fields::kZXClickJourRequest> {
public:
    static CString BuildRequest(int indexNo, LPCSTR sendDate, int serviceNo, LPCSTR title);
};

// A view of an information service, for the journal.
class CSpZXViewJourSet : public CAccountTable<20082, SpResultFields, account_fields::kZXViewJourRequest> {
public:
    static CString BuildRequest(int departNo, LPCSTR userNo, int serviceNo, int actionIn);
};

// Whether a user may apply, by the average daily assets.
class CSpApplyCheckQuery
    : public CAccountTable<20111, account_fields::kApplyCheckAnswer, account_fields::kApplyCheckRequest> {
public:
    static CString BuildRequest(int departNo, LPCSTR userNo, float index);
};
