// A file the server delivers to the main window ("ZOV_GET_ZOVMAIN" sub-code 113): the first byte is
// the length of the name (taken modulo the bytes that follow), the name, then the file's bytes.
#include "lmr/frame/received_server_file.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "fuzz_program_folder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("received_server_file");
    static const bool folder = std::filesystem::create_directories(
        platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0))));
    (void)folder;
    if (size == 0)
        return 0;
    const size_t nameLength = data[0] % size;
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    const ReceivedFileRecord record{name.c_str(), static_cast<LONG>(size - 1 - nameLength),
                                    data + 1 + nameLength};
    StoreReceivedServerFile(&record);
    GetPublicData()->m_davudiRarEvir.m_values.RemoveAll();
    return 0;
}
