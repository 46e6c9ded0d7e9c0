// Unpacks arbitrary bytes as a downloaded settings package into its own folder, and makes sure that
// nothing lands beside that folder and that no more than the bound is written.
#include "common/config/zov_zip_api.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr unsigned long long kBound = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    UseFuzzProgramFolder("config_package_fuzz");
    const CString archive = GetAppPath() + "package.zip";
    const CString folder = GetAppPath() + "Out\\Unpacked\\";
    WriteFuzzInput(archive, data, size);
    const std::string out = platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "Out\\"));
    std::error_code error;
    fs::remove_all(out, error);
    fs::create_directories(out + "Unpacked", error);
    ExtractZipArchiveBounded(archive, folder, kBound);
    unsigned long long written = 0;
    for (const auto& entry : fs::directory_iterator(out, error))
        if (entry.path().filename() != "Unpacked")
            std::abort();
    for (const auto& entry :
         fs::directory_iterator(fs::path(platform::NativePath(static_cast<LPCSTR>(GetAppPath()))), error))
        if (entry.path().filename() != "Out" && entry.path().filename() != "package.zip")
            std::abort();
    for (const auto& entry : fs::recursive_directory_iterator(out + "Unpacked", error))
        if (entry.is_regular_file(error))
            written += entry.file_size(error);
    if (written > kBound)
        std::abort();
    return 0;
}
