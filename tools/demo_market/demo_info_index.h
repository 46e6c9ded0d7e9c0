#pragma once
// The information index answers (0x0502, and 0x0501 alike): for a request naming an instrument,
// the three latest announcements of a share, or the day's three market reports of an index; for a
// category of the information tree (no instrument), the day's news of that column. The answer echoes the
// request's fields from its descriptor on, then gives the block length at 416 and the block from 420: a
// 16-byte "uoinfo" head and 1353-byte index records (date, time, title, content path).
#include "tools/demo_market/demo_model.h"

#include <string>

constexpr WORD kDemoInfoIndexType = 0x0502;
constexpr WORD kDemoSecretInfoIndexType = 0x0501;

constexpr WORD kDemoInfoContentType = 0x0503;

// An information answer to a 420-byte request: the request's head and body echoed up to the data
// length at 416, then the data; empty for a request that ends before 416.
std::string DemoInfoAnswer(const BYTE* request, size_t length, const std::string& data);
// The descriptor of a 420-byte information request, the text at 36 (at most 128 bytes): the key
// pattern, the tree's section, its caption and the tree file, separated by ';'. Empty for a shorter
// request.
std::string DemoInfoDescriptor(const BYTE* request, size_t length);
// The answer; empty for a request shorter than the 420-byte index request.
std::string DemoInfoIndexAnswer(const DemoModel& model, const BYTE* request, size_t length);
// The text of the item a content request names: its title and a line of demo text.
std::string DemoInfoContentAnswer(const BYTE* request, size_t length);

// The index files a search of the local information finds: the column news and the latest
// announcements of the first shares, under the information folder of the demo provider's featured
// paths of both markets. False when a file could not be written.
bool WriteDemoInfoIndexFiles(const DemoModel& model);
