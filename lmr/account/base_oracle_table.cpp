#include "lmr/account/base_oracle_table.h"

#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

CBaseOracleTable::CBaseOracleTable(const char* const* fieldNames, size_t count, short functionNo)
    : m_functionNo(functionNo) {
    for (size_t i = 0; i < count; ++i) {
        m_fieldNames.Add(fieldNames[i]);
        m_columnMap.Add(static_cast<UINT>(i));
    }
}

int CBaseOracleTable::IsValid() const {
    return m_valid;
}

int CBaseOracleTable::GetColumnCount() const {
    return m_valid ? static_cast<int>(m_grid.GetRow(0).GetSize()) : -1;
}

int CBaseOracleTable::GetRowCount() const {
    return m_valid ? static_cast<int>(m_grid.GetSize()) : -1;
}

int CBaseOracleTable::GetColumn(int column, CStringArray& cells) const {
    if (!m_valid || column < 0 || column >= GetColumnCount())
        return -1;
    cells.RemoveAll();
    for (INT_PTR row = 0; row < m_grid.GetSize(); ++row)
        cells.Add(m_grid.GetRow(row)[column]);
    return static_cast<int>(cells.GetSize());
}

int CBaseOracleTable::GetRow(int row, CStringArray& cells) const {
    if (!m_valid || row < 0 || row >= GetRowCount())
        return -1;
    cells.Copy(m_grid.GetRow(row));
    return static_cast<int>(cells.GetSize());
}

CString CBaseOracleTable::GetCell(int row, int column) const {
    if (!m_valid || row < 0 || row >= GetRowCount())
        return CString();
    const CPYMStringArray& cells = m_grid.GetRow(row);
    return column >= 0 && column < cells.GetSize() ? cells[column] : CString();
}

CString CBaseOracleTable::GetDefaultRequest() const {
    return CString();
}

int CBaseOracleTable::AnswerColumnOf(int field) const {
    return field >= 0 && field < m_columnMap.GetSize() ? static_cast<int>(m_columnMap[field]) : -1;
}

void CBaseOracleTable::Reset() {
    m_valid = 0;
    m_grid.RemoveAllRows();
}

int CBaseOracleTable::ParseReply(const BYTE* record, size_t size) {
    using namespace account_answer;
    m_valid = 0;
    m_returnCode = 0;
    m_message.Empty();
    m_grid.RemoveAllRows();
    const BoundedBytes bytes(record, size);
    if (record == nullptr || size < kTextOffset || record[kMarkOffset] != kMark ||
        bytes.Field<short>(kFunctionOffset) != m_functionNo) {
        m_message = "无效,或者功能号错误!!";
        return 0;
    }
    // Only the text that came is read.
    const LONG announced = bytes.Field<LONG>(kTextLengthOffset);
    const size_t length = announced > 0 ? std::min(static_cast<size_t>(announced), size - kTextOffset) : 0;
    const CString text(reinterpret_cast<const char*>(record) + kTextOffset, static_cast<int>(length));
    CStringArray fields;
    const int count = CPymGridData::SplitFields(text, fields, kFieldSeparator);
    const LONG returnCode = bytes.Field<LONG>(kReturnCodeOffset);
    if (count < 2) {
        m_returnCode = returnCode;
        if (count == 1)
            m_message = fields[0];
        if (m_message.IsEmpty())
            m_message.Format("%d 待解析的数据不完整!!", m_functionNo);
        return 0;
    }
    if (returnCode != 0) {
        // The answer is then the table error_no, error_info; a shorter one keeps the record's code.
        constexpr int kErrorCodeField = 4;
        constexpr int kErrorTextField = 5;
        if (count > kErrorTextField) {
            m_returnCode = std::atoi(fields[kErrorCodeField]);
            m_message = fields[kErrorTextField];
        } else {
            m_returnCode = returnCode;
            m_message = fields[count - 1];
        }
        return 0;
    }
    const long long columns = std::strtoll(fields[0], nullptr, 10);
    const long long rows = std::strtoll(fields[1], nullptr, 10);
    // Counts beyond the fields are refused before they are multiplied, so the product cannot wrap.
    if (columns < 1 || rows < 0 || columns > count || rows > count || count - columns - 2 != columns * rows) {
        m_message = "数据分解完成,传回数据个数和行列不匹配";
        return 0;
    }
    m_columnMap.RemoveAll();
    m_columnMap.SetSize(m_fieldNames.GetSize());
    for (INT_PTR i = 0; i < m_columnMap.GetSize(); ++i)
        m_columnMap[i] = 0;
    INT_PTR matched = 0;
    for (int column = 0; column < columns; ++column) {
        const INT_PTR expected = m_fieldNames.FindNoCase(fields[column + 2], 0);
        if (expected >= 0) {
            m_columnMap[expected] = static_cast<UINT>(column);
            ++matched;
        }
    }
    if (matched != m_fieldNames.GetSize()) {
        m_message = "返回表结构,和内部存储表格不匹配";
        return 0;
    }
    if (m_grid.Resize(static_cast<int>(columns), static_cast<int>(rows)) != 0)
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                m_grid.GetRow(row)[column] = fields[static_cast<INT_PTR>((row + 1) * columns + column + 2)];
    m_valid = rows > 0 && m_grid.GetSize() > 0 ? 1 : 0;
    return 1;
}

CBaseOracleTable::Value::Value(int number) {
    text.Format("%d", number);
}

CBaseOracleTable::Value::Value(char character) {
    // The character 0 leaves the field empty rather than cutting the text short.
    if (character != '\0')
        text = CString(&character, 1);
}

CBaseOracleTable::Value::Value(LPCSTR value) : text(value != nullptr ? value : "") {}

CBaseOracleTable::Value::Value(double number) {
    text.Format("%f", number);
}

CString CBaseOracleTable::FormatRequest(const RequestField* fields, size_t count, const Value* values) {
    CString request;
    request.Format("%d,1,", static_cast<int>(count));
    for (size_t i = 0; i < count; ++i)
        request += CString(fields[i].name) + ",";
    for (size_t i = 0; i < count; ++i)
        request += values[i].text + ",";
    request.Replace(",", account_answer::kFieldSeparator);
    return request;
}

CString CBaseOracleTable::FormatDefaultRequest(const RequestField* fields, size_t count) {
    std::vector<Value> values;
    for (size_t i = 0; i < count; ++i)
        values.emplace_back(fields[i].defaultValue);
    return FormatRequest(fields, count, values.data());
}
