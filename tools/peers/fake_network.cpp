#include "tools/peers/fake_network.h"

#include <arpa/inet.h>

namespace peers {

FakeNetwork::FakeNetwork() {
    platform::SetNetworkQueries(this);
}

FakeNetwork::~FakeNetwork() {
    platform::SetNetworkQueries(nullptr);
}

void FakeNetwork::AddHost(const std::string& name, const std::vector<std::string>& addresses) {
    std::lock_guard lock(mutex_);
    std::vector<uint32_t>& list = hosts_[name];
    for (const std::string& text : addresses) {
        in_addr a{};
        inet_pton(AF_INET, text.c_str(), &a);
        list.push_back(a.s_addr);
    }
}

void FakeNetwork::SetRoutes(std::vector<platform::Ipv4Route> routes) {
    std::lock_guard lock(mutex_);
    routes_ = std::move(routes);
}

void FakeNetwork::SetConnected(bool connected) {
    std::lock_guard lock(mutex_);
    connected_ = connected;
}

std::vector<std::string> FakeNetwork::Lookups() const {
    std::lock_guard lock(mutex_);
    return lookups_;
}

std::vector<uint32_t> FakeNetwork::ResolveIpv4(const std::string& host) {
    std::lock_guard lock(mutex_);
    lookups_.push_back(host);
    auto it = hosts_.find(host);
    return it != hosts_.end() ? it->second : std::vector<uint32_t>{};
}

std::vector<platform::Ipv4Route> FakeNetwork::Ipv4Routes() {
    std::lock_guard lock(mutex_);
    return routes_;
}

bool FakeNetwork::IsConnected() {
    std::lock_guard lock(mutex_);
    return connected_;
}

} // namespace peers
