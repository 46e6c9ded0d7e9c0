#pragma once
// The demo's information attachments: a request for an item's attachment (0x0507) is answered with a
// short text file, its length at 416 and its bytes from 420, the request's serial and requester
// echoed.
#include "platform/base/win_types.h"

#include <string>

constexpr WORD kDemoAttachmentType = 0x0507;
// The text every attachment of the demo carries.
constexpr char kDemoAttachmentText[] = "演示附件：本文件由演示行情服务器提供。\r\n";

// Empty for a request too short to echo.
std::string DemoAttachmentAnswer(const BYTE* request, size_t length);
