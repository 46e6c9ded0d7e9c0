// The notices of the download service that the main window relays to the active page frame: a
// packed block to inflate, and a downloaded formula package to install through the formula library.
#include "lmr/frame/formula_package.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/uo_child_frame.h"

#include "common/config/packed_download.h"
#include "common/messages/registered_messages.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

#include <cstring>
#include <vector>

namespace {

constexpr WPARAM kInflateBlock = 1000;
constexpr WPARAM kInstallPackage = 10000;
constexpr WPARAM kInstallPackageAndCompile = 10001;
constexpr int kPackageInstallFlags = 0x4000;
constexpr char kPackageFileName[] = "fun.fun";
// What the main window's formula handling hears after a package was imported.
constexpr WPARAM kPackageImported = 4109;
constexpr WPARAM kPackageResult = 4101;

PackedDownloadBuffer& KeptBlock() {
    static PackedDownloadBuffer buffer;
    return buffer;
}

} // namespace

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
