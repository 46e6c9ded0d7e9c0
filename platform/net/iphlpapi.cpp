/*
 * Answers the Windows routing table query from the routes platform::Network() reports, in the
 * usual two calls: one to learn the size, one to fill the buffer. Each call with a size pointer
 * takes a new snapshot, so if routes were added in between, the second call can ask for a larger
 * buffer again.
 */
#include "platform/net/iphlpapi.h"

#include "platform/base/last_error.h"
#include "platform/net/network_queries.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace {

DWORD HostOrder(DWORD networkOrder) {
    return __builtin_bswap32(networkOrder);
}

} // namespace

DWORD GetIpForwardTable(PMIB_IPFORWARDTABLE table, ULONG* size, BOOL order) {
    if (size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::vector<platform::Ipv4Route> routes = platform::Network().Ipv4Routes();
    if (routes.empty()) {
        return ERROR_NO_DATA;
    }
    // Starting at the row array avoids counting the struct's one declared row twice: two routes
    // need 4 + 2 * 56 = 116 bytes.
    size_t needed = offsetof(MIB_IPFORWARDTABLE, table) + routes.size() * sizeof(MIB_IPFORWARDROW);
    if (table == nullptr || *size < needed) {
        *size = static_cast<ULONG>(needed);
        return ERROR_INSUFFICIENT_BUFFER;
    }
    if (order) {
        std::stable_sort(
            routes.begin(), routes.end(), [](const platform::Ipv4Route& a, const platform::Ipv4Route& b) {
                return std::make_tuple(HostOrder(a.destination), HostOrder(a.mask), HostOrder(a.nextHop)) <
                       std::make_tuple(HostOrder(b.destination), HostOrder(b.mask), HostOrder(b.nextHop));
            });
    }
    table->dwNumEntries = static_cast<DWORD>(routes.size());
    for (size_t i = 0; i < routes.size(); ++i) {
        const platform::Ipv4Route& r = routes[i];
        // Zeroed because policy, age and next hop AS are not set below.
        MIB_IPFORWARDROW row{};
        row.dwForwardDest = r.destination;
        row.dwForwardMask = r.mask;
        row.dwForwardNextHop = r.nextHop;
        row.dwForwardIfIndex = r.interfaceIndex;
        // A zero next hop means no gateway: the destination is on the interface's own network.
        row.dwForwardType = r.nextHop == 0 ? MIB_IPROUTE_TYPE_DIRECT : MIB_IPROUTE_TYPE_INDIRECT;
        row.dwForwardProto = MIB_IPPROTO_NETMGMT;
        row.dwForwardMetric1 = r.metric;
        // Windows marks a metric that is not used with -1.
        row.dwForwardMetric2 = row.dwForwardMetric3 = row.dwForwardMetric4 = row.dwForwardMetric5 =
            static_cast<DWORD>(-1);
        table->table[i] = row;
    }
    return NO_ERROR;
}
