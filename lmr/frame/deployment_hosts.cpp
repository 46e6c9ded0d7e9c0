#include "lmr/frame/deployment_hosts.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace {

// A host and port only: anything that would turn the address into another one is no host.
CString HostValue(const char* key, const CString& file) {
    const CString host = ReadIniText("Hosts", key, "", file).Left(255);
    return host.FindOneOf("/\\?#@ ") >= 0 ? CString() : host;
}

} // namespace

DeploymentHosts ReadDeploymentHosts() {
    const CString file = GetUserPath(kUserPathSettings, 0) + "Deployment.ini";
    return {HostValue("download", file), HostValue("downloadex", file), HostValue("api", file),
            HostValue("web", file),      HostValue("newsflash", file),  HostValue("companydata", file)};
}
