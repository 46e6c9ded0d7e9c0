// demo_ca <folder>: makes the demo market's certificate authority at build time, into the program
// tree the build assembles: demo-ca.pem (which the tree's start script tells the terminal to trust,
// and nothing else does), and the server certificate and key the demo's HTTPS services present.
#include "tools/peers/test_ca.h"

#include <cstdio>
#include <filesystem>

namespace {

// Long enough that a built tree never meets its end in use.
constexpr int kDemoCaValidDays = 3650;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_ca <folder>\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::fprintf(stderr, "demo_ca: cannot make %s\n", argv[1]);
        return 1;
    }
    peers::TestCa authority(argv[1], "demo", kDemoCaValidDays);
    return 0;
}
