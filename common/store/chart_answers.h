#pragma once
// The local answers of the chart requests: bars, the intraday trend and its variants, the stored
// tend file, the financial file and the index overview of the status bar. Each checks the request,
// reads the local files and sends the answer a quote server would; when anything is missing it sends
// nothing and the requester waits as for a silent server.
#include "platform/base/win_types.h"

class CUODisk;

// Bar requests of any period, always answered as type 0x0402.
void AnswerBarRequest(CUODisk& store, const BYTE* request, int length);
// 0x0301, 0x0302, 0x0E06, 0x0F06 and the variants 0x0303, 0x060B, 0x0702 to 0x0706; 0x0304 answers
// the stored tend file.
void AnswerTrendRequest(CUODisk& store, const BYTE* request, int length);
// Exactly 0x0802: the first records of the instrument's financial file.
void AnswerFinanceFileRequest(CUODisk& store, const BYTE* request, int length);
// Exactly 0x0101: the two main indexes, answered as type 0x0A02.
void AnswerIndexOverviewRequest(CUODisk& store, const BYTE* request, int length);
// The tick family: 0x0305, 0x0601, 0x0602, 0x0603, 0x0604, 0x0605 and 0x0606.
void AnswerTickRequest(CUODisk& store, const BYTE* request, int length);
