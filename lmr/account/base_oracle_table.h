#pragma once
// One function-numbered request and answer of the account service. A table knows its function
// number and the result columns it expects, builds its request text, and turns the answer text into
// a grid of rows that dialogs read cell by cell. Failures are reported by the result and the message
// kept in the table.
#include "lmr/account/pym_grid_data.h"

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

// The answer record behind the framed packet's 16-byte head, as the tables read it: the byte 1 at 0,
// the function number at 4, the text's length at 11, the return code at 15, the text from 19.
namespace account_answer {
inline constexpr size_t kMarkOffset = 0;
inline constexpr BYTE kMark = 1;
inline constexpr size_t kFunctionOffset = 4;
inline constexpr size_t kTextLengthOffset = 11;
inline constexpr size_t kReturnCodeOffset = 15;
inline constexpr size_t kTextOffset = 19;
// Fields of the texts are separated by this byte.
inline constexpr char kFieldSeparator[] = "\x01";
} // namespace account_answer

class CBaseOracleTable {
public:
    // A field of a request and the text the table's default request sends in it.
    struct RequestField {
        const char* name;
        const char* defaultValue;
    };
    // The table's answer columns and the function number its answers carry.
    CBaseOracleTable(const char* const* fieldNames, size_t count, short functionNo);
    virtual ~CBaseOracleTable() = default;
    CBaseOracleTable(const CBaseOracleTable&) = delete;
    CBaseOracleTable& operator=(const CBaseOracleTable&) = delete;

    // Each answers -1 (an empty text) while the table holds no valid answer.
    virtual int IsValid() const;
    virtual int GetColumnCount() const;
    virtual int GetRowCount() const;
    // The answer column's cell of every row; -1 for a column outside the answer.
    virtual int GetColumn(int column, CStringArray& cells) const;
    virtual int GetRow(int row, CStringArray& cells) const;
    virtual CString GetCell(int row, int column) const;
    virtual CString GetDefaultRequest() const;
    // The answer record of size bytes (what was received of it); 1 when it was taken.
    virtual int ParseReply(const BYTE* record, size_t size);
    virtual void Reset();

    short GetFunctionNo() const { return m_functionNo; }
    int GetReturnCode() const { return m_returnCode; }
    CString GetMessage() const { return m_message; }
    // The answer column that carries the expected field at that position.
    int AnswerColumnOf(int field) const;

protected:
    // A request value as the request text writes it.
    struct Value {
        Value(int number);
        Value(char character);
        Value(LPCSTR text);
        Value(double number);
        CString text;
    };
    // The request of one row: the number of fields, 1 for the row, the field names, then one value
    // per field, each followed by ","; every "," (those inside values too) is then made the field
    // separator.
    static CString FormatRequest(const RequestField* fields, size_t count, const Value* values);
    // The request of one row of each field's default value.
    static CString FormatDefaultRequest(const RequestField* fields, size_t count);

    const short m_functionNo;
    CPYMStringArray m_fieldNames;
    int m_valid = 0;
    CUIntArray m_columnMap;
    CPymGridData m_grid;
    int m_returnCode = 0;
    CString m_message;
};
