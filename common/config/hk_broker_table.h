#pragma once
// The Hong Kong broker table of "broker.ini": a broker seat number from a broker queue, or a
// broker's Chinese or English name, leads to the broker's names, telephone and seats.
#include <memory>
#include <vector>

#include "platform/base/coll_types.h"
#include "platform/base/win_types.h"

// One broker in one allocation: the fixed fields, then seatCount seat numbers of 4 characters each
// without terminator.
#pragma pack(push, 1)
struct UOHKBroker {
    char englishName[36];
    char chineseName[36];
    char telephone[16];
    int32_t seatCount; // 1..200
    const char* Seat(int nIndex) const { return reinterpret_cast<const char*>(this + 1) + 4 * nIndex; }
};
#pragma pack(pop)
static_assert(sizeof(UOHKBroker) == 92);

class CUOHKBrokerTable {
public:
    CUOHKBrokerTable() = default;
    ~CUOHKBrokerTable();
    CUOHKBrokerTable(const CUOHKBrokerTable&) = delete;
    CUOHKBrokerTable& operator=(const CUOHKBrokerTable&) = delete;

    // Null path: the settings folder's "broker.ini". -1 when [BROKER] NUM cannot be read, else the
    // number of brokers held. NUM is cut to the number of keys of [DETAIL].
    int LoadBrokers(LPCSTR lpszPath);
    // The broker entered under the exact text (Chinese name, English name or seat), or null.
    const UOHKBroker* Lookup(LPCSTR lpszKey) const;
    void ClearBrokers();
    int GetCount() const { return static_cast<int>(m_brokers.size()); }

private:
    struct BrokerFree {
        void operator()(UOHKBroker* broker) const { ::operator delete(broker); }
    };
    using BrokerPtr = std::unique_ptr<UOHKBroker, BrokerFree>;
    bool Enter(BrokerPtr& broker);

    std::vector<BrokerPtr> m_brokers;
    CMapStringToPtr m_byKey;
};

// The process-wide table, made and loaded on first use.
CUOHKBrokerTable* GetBrokerTable();
const UOHKBroker* FindBroker(LPCSTR lpszKey);
// Non-zero: deletes the table, so the next use loads it again; 0: only empties it.
void ReleaseBrokerTable(int bDestroy);
