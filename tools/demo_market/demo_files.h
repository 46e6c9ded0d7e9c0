#pragma once
// The files the demo's quote server hands out on request (0x0505): the news ticker's items, one of them
// linking a page of the demo's web server at webBase. The answer echoes
// the request's fields from 20 on (its file name lands at 224), then gives the data length at 416 and the
// data from 420; a file the demo does not have comes back with length 0, as from a server without it.
#include "platform/base/win_types.h"

#include <string>

constexpr WORD kDemoFileType = 0x0505;

// The answer; empty for a request shorter than the 420-byte file request.
std::string DemoFileAnswer(const BYTE* request, size_t length, const std::string& webBase = {});
