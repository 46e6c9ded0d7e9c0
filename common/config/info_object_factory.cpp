// The object factory the main window and the page frames hand to the information module. Each
// kind is made and released here only, so both sides agree on the allocator:
//   0  a zero-filled byte block of the given size        4  the given number of 16-byte elements
//   1  a new InfoIndex appended to the given array        5  an empty text
//   2  a new empty group appended to the given array      6  a text copied from the given pointer
//   3  a group copied from the given one
#include <cstring>

#include "common/config/info_index.h"
#include "common/config/uo_tools.h"

namespace {

enum InfoObjectKind {
    kInfoBytes = 0,
    kInfoRecord = 1,
    kInfoGroup = 2,
    kInfoGroupCopy = 3,
    kInfoElements = 4,
    kInfoEmptyText = 5,
    kInfoTextCopy = 6
};

// The 16-byte element of kind 4; the module fills it as it likes.
struct InfoObjectElement {
    BYTE bytes[16] = {};
};
static_assert(sizeof(InfoObjectElement) == 16);

// A new item, appended to the array at the address when one is given.
template <class Item, class Array> Item* NewAppendedTo(LONG_PTR arrayAddress) {
    auto* item = new Item();
    if (auto* array = reinterpret_cast<Array*>(arrayAddress))
        array->Add(item);
    return item;
}

} // namespace

void* CUOTools::CreateInfoObject(LONG_PTR lSizeOrSource, int nKind) {
    switch (nKind) {
    case kInfoBytes:
        return lSizeOrSource < 1 ? nullptr : new BYTE[static_cast<size_t>(lSizeOrSource)]();
    case kInfoRecord:
        return NewAppendedTo<InfoIndex, InfoIndexArray>(lSizeOrSource);
    case kInfoGroup:
        return NewAppendedTo<InfoIndexSub, InfoIndexSubArray>(lSizeOrSource);
    case kInfoGroupCopy: {
        const auto* source = reinterpret_cast<const InfoIndexSub*>(lSizeOrSource);
        return source ? new InfoIndexSub(*source) : nullptr;
    }
    case kInfoElements:
        return new InfoObjectElement[static_cast<size_t>(lSizeOrSource < 1 ? 1 : lSizeOrSource)];
    case kInfoEmptyText:
        return new CString();
    case kInfoTextCopy: {
        const auto* text = reinterpret_cast<const char*>(lSizeOrSource);
        return new CString(text ? text : "");
    }
    default:
        return nullptr;
    }
}

void CUOTools::FreeInfoObject(void* pObject, int nKind) {
    if (!pObject)
        return;
    switch (nKind) {
    case kInfoBytes:
        delete[] static_cast<BYTE*>(pObject);
        break;
    case kInfoRecord:
        delete static_cast<InfoIndex*>(pObject);
        break;
    case kInfoGroup:
    case kInfoGroupCopy:
        delete static_cast<InfoIndexSub*>(pObject);
        break;
    case kInfoElements:
        delete[] static_cast<InfoObjectElement*>(pObject);
        break;
    case kInfoEmptyText:
    case kInfoTextCopy:
        delete static_cast<CString*>(pObject);
        break;
    default:
        break;
    }
}
