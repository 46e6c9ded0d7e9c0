#pragma once
// A recordset over records held in memory: the program's own tables shown by a bound list. Values
// written as text are converted to the field's type (C locale); a text that is not a value of the
// type is refused and the record keeps its old value.
#include "common/controls/gfx_recordset.h"

#include <vector>

class CGfxMemoryRecordset : public CGfxRecordset {
public:
    explicit CGfxMemoryRecordset(std::vector<GfxFieldInfo> fields);

    void AddRecord(std::vector<GfxValue> values);
    void Close() { m_open = false; }
    const CString& GetSort() const { return m_sort; }
    const GfxValue& Value(int record, int field) const;

    bool IsOpen() const override { return m_open; }
    int GetFieldCount() const override { return static_cast<int>(m_fields.size()); }
    GfxFieldInfo GetFieldInfo(int field) const override;
    int GetRecordCount() const override { return m_counted; }
    bool MoveFirst() override;
    bool MoveNext() override;
    bool MoveLast() override;
    bool IsEOF() const override { return m_current >= static_cast<int>(m_order.size()); }
    bool SetAbsolutePosition(int position) override;
    bool GetFieldValue(int field, GfxValue& value) const override;
    bool Edit() override;
    bool SetFieldValue(int field, const CString& text) override;
    bool Update() override;
    void SetSort(const CString& sort) override { m_sort = sort; }
    bool Requery() override;
    bool FindFirst(int field, const GfxValue& value) override;

private:
    bool ValidField(int field) const { return field >= 0 && field < GetFieldCount(); }
    bool Visit(int position);

    std::vector<GfxFieldInfo> m_fields;
    std::vector<std::vector<GfxValue>> m_records;
    // Record indexes in the recordset's order.
    std::vector<int> m_order;
    int m_current = 0;
    int m_counted = 0;
    bool m_open = true;
    bool m_editing = false;
    std::vector<GfxValue> m_edited;
    CString m_sort;
};
