#pragma once
// "Union.exp" in the settings folder, the saved combined conditions: the formula files' header, then
// one slot per condition (a presence byte, and the condition when it is not 0). The picking windows
// keep the file; the alarm definition offers what it holds.
#include "common/formula/selection_conditions.h"

#include "platform/base/cstring.h"

#include <functional>
#include <memory>

class CArchive;

// "Union.exp" in the settings folder.
CString DefaultUnionFilePath();

// Reads the header and hands each present slot's condition to take, in the file's order. False, with
// no slot read, when the header is of another version; a damaged record raises the archive's
// exception with the conditions before it handed over.
bool ReadUnionSlots(CArchive& ar, const std::function<void(std::unique_ptr<UnionSelCondition>)>& take);
