#pragma once
// Code-to-position index over a fixed table of cells, addressed by a hash of the code without any
// collision chain: the first code stored in a cell keeps it.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>

struct CodeInfo;
struct StockUserInfo;

class CUOStockPosArray {
public:
    // A cell holding this value is empty.
    static constexpr int kEmptyCell = -1;
    // Modulus of the code-key hash, whatever the table size: a smaller table refuses the codes
    // whose slot lies beyond it.
    static constexpr DWORD kCodeModulus = 999999;

    CUOStockPosArray() = default;
    CUOStockPosArray(const CUOStockPosArray&) = delete;
    CUOStockPosArray& operator=(const CUOStockPosArray&) = delete;
    virtual ~CUOStockPosArray() = default;

    // Replaces the table by size empty cells; FALSE (and no table) for a size of 0 or less.
    virtual BOOL Init(int size);

    // Stores *value in an empty cell inside the table. FALSE, changing nothing, without a table,
    // for a null value, a slot outside the table or a used cell.
    virtual BOOL SetAt(int slot, const int* value);
    // Text keys hash their characters up to the terminator modulo the table size.
    virtual BOOL SetAt(const CString& code, const int* value);
    virtual BOOL SetAt(LPCSTR code, const int* value);
    // Code keys hash the six code bytes modulo kCodeModulus.
    virtual BOOL SetAt(const StockUserInfo* stock, const int* value);
    virtual BOOL SetAt(const CodeInfo* code, const int* value);

    virtual void Free();

    // The cell, or null without a table, outside it or when the cell is empty.
    virtual int* GetAt(int slot) const;
    virtual int* GetAt(LPCSTR code) const;
    virtual int* GetAt(const CString& code) const;
    virtual int* GetAt(const CodeInfo* code) const;
    virtual int* GetAt(const StockUserInfo* stock) const;

protected:
    std::unique_ptr<int[]> cells;
    int size = 0;

private:
    // The slot of a text key (its characters up to the terminator), or -1 without a table or key.
    int TextSlot(LPCSTR text) const;
    static int CodeSlot(const CodeInfo* code);
};

// The instrument-list mix-in of the page frames and some dialogs.
class CStockManager : public CUOStockPosArray {
public:
    CStockManager() : manager(this) {}
    ~CStockManager() override = default;

protected:
    CStockManager* manager;
};
