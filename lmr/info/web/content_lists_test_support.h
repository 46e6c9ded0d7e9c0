#pragma once
// Test support of the content lists: the records a parser or a fetch added, taken into the test's
// ownership so that every test frees them.
#include "platform/base/carray.h"

#include <memory>
#include <vector>

namespace content_testing {

template <class Record> std::vector<std::unique_ptr<Record>> TakeRecords(CArray<Record*>& list) {
    std::vector<std::unique_ptr<Record>> records;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        records.emplace_back(list[i]);
    list.RemoveAll();
    return records;
}

} // namespace content_testing
