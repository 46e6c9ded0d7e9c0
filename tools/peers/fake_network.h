#pragma once
// Answers the layer's network queries for a test: host names, routes and the connected state are
// what the test sets, and no real name is ever resolved. Installed while the object lives.
#include "platform/net/network_queries.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace peers {

class FakeNetwork : public platform::NetworkQueries {
public:
    FakeNetwork();
    ~FakeNetwork() override;
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    // The name resolves to these dotted addresses, in this order.
    void AddHost(const std::string& name, const std::vector<std::string>& addresses);
    void SetRoutes(std::vector<platform::Ipv4Route> routes);
    void SetConnected(bool connected);
    // Every name asked for, in order.
    std::vector<std::string> Lookups() const;

    std::vector<uint32_t> ResolveIpv4(const std::string& host) override;
    std::vector<platform::Ipv4Route> Ipv4Routes() override;
    bool IsConnected() override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<uint32_t>> hosts_;
    std::vector<platform::Ipv4Route> routes_;
    bool connected_ = true;
    std::vector<std::string> lookups_;
};

} // namespace peers
