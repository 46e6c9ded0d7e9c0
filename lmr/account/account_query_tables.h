#pragma once
// The account service's function-numbered tables: each builds its request text from its values and
// reads its answer into rows (see CBaseOracleTable). BuildRequest takes the values in the order of
// the table's request; GetDefaultRequest sends the table's default values.
#include "lmr/account/base_oracle_table.h"

// The grades and what each costs and offers.
class CSpRankInfoQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20012;
    CSpRankInfoQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, int rankNo, char indexType, int rankType, LPCSTR auditNo,
                                int auditDepart);
};

// The information services.
class CSpServiceQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20018;
    CSpServiceQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int serviceNo, LPCSTR auditNo, int auditDepart);
};

// Which services each grade offers.
class CSpServiceRankListQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20037;
    CSpServiceRankListQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, int rankNo, int serviceNo, int title, LPCSTR auditNo,
                                int auditDepart);
};

// The service's operators.
class CSpOperatorsQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20003;
    CSpOperatorsQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(LPCSTR operatorNo, int departNo, char operatorKind, LPCSTR registeredFrom,
                                LPCSTR registeredTo, char status, LPCSTR auditNo, int auditDepart);
};

// The firm's departments.
class CSpDepartmentQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20027;
    CSpDepartmentQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int companyNo, int departNo, LPCSTR branchNo, LPCSTR regionNo, LPCSTR auditNo,
                                int auditDepart);
};

// An operator's menus.
class CSpOpMenuQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20010;
    CSpOpMenuQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(LPCSTR operatorNo);
};

// The information columns of a user, a tree coded by the length of the site code.
class CSpUserZXOpQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20054;
    CSpUserZXOpQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, LPCSTR userNo, int crc);
    // The rows whose site code is that long; -1 when the table is not valid.
    int FindRowsBySiteLength(int length, CUIntArray& rows) const;
    // The rows whose site code is the parent's and one character more; -1 when the table is not
    // valid or the parent is empty.
    int FindChildRows(const CString& parent, CUIntArray& rows) const;
};

// A user's login record.
class CSpUserLoginQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20056;
    CSpUserLoginQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(LPCSTR userNo);
};

// The services of an operator; the function type goes out as a number.
class CSpOperatorsSrviceQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20061;
    CSpOperatorsSrviceQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int funcType, LPCSTR operatorNo, int serviceNo, LPCSTR auditNo,
                                int auditDepart);
};

// An operator's login.
class CSpLoginQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20020;
    CSpLoginQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, LPCSTR operatorNo, LPCSTR password);
};

// A grade application.
class CSpRankApplicationSet : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20030;
    CSpRankApplicationSet();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, LPCSTR userNo, char feeType, LPCSTR rankFee,
                                char applicationType, LPCSTR originRank, LPCSTR rankNo, char state,
                                char serviceType, int actionIn);
};

// A user's feedback on a service.
class CSpServiceAdviceSet : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20098;
    CSpServiceAdviceSet();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, LPCSTR userNo, int serviceNo, LPCSTR advice, LPCSTR phone,
                                LPCSTR email, int actionIn);
};

// A service reservation.
class CSpReservationSet : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20100;
    CSpReservationSet();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, LPCSTR userNo, int reservationNo, LPCSTR phone, LPCSTR email,
                                LPCSTR comments, int actionIn);
};

// The services that can be reserved.
class CSpReservationListQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20105;
    CSpReservationListQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int reservationNo);
};

// A click on an information item, for the journal.
class CSpZXClickJourSet : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20096;
    CSpZXClickJourSet();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int indexNo, LPCSTR sendDate, int serviceNo, LPCSTR title);
};

// A view of an information service, for the journal.
class CSpZXViewJourSet : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20082;
    CSpZXViewJourSet();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, LPCSTR userNo, int serviceNo, int actionIn);
};

// Whether a user may apply, by the average daily assets.
class CSpApplyCheckQuery : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = 20111;
    CSpApplyCheckQuery();
    CString GetDefaultRequest() const override;
    static CString BuildRequest(int departNo, LPCSTR userNo, float index);
};
