#pragma once
// The file request (type 1286) the news trees send for a file of the server: a request head, the
// caller's value at offset 20, the text's length at 24 and the text from 28 without terminator.
#include "platform/base/win_types.h"

#include <vector>

constexpr WORD kFileRequestType = 1286;
// The request's bytes; the body counts whole 8-byte units after the 20-byte head.
std::vector<BYTE> BuildFileRequest(const char* text, BYTE headByte, DWORD value);
