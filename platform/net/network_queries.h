#pragma once
// What the layer asks the machine's network: host names, the IPv4 routing table and whether the
// machine is connected. One replaceable object answers all three, so tests decide the answers and
// no test ever resolves a real name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One IPv4 route; addresses in network byte order, as the address records hold them.
struct Ipv4Route {
    uint32_t destination = 0;
    uint32_t mask = 0;
    uint32_t nextHop = 0;
    uint32_t interfaceIndex = 0;
    uint32_t metric = 0;
};

class NetworkQueries {
public:
    virtual ~NetworkQueries() = default;
    // The IPv4 addresses of a host name (network byte order) in the resolver's order; empty when
    // the name does not resolve.
    virtual std::vector<uint32_t> ResolveIpv4(const std::string& host) = 0;
    // The routes of the main IPv4 routing table that are up.
    virtual std::vector<Ipv4Route> Ipv4Routes() = 0;
    // Whether the machine reaches a network at all.
    virtual bool IsConnected() = 0;
};

NetworkQueries& Network();
// Replaces the answers; null restores the system's. Only test support calls this.
void SetNetworkQueries(NetworkQueries* queries);

// The routes that are up in the text of /proc/net/route; malformed lines are skipped. Interface
// names become indexes through the given lookup.
std::vector<Ipv4Route> ParseRouteTable(std::string_view text, uint32_t (*interfaceIndex)(const std::string&));

// Resolves through Network() unless the text is already a dotted IPv4 address. Returns false when
// the name does not resolve; *address is in network byte order.
bool ResolveHostIpv4(const std::string& host, uint32_t* address);

} // namespace platform
