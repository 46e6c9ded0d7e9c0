#pragma once
// Test fixture: installs host callbacks that count every object made and freed through them and
// record any free of an object that is not live (double or foreign frees). Selection runs evaluate
// on several workers at once, so the ledger takes a lock.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "common/formula/formula_value.h"
#include "common/formula/host_memory.h"

namespace formula_testing {

struct HostLedger {
    std::map<void*, int> live;
    int made = 0;
    int freed = 0;
    int badFrees = 0;

    static HostLedger& Get() {
        static HostLedger ledger;
        return ledger;
    }
    static void* Alloc(INT_PTR argument, int kind) {
        void* object = HostMemoryAlloc(argument, kind);
        if (object) {
            std::lock_guard<std::mutex> guard(Lock());
            Get().live[object] = kind;
            ++Get().made;
        }
        return object;
    }
    static void Free(void* object, int kind) {
        if (!object)
            return;
        {
            std::lock_guard<std::mutex> guard(Lock());
            auto it = Get().live.find(object);
            if (it == Get().live.end() || it->second != kind) {
                ++Get().badFrees;
                return;
            }
            Get().live.erase(it);
            ++Get().freed;
        }
        // Freeing an attachment frees its text through the ledger again.
        HostMemoryFree(object, kind);
    }
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    int LiveOfKind(int kind) const {
        int n = 0;
        for (auto& [object, k] : live)
            n += k == kind;
        return n;
    }
};

// Every test ends with nothing live and no bad free.
class CountingHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostLedger::Get() = HostLedger{};
        HostAlloc = HostLedger::Alloc;
        HostFree = HostLedger::Free;
    }
    void TearDown() override {
        EXPECT_EQ(Ledger().live.size(), 0u) << "objects leaked";
        EXPECT_EQ(Ledger().badFrees, 0) << "double or foreign frees";
        HostAlloc = nullptr;
        HostFree = nullptr;
    }
    static HostLedger& Ledger() { return HostLedger::Get(); }
};

} // namespace formula_testing
