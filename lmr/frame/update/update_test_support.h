#pragma once
// The company-data server of the update tests: a loopback HTTPS server under a test authority that
// the program trusts while it lives, named in "F10.cfg" [IP] "ip" of the test's program folder.
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "lmr/frame/update/zip_test_support.h"

#include "platform/base/file_functions.h"
#include "platform/net/wininet.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace update_testing {

inline CString SettingsFile(const char* name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}
inline CString UserSettingsFile(const char* name) {
    return GetUserPath(kUserPathUserSettings, 0) + name;
}

inline CString HostOf(const peers::HttpPeer& peer) {
    CString host;
    host.Format("127.0.0.1:%u", static_cast<unsigned>(peer.Port()));
    return host;
}

using frame_testing::ZipBytes;

class CompanyDataServer {
public:
    CompanyDataServer()
        : ca(platform::testing::TestProgramFolder()), primary(peers::HttpPeer::Tls, &ca),
          secondary(peers::HttpPeer::Tls, &ca) {
        ResetUserPathCaches();
        platform::SetTrustedCaFile(ca.CaFile());
        CreateDirectoriesForFile(SettingsFile("F10.cfg"), TRUE);
        CreateDirectoriesForFile(UserSettingsFile("UserSeting.ini"), TRUE);
        WriteIniString("IP", "ip", HostOf(primary), SettingsFile("F10.cfg"));
    }
    ~CompanyDataServer() { platform::SetTrustedCaFile({}); }
    CompanyDataServer(const CompanyDataServer&) = delete;
    CompanyDataServer& operator=(const CompanyDataServer&) = delete;

    void NameSecondary() { WriteIniString("IP", "ipex", HostOf(secondary), SettingsFile("F10.cfg")); }
    void ServeVersion(const std::string& text) {
        primary.Serve("/Version.txt", peers::HttpReply::Page(text));
    }

    peers::TestCa ca;
    peers::HttpPeer primary;
    peers::HttpPeer secondary;
};

} // namespace update_testing
