#include "rorovozi/trading_context.h"

#include <cstring>

#include "rorovozi/download_file_ctrl.h"

std::string InstrumentEntry::SymbolText() const {
    return std::string(Symbol, strnlen(Symbol, sizeof Symbol));
}
std::string InstrumentEntry::NameText() const {
    return std::string(Name, strnlen(Name, sizeof Name));
}

TradingContext::TradingContext() : Downloader(std::make_unique<CDownloadFileCtrl>()) {}

// Instruments and error texts go first, then the download control, which waits for its workers.
TradingContext::~TradingContext() {
    Instruments.clear();
    ErrorTexts.clear();
    Downloader.reset();
}

const ServerEntry* TradingContext::SelectedServer() const {
    if (ServerIndex < 0 || static_cast<size_t>(ServerIndex) >= Servers.size())
        return nullptr;
    return &Servers[static_cast<size_t>(ServerIndex)];
}

void TradingContext::DerivePaths(const std::string& workDirectory) {
    ResourceProbePath = workDirectory + "\\Res\\Main\\back.png";
    ConfigPath = workDirectory + "\\Setting\\Config.ini";
    UrlConfigPath = workDirectory + "\\..\\Setting\\UserSeting\\urlconfig.ini";
}

TradingContext& GetTradingContext() {
    static TradingContext context;
    return context;
}

int SplitByDot(CStringArray& array, const CString& text) {
    array.RemoveAll();
    std::string rest(static_cast<LPCSTR>(text));
    for (size_t dot; (dot = rest.find('.')) != std::string::npos; rest.erase(0, dot + 1))
        array.Add(CString(rest.substr(0, dot).c_str()));
    array.Add(CString(rest.c_str()));
    return static_cast<int>(array.GetSize());
}

void WriteDebugLog(const std::string&) {}
