#pragma once
// The local answers of the report pages: the quote list of a set of codes, the ranking of a market
// by one column, the stored report files and the other-market records.
#include "platform/base/win_types.h"

class CUODisk;

constexpr int kQuoteListEntryRoom = 296;

// 0x0201; 0x0E05 (a pane's mixed list, padded with empty codes) answers alike under its own type.
void AnswerQuoteListRequest(CUODisk& store, const BYTE* request, int length);
// 0x0A01: the quotes of the codes listed that have one, in the layout the received answers are
// filed from (a 32-bit count); nothing when no code has a quote.
void AnswerSettingsQuoteRequest(CUODisk& store, const BYTE* request, int length);
// 0x0203.
void AnswerRankingRequest(CUODisk& store, const BYTE* request, int length);
// 0x0205: the report file the request names.
void AnswerReportFileRequest(CUODisk& store, const BYTE* request, int length);
// 0x0901: the records of the markets listed.
void AnswerOtherMarketRequest(CUODisk& store, const BYTE* request, int length);
// A report file's length is whole: a 24-byte head and 16-byte entries.
bool IsValidReportFileLength(ULONGLONG length);
