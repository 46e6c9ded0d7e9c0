#pragma once
// A report table's column: the grid's header item of the column, pointing into the dictionary
// record of its column id, so a width or format changed through one table is seen by every table
// that shows the same id from the same group. Never outlives the dictionary; never copied.
#include "lmr/grid/grid_item.h"
#include "lmr/grid/zov_table_col_property.h"

class hxTableColume : public GridColumnDescriptor {
public:
    // Ownership bits: the mask or format value is the descriptor's own (the id has no record).
    static constexpr BYTE kOwnsMask = 1;
    static constexpr BYTE kOwnsFormat = 2;

    explicit hxTableColume(WORD id);
    ~hxTableColume() override;
    hxTableColume(const hxTableColume&) = delete;
    hxTableColume& operator=(const hxTableColume&) = delete;

    CZovTableColProperty* GetColProperty();
    CString GetCaption();
    UINT* GetMaskRef();
    UINT* GetFormatRef();
    // With toDictionary the data cells' value of every table showing the id, else the header's.
    void SetFormat(UINT value, bool toDictionary);
    void SetMask(UINT value, bool toDictionary);
    // Stores the width in the record and writes the record's line at once.
    void SaveColProperty(int widthChars);

    WORD GetColumnId() const override { return columnId; }
    CString GetCaption2() const override;
    UINT* GetDataFormatRef() override { return GetFormatRef(); }
    int GetWidthChars() const override;
    void SetWidthChars(int chars) override { SaveColProperty(chars); }
    BOOL GetGraphRange(float* maximum, float* minimum) const override {
        *maximum = barMax;
        *minimum = barMin;
        return TRUE;
    }

    BYTE ownFlags = 0;
    WORD columnId = 0xFFFF;
    CZovTableColProperty* record = nullptr;
    // The width in characters the table's fit-to-width step asks for; 0 for none.
    int wantedWidth = 0;
    float barMax = 0;
    float barMin = 0;
};
