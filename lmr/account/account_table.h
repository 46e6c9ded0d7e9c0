#pragma once
// A table of the account service described once: its function number, the answer columns it
// expects and the fields its request sends, each with the value its default request sends.
#include "lmr/account/base_oracle_table.h"

#include <iterator>

template <short FunctionNo, const auto& AnswerColumns, const auto& RequestFields>
class CAccountTable : public CBaseOracleTable {
public:
    static constexpr short kFunctionNo = FunctionNo;

    CAccountTable() : CBaseOracleTable(AnswerColumns, std::size(AnswerColumns), FunctionNo) {}

    CString GetDefaultRequest() const override {
        return FormatDefaultRequest(RequestFields, std::size(RequestFields));
    }

protected:
    // The request of these values, one for each request field in order.
    template <typename... Values> static CString Request(const Values&... values) {
        static_assert(sizeof...(Values) == std::size(RequestFields), "one value for each request field");
        const Value row[] = {Value(values)...};
        return FormatRequest(RequestFields, std::size(RequestFields), row);
    }
};
