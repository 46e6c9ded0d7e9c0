#pragma once
// What a peer did, kept as trace lines for its tests: the latest lines only, more than any test
// reads, so that a peer the demo market runs for hours does not grow with every request.
#include <cstddef>
#include <string>
#include <vector>

namespace peers {

constexpr size_t kPeerTraceLines = 1000;

inline void AppendTraceLine(std::vector<std::string>& trace, std::string line) {
    if (trace.size() >= kPeerTraceLines)
        trace.erase(trace.begin());
    trace.push_back(std::move(line));
}

} // namespace peers
