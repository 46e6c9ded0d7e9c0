#pragma once
// What the targets that read the program's own files share: a fresh program folder under /tmp for
// the whole run, their set-up made once for it, and the input written as one of its files.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/config/user_path.h"
#include "platform/base/native_path.h"

// Makes /tmp/<prefix>_XXXXXX the program folder, once per process.
inline void UseFuzzProgramFolder(const char* prefix) {
    static const bool made = [prefix] {
        std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
        const char* folder = mkdtemp(pattern.data());
        return folder && SetAppPath((std::string(folder) + "/").c_str());
    }();
    (void)made;
}

// The set-up made on the first input only; each call site has a set-up of its own.
template <typename SetUp> void OnceForTheRun(SetUp setUp) {
    static const bool made = (setUp(), true);
    (void)made;
}

// The input as the file at a Windows path of the program folder.
inline void WriteFuzzInput(const CString& windowsPath, const uint8_t* data, size_t size) {
    if (FILE* file = std::fopen(platform::NativePath(static_cast<LPCSTR>(windowsPath)).c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}
