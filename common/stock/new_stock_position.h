#pragma once
// The index entry of one instrument in its market's code-indexed data file: where the instrument's
// position record and data block lie. The market descriptor owns one per instrument.
#include "platform/base/win_types.h"

class NewStockPositionBase {
public:
    NewStockPositionBase() { Reset(); }
    virtual ~NewStockPositionBase() = default;

    // Not yet placed in the file and without a data block.
    void Reset() {
        headPos = 0;
        dataPos = 0;
        dataLen = 0;
    }
    LONG GetDataLength() const { return dataLen; }

    // File offset of the position record; 0 while it is not placed.
    LONG headPos;
    // File offset of the data block; 0 while there is none.
    LONG dataPos;
    // Bytes of the data block in use.
    LONG dataLen;
};

class NewStockPosition : public NewStockPositionBase {};
