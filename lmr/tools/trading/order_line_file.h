#pragma once
// The order-line file of an instrument: "DrawLineRorovozi\<code>.rorovozi" in the program folder,
// whole order-line records one after another. A file whose length is no whole number of records
// is moved aside as "<name>.bad" and read as empty, so nothing of it is lost.
#include "lmr/tools/trading/order_line_record.h"

#include "platform/base/cstring.h"

#include <string_view>
#include <vector>

CString OrderLineFilePath(const char* code);
// The records of bytes, all or none: a length that is no whole number of records gives none.
bool ParseOrderLines(std::string_view bytes, std::vector<OrderLineRecord>* records);
// The placed records of the instrument's file.
std::vector<OrderLineRecord> ReadOrderLines(const char* code);
// Rewrites the file, through a temporary file, without the records of the line number; a file left
// with none is deleted. False when the file could not be rewritten.
bool RemoveOrderLine(const char* code, int32_t lineNumber);
