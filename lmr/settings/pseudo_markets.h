#pragma once
// The two pseudo-markets filled from local files: one instrument per block ("BK0001"...) and one
// record per former name of an instrument.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CUOBourseInfo;

// 1 when the block index market is up to date or was filled; 0 without the market or blocks.
int BuildBlockIndexMarket(BOOL rebuild);
// Gives the user blocks without a record the next numbers; 1 when records were added.
int AppendBlockIndexRecords(CUOBourseInfo* bourse);
// 1 when the former names were loaded or are up to date; 0 without the file, the market or names.
int LoadFormerNames(BOOL reload);
// Fills the former-name records of one section after kind 0's count; the number filled.
int LoadFormerNameSection(const CStringArray& keys, const CString& section, const CString& path, WORD market,
                          CUOBourseInfo* bourse);
