#pragma once
// Test support of this folder: the pictures the prompt windows draw themselves from, and the texts
// they keep as bytes to compare.
#include "platform/base/cstring.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace prompt_testing {

// The text's bytes as they are, GBK included.
inline std::string TextBytes(const CString& text) {
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// A picture of one colour (0xRRGGBB) written as a ".bmp" file at the path in the program folder.
inline void WritePicture(const std::string& path, int width, int height, uint32_t rgb) {
    platform::ArgbImage image(width, height, 0xFF000000u | rgb);
    std::string bytes;
    ASSERT_TRUE(platform::EncodeBmp(image, bytes));
    platform::testing::WriteTestFile(path, bytes);
}

} // namespace prompt_testing
