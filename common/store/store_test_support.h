#pragma once
// What the store's tests share: a fresh store over the demo markets, and whole files written and read.
#include "common/config/user_path.h"
#include "common/stock/demo_markets.h"
#include "common/store/local_data_path.h"
#include "common/store/store_answer.h"
#include "platform/base/cstring.h"
#include "platform/base/file.h"
#include "platform/base/native_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

// Fresh user paths and data folders over the demo markets.
inline void ResetToDemoStore() {
    ResetUserPathCaches();
    ResetDataFolders();
    RegisterDemoMarkets();
}

// Hands the store an answer's bytes, as the connection does.
inline void StoreAnswerBytes(const std::string& answer) {
    StoreAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
}

// The bytes of the file at path, or "<missing>" when it cannot be opened.
inline std::string StoredFileBytes(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return "<missing>";
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The file at path holds bytes, its folders made first.
inline void WriteStoredFile(const CString& path, const std::string& bytes) {
    const std::string native = platform::NativePath(static_cast<LPCSTR>(path));
    std::filesystem::create_directories(std::filesystem::path(native).parent_path());
    FILE* file = std::fopen(native.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
