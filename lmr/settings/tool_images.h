#pragma once
// The settings' 16 x 16 tool and tree pictures (bitmap 28601, mask colour 0x808000).
#include <memory>

class CImageListEx;

// A new list the caller owns; empty when the picture is missing.
std::unique_ptr<CImageListEx> MakeToolImageList();
