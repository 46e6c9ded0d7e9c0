/*
 * Checks the routing table from both ends: ParseRouteTable on literal text laid out like
 * /proc/net/route, and GetIpForwardTable on routes set in a FakeNetwork. The expected values
 * therefore do not depend on the routes of the machine that runs the tests.
 */
#include "platform/net/iphlpapi.h"

#include "platform/base/last_error.h"
#include "tools/peers/fake_network.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Ipv4Route;

namespace {

// A constant answer shows that the index comes from the lookup, and needs no interface named eth0
// on the machine.
uint32_t NoIndex(const std::string&) {
    return 7;
}

TEST(RouteTable, ParsesTheRoutesThatAreUp) {
    // Flags 0003 and 0001 both carry the up bit 0x1 and 0000 lacks it. The last two lines are
    // dropped for their fields, whatever their flags say.
    const char* text = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                       "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                       "eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                       "eth1\t0002A8C0\t00000000\t0000\t0\t0\t0\t00FFFFFF\t0\t0\t0\n" // down
                       "eth2\tZZZZ\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"     // malformed
                       "eth3\t0003A8C0\n";                                            // short
    std::vector<Ipv4Route> routes = platform::ParseRouteTable(text, NoIndex);
    ASSERT_EQ(routes.size(), 2u);
    // Values stay as the bytes of the address in network order: 192.168.1.1 is C0 A8 01 01.
    EXPECT_EQ(routes[0].destination, 0u);
    EXPECT_EQ(routes[0].nextHop, 0x0101A8C0u);
    EXPECT_EQ(routes[0].metric, 100u);
    EXPECT_EQ(routes[0].interfaceIndex, 7u);
    EXPECT_EQ(routes[1].destination, 0x0001A8C0u);
    EXPECT_EQ(routes[1].mask, 0x00FFFFFFu);
    // Empty text lacks even the line of column titles.
    EXPECT_TRUE(platform::ParseRouteTable("", NoIndex).empty());
}

TEST(GetIpForwardTable, AsksForTheSizeThenFillsTheRows) {
    peers::FakeNetwork network;
    // The fields are destination, mask, next hop, interface index and metric. The default route
    // stands second, so the ordered call further down has something to move.
    network.SetRoutes({{0x0001A8C0, 0x00FFFFFF, 0, 2, 0}, {0, 0, 0x0101A8C0, 2, 100}});

    EXPECT_EQ(GetIpForwardTable(nullptr, nullptr, FALSE), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    ULONG size = 0;
    ASSERT_EQ(GetIpForwardTable(nullptr, &size, FALSE), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The count and two rows of 56 bytes make 116.
    EXPECT_EQ(size, 4u + 2 * sizeof(MIB_IPFORWARDROW));
    // One byte short of enough. The failing call writes the needed size into small, so size keeps
    // its value for the calls after it.
    ULONG small = size - 1;
    std::vector<BYTE> buffer(size);
    auto* table = reinterpret_cast<PMIB_IPFORWARDTABLE>(buffer.data());
    EXPECT_EQ(GetIpForwardTable(table, &small, FALSE), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    ASSERT_EQ(GetIpForwardTable(table, &size, FALSE), static_cast<DWORD>(NO_ERROR));
    ASSERT_EQ(table->dwNumEntries, 2u);
    // Without ordering, the rows keep the sequence in which the routes were given.
    EXPECT_EQ(table->table[0].dwForwardDest, 0x0001A8C0u);
    EXPECT_EQ(table->table[0].dwForwardType, static_cast<DWORD>(MIB_IPROUTE_TYPE_DIRECT));
    EXPECT_EQ(table->table[1].dwForwardDest, 0u);
    EXPECT_EQ(table->table[1].dwForwardNextHop, 0x0101A8C0u);
    EXPECT_EQ(table->table[1].dwForwardType, static_cast<DWORD>(MIB_IPROUTE_TYPE_INDIRECT));
    EXPECT_EQ(table->table[1].dwForwardMetric1, 100u);

    // Ordered, the default route (0.0.0.0) comes first.
    ASSERT_EQ(GetIpForwardTable(table, &size, TRUE), static_cast<DWORD>(NO_ERROR));
    EXPECT_EQ(table->table[0].dwForwardDest, 0u);

    // The buffer is still large enough for two rows, so the error can only come from the empty
    // route list.
    network.SetRoutes({});
    EXPECT_EQ(GetIpForwardTable(table, &size, FALSE), static_cast<DWORD>(ERROR_NO_DATA));
}

} // namespace
