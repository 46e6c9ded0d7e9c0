#pragma once
// The trading program's process-wide state: paths, session, servers, account, instruments, the
// download control and the service's error texts. Used on the user-interface thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "rorovozi/instrument_entry.h"

class CDownloadFileCtrl;
class CWnd;

struct ServerEntry {
    int AddrType = -1;
    std::string Name;
    std::string OrderAddress;
    std::string InfoAddress;
    std::string SavedUserId;
    std::string SavedPassword;
    std::string PortA;
    std::string PortB;
    std::string PortC;
};

struct TradingContext {
    TradingContext();
    ~TradingContext();
    TradingContext(const TradingContext&) = delete;
    TradingContext& operator=(const TradingContext&) = delete;

    std::string ResourceProbePath;
    std::string ConfigPath;
    std::string UrlConfigPath;
    std::vector<CWnd*> Frames; // the skinned frames that exist
    std::string SessionKey;
    std::vector<ServerEntry> Servers;
    int ServerIndex = 0;
    int AddrType = 0;
    std::string OrderHost;
    std::string InfoHost;
    std::string UserId;
    std::string Password;
    std::string NickName;
    std::string PortA;
    std::string PortB;
    std::string PortC;
    std::vector<std::unique_ptr<InstrumentEntry>> Instruments;
    std::unique_ptr<CDownloadFileCtrl> Downloader;
    std::map<int, std::string> ErrorTexts;

    bool SignedIn() const { return !SessionKey.empty(); }
    // The selected server, or null when ServerIndex lies outside the list.
    const ServerEntry* SelectedServer() const;
    // The work directory's paths (the program's folder, in the Windows form).
    void DerivePaths(const std::string& workDirectory);
};

TradingContext& GetTradingContext();

// Empties array, then appends the pieces of text between "." separators, empty ones included.
int SplitByDot(CStringArray& array, const CString& text);

// The program's log operation. It records nothing, and the lines handed to it never carry a
// request's query (the login, the session key, passwords).
void WriteDebugLog(const std::string& line);
