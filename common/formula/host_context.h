#pragma once
// The host context: the array of untyped pointers the main program hands the formula library when it
// asks its host ("Compile Data", request 0). The library reads the slots by these positions; the
// settings service fills them once.
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"

struct ColorProperty;

enum HostContextSlot : int {
    kHostFormulaTable = 0,        // CMapVariabile*: the formulas by key
    kHostSecondTable = 1,         // CMapVariabile*
    kHostThirdTable = 2,          // CMapVariabile*
    kHostEventHandler = 3,        // FormulaEventCallback
    kHostDataSource = 4,          // CUODataSource*
    kHostIndicatorLineColors = 5, // IndicatorLineColors*: the indicator-line colours by position
    kHostToolImages = 6,          // the tool image list (16 x 16)
    kHostFirstCallerPointer = 7,  // the main frame's further pointers follow:
    kHostFieldDictionary = 7,     // CMapStringToPtr*: the field records by group name and field id
    kHostSeriesAllocator = 8,     // HostAllocProc
    kHostSeriesReleaser = 9,      // HostFreeProc
    kHostObjectAddress = 10,      // void**: where the host keeps its host object
};

// The host request that answers with the context's address: the address of the host's pointer
// array, whose slots are read through the array (its element block and count), never by word
// offsets into the array object.
constexpr unsigned kHostContextRequest = 0;
// The array of an answer when it holds every slot the library reads; null for 0 (the library then
// works alone) or a shorter array.
const CPtrArray* HostContextOfAnswer(LRESULT answer);

using IndicatorLineColors = CArray<ColorProperty*, ColorProperty*>;

// Events the library reports: '+' and '-' an indicator formula's value object opened or closed,
// 'd' every one closed, '&' a formula itself, 'e' nothing to do.
using FormulaEventCallback = int (*)(void* object, void* second, void* third, char event);
