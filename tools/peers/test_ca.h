#pragma once
// A certificate authority made for one test: its certificate, and a server certificate it signed
// for 127.0.0.1 and localhost, written as PEM files into a folder of the test. The demo market's
// authority is made the same way at build time, with a longer life.
#include <string>

namespace peers {

class TestCa {
public:
    // Writes <folder>/<name>-ca.pem, <name>-server.pem and <name>-server.key (the key readable by
    // its owner only); both certificates are valid from an hour ago for validDays days.
    TestCa(const std::string& folder, const std::string& name = "test", int validDays = 7);
    const std::string& CaFile() const { return caFile_; }
    const std::string& ServerCertFile() const { return certFile_; }
    const std::string& ServerKeyFile() const { return keyFile_; }

private:
    std::string caFile_;
    std::string certFile_;
    std::string keyFile_;
};

} // namespace peers
