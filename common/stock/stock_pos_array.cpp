#include "common/stock/stock_pos_array.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <cstring>

namespace {
// h = h * 33 + b over the bytes taken as signed, wrapping in 32 bits; read unsigned.
DWORD HashBytes(const char* bytes, size_t length) {
    DWORD h = 0;
    for (size_t i = 0; i < length; ++i)
        h = h * 33 + static_cast<DWORD>(static_cast<int32_t>(static_cast<signed char>(bytes[i])));
    return h;
}
} // namespace

BOOL CUOStockPosArray::Init(int newSize) {
    Free();
    if (newSize <= 0)
        return FALSE;
    cells = std::make_unique<int[]>(static_cast<size_t>(newSize));
    std::fill_n(cells.get(), newSize, kEmptyCell);
    size = newSize;
    return TRUE;
}

BOOL CUOStockPosArray::SetAt(int slot, const int* value) {
    if (!cells || value == nullptr || slot < 0 || slot >= size || cells[slot] != kEmptyCell)
        return FALSE;
    cells[slot] = *value;
    return TRUE;
}

BOOL CUOStockPosArray::SetAt(const CString& code, const int* value) {
    return SetAt(TextSlot(code), value);
}

BOOL CUOStockPosArray::SetAt(LPCSTR code, const int* value) {
    return SetAt(TextSlot(code), value);
}

BOOL CUOStockPosArray::SetAt(const StockUserInfo* stock, const int* value) {
    return SetAt(stock ? &stock->code : nullptr, value);
}

BOOL CUOStockPosArray::SetAt(const CodeInfo* code, const int* value) {
    return SetAt(CodeSlot(code), value);
}

void CUOStockPosArray::Free() {
    cells.reset();
    size = 0;
}

int* CUOStockPosArray::GetAt(int slot) const {
    if (!cells || slot < 0 || slot >= size || cells[slot] == kEmptyCell)
        return nullptr;
    return &cells[slot];
}

int* CUOStockPosArray::GetAt(LPCSTR code) const {
    return GetAt(TextSlot(code));
}

int* CUOStockPosArray::GetAt(const CString& code) const {
    return GetAt(TextSlot(code));
}

int* CUOStockPosArray::GetAt(const CodeInfo* code) const {
    return GetAt(CodeSlot(code));
}

int* CUOStockPosArray::GetAt(const StockUserInfo* stock) const {
    return GetAt(stock ? &stock->code : nullptr);
}

int CUOStockPosArray::TextSlot(LPCSTR text) const {
    if (text == nullptr || size <= 0)
        return -1;
    return static_cast<int>(HashBytes(text, std::strlen(text)) % static_cast<DWORD>(size));
}

int CUOStockPosArray::CodeSlot(const CodeInfo* code) {
    if (code == nullptr)
        return -1;
    return static_cast<int>(HashBytes(code->code, sizeof(code->code)) % kCodeModulus);
}
