// The notices of the download service that the main window relays to the active page frame: data
// files it replaced (reloaded here), a packed block to inflate, and a downloaded formula package to
// install through the formula library.
#include "lmr/frame/api_compile.h"
#include "lmr/frame/formula_package.h"
#include "lmr/frame/keyboard_order.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "lmr/settings/pseudo_markets.h"
#include "lmr/settings/public_data.h"

#include "common/config/packed_download.h"
#include "common/formula/express_request.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/local_data_manager.h"
#include "common/store/code_table_file.h"
#include "common/store/finance_tables.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

#include <cstring>
#include <vector>

namespace {

constexpr WPARAM kFinanceReplaced = 0;
constexpr WPARAM kExRightsReplaced = 1;
constexpr WPARAM kBlocksReplaced = 2;
constexpr WPARAM kFormulaFileReceived = 3;
constexpr WPARAM kFormerNamesReplaced = 4;
constexpr WPARAM kLocalDataManagerQuery = 5;
// The formula library reads the file of a 0x910 request in this mode.
constexpr int kFormulaFileMode = 18;
// The market whose code table the keyboard order and the renamed instruments change.
constexpr WORD kSpecialCodeMarket = 0x1400;
constexpr WPARAM kInflateBlock = 1000;
constexpr WPARAM kInstallPackage = 10000;
constexpr WPARAM kInstallPackageAndCompile = 10001;
constexpr int kPackageInstallFlags = 0x4000;
constexpr char kPackageFileName[] = "fun.fun";
// What the main window's formula handling hears after a package was imported.
constexpr WPARAM kPackageImported = 4109;
constexpr WPARAM kPackageResult = 4101;

// The tables the financial and ex-rights files fill exist once the markets are loaded.
bool MarketTablesLoaded() {
    return !GetBourseRegistry().empty();
}

PackedDownloadBuffer& KeptBlock() {
    static PackedDownloadBuffer buffer;
    return buffer;
}

} // namespace

INT_PTR ImportFormulaFile(CWnd* owner, LPCSTR path, int mode) {
    ExpressRequest request;
    request.Init(kFormulaPackageRequest);
    request.data = const_cast<char*>(path);
    request.owner = owner;
    request.args[0] = mode;
    return GetApiCompile().OpenExpress(kFormulaPackageRequest, &request);
}

INT_PTR CUOChildFrame::InstallFormulaPackage(const FormulaPackage* package) {
    if (package == nullptr || package->count <= 0 || package->bytes == nullptr)
        return 0;
    std::vector<BYTE> record(kExtensionDataOffset + static_cast<size_t>(package->count), 0);
    std::memcpy(record.data() + kExtensionNameOffset, kPackageFileName, sizeof kPackageFileName - 1);
    const LONG count = package->count;
    std::memcpy(record.data() + kExtensionLengthOffset, &count, sizeof count);
    std::memcpy(record.data() + kExtensionDataOffset, package->bytes, static_cast<size_t>(package->count));
    return SaveExtensionFile(record.data(), static_cast<int>(record.size()), kPackageInstallFlags);
}

LRESULT CUOChildFrame::OnDownloadMessage(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case kFinanceReplaced:
        if (MarketTablesLoaded())
            LoadFinanceData("");
        return 0;
    case kExRightsReplaced:
        if (MarketTablesLoaded())
            LoadExRightsFile("");
        return 0;
    case kBlocksReplaced:
        GetPublicData()->ReloadSystemBlockNames();
        // The block market lists the new blocks before its code table is saved.
        BuildBlockIndexMarket(TRUE);
        LoadKeyboardOrder();
        SaveBourseCodeTableOfMarket(kSpecialCodeMarket);
        return 0;
    case kFormulaFileReceived:
        if (lParam != 0)
            ImportFormulaFile(this, reinterpret_cast<LPCSTR>(lParam), kFormulaFileMode);
        return 0;
    case kFormerNamesReplaced:
        LoadFormerNames(TRUE);
        LoadKeyboardOrder();
        SaveBourseCodeTableOfMarket(kSpecialCodeMarket);
        return 0;
    case kLocalDataManagerQuery:
        return reinterpret_cast<LRESULT>(GetLocalDataManager());
    case kInflateBlock:
        return KeptBlock().InflateMessage(lParam);
    case kInstallPackage:
        InstallFormulaPackage(reinterpret_cast<const FormulaPackage*>(lParam));
        return 0;
    case kInstallPackageAndCompile: {
        const INT_PTR result = InstallFormulaPackage(reinterpret_cast<const FormulaPackage*>(lParam));
        CWnd* main = AfxGetMainWnd();
        if (result != 0 && main != nullptr && ::IsWindow(main->m_hWnd)) {
            main->SendMessage(messages::CompileDataMessage(), kPackageImported, 0);
            main->SendMessage(messages::CompileDataMessage(), kPackageResult, result);
        }
        return 0;
    }
    default:
        return 0;
    }
}
