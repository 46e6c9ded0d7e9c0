/*
 * Holds the system's answers to network questions and the switch that replaces them. Callers go
 * through Network(), which picks the object given to SetNetworkQueries or else g_system, whose
 * answers come from getaddrinfo and /proc/net/route. ParseRouteTable touches neither: it takes the
 * text and an index lookup, so it works on any input.
 */
#include "platform/net/network_queries.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <net/if.h>
#include <netdb.h>
#include <sstream>

#include "platform/base/resting_state.h"

namespace platform {
namespace {

class SystemNetwork : public NetworkQueries {
public:
    std::vector<uint32_t> ResolveIpv4(const std::string& host) override {
        std::vector<uint32_t> result;
        addrinfo hints{};
        // AF_INET makes the cast of each ai_addr to sockaddr_in valid. Naming one socket type
        // keeps getaddrinfo from listing an address once per type.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) {
            return result;
        }
        for (addrinfo* it = list; it != nullptr; it = it->ai_next) {
            result.push_back(reinterpret_cast<sockaddr_in*>(it->ai_addr)->sin_addr.s_addr);
        }
        freeaddrinfo(list);
        return result;
    }

    std::vector<Ipv4Route> Ipv4Routes() override {
        std::ifstream file("/proc/net/route");
        std::stringstream text;
        // When the file cannot be opened the text stays empty, which parses to no routes and so
        // counts as not connected.
        text << file.rdbuf();
        return ParseRouteTable(
            text.str(), [](const std::string& name) -> uint32_t { return if_nametoindex(name.c_str()); });
    }

    // The loopback routes live in another table, so any route here means a real interface is up.
    bool IsConnected() override { return !Ipv4Routes().empty(); }
};

SystemNetwork g_system;
// Borrowed, not owned: the object must stay alive until another one or null is set. Null means
// g_system answers.
std::atomic<NetworkQueries*> g_current{nullptr};

bool ParseHex(const std::string& field, uint32_t* value) {
    // Eight hex digits fill 32 bits. A longer field could fit unsigned long, and the cast below
    // would silently cut it.
    if (field.empty() || field.size() > 8) {
        return false;
    }
    char* end = nullptr;
    unsigned long v = std::strtoul(field.c_str(), &end, 16);
    // Text after the digits rejects the field: for "ZZZZ" strtoul stops at the first character.
    if (*end != '\0') {
        return false;
    }
    *value = static_cast<uint32_t>(v);
    return true;
}

} // namespace

// The atomic load makes the choice once per call, so a reference obtained earlier keeps pointing
// at the earlier object.
NetworkQueries& Network() {
    NetworkQueries* current = g_current.load();
    return current != nullptr ? *current : g_system;
}

void SetNetworkQueries(NetworkQueries* queries) {
    g_current.store(queries);
}

namespace {

// The description is empty while the system's own answers are in force, and the second function
// brings that state back.
const RestingState kNetworkQueriesState(
    "network queries",
    [] { return g_current.load() ? std::string("a stand-in in place of the system's") : std::string(); },
    [] { SetNetworkQueries(nullptr); });

} // namespace

std::vector<Ipv4Route> ParseRouteTable(std::string_view text,
                                       uint32_t (*interfaceIndex)(const std::string&)) {
    constexpr uint32_t kRouteUp = 0x1;
    std::vector<Ipv4Route> routes;
    std::istringstream lines{std::string(text)};
    std::string line;
    std::getline(lines, line); // the column titles
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags, refCount, use, metric, mask;
        // Reading ends at the mask, the eighth column, so a line needs no more than that. A
        // shorter line fails the extraction and is passed over.
        if (!(fields >> name >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) {
            continue;
        }
        Ipv4Route route;
        uint32_t flagBits = 0;
        char* end = nullptr;
        long metricValue = std::strtol(metric.c_str(), &end, 10);
        // The check of *end refuses a metric with trailing text, and the sign check keeps a
        // negative one from turning into a huge unsigned value.
        if (!ParseHex(destination, &route.destination) || !ParseHex(gateway, &route.nextHop) ||
            !ParseHex(flags, &flagBits) || !ParseHex(mask, &route.mask) || *end != '\0' || metricValue < 0) {
            continue;
        }
        if ((flagBits & kRouteUp) == 0) {
            continue;
        }
        // The file prints each address as the 32-bit value it is in memory, which on this
        // little-endian machine is the network byte order the records want.
        route.metric = static_cast<uint32_t>(metricValue);
        // The lookup runs only for lines that are kept.
        route.interfaceIndex = interfaceIndex(name);
        routes.push_back(route);
    }
    return routes;
}

bool ResolveHostIpv4(const std::string& host, uint32_t* address) {
    in_addr parsed{};
    // inet_pton takes only the full four-part form, so a shorthand such as "127.1" goes to the
    // resolver instead. *address is written on success only.
    if (inet_pton(AF_INET, host.c_str(), &parsed) == 1) {
        *address = parsed.s_addr;
        return true;
    }
    std::vector<uint32_t> found = Network().ResolveIpv4(host);
    if (found.empty()) {
        return false;
    }
    *address = found.front();
    return true;
}

} // namespace platform
