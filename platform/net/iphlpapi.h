#pragma once
// The IP helper's routing table query, answered from the layer's network queries.
#include "platform/base/win_types.h"

#ifndef ERROR_NO_DATA
#define ERROR_NO_DATA 232L
#endif

#define MIB_IPROUTE_TYPE_OTHER 1
#define MIB_IPROUTE_TYPE_INVALID 2
#define MIB_IPROUTE_TYPE_DIRECT 3
#define MIB_IPROUTE_TYPE_INDIRECT 4
#define MIB_IPPROTO_NETMGMT 3

typedef struct _MIB_IPFORWARDROW {
    DWORD dwForwardDest;
    DWORD dwForwardMask;
    DWORD dwForwardPolicy;
    DWORD dwForwardNextHop;
    DWORD dwForwardIfIndex;
    DWORD dwForwardType;
    DWORD dwForwardProto;
    DWORD dwForwardAge;
    DWORD dwForwardNextHopAS;
    DWORD dwForwardMetric1;
    DWORD dwForwardMetric2;
    DWORD dwForwardMetric3;
    DWORD dwForwardMetric4;
    DWORD dwForwardMetric5;
} MIB_IPFORWARDROW, *PMIB_IPFORWARDROW;
static_assert(sizeof(MIB_IPFORWARDROW) == 56);

typedef struct _MIB_IPFORWARDTABLE {
    DWORD dwNumEntries;
    MIB_IPFORWARDROW table[1];
} MIB_IPFORWARDTABLE, *PMIB_IPFORWARDTABLE;

// Fills the table when *size is large enough, else sets *size to what is needed and returns
// ERROR_INSUFFICIENT_BUFFER. ERROR_NO_DATA when there are no routes; order sorts the rows by
// destination, mask, policy and next hop. Addresses are in network byte order.
DWORD GetIpForwardTable(PMIB_IPFORWARDTABLE table, ULONG* size, BOOL order);
