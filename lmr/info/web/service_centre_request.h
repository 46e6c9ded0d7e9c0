#pragma once
// Requests to the service-centre program, a program of its own beside the terminal: a 140-byte
// record sent with WM_COPYDATA (dwData 1033) to its window, which is found by its window class.
#include "platform/base/win_types.h"

#include <array>

inline constexpr size_t kServiceCentreRecordSize = 140;
using ServiceCentreRecord = std::array<BYTE, kServiceCentreRecordSize>;
// The class of the service-centre program's window.
inline constexpr const char* kServiceCentreWindowClass = "ZovServiceCentre";

// The record of a panel's request: the number at 0, the text (at most 128 bytes, no terminator at
// full length) at 4; the rest zero.
ServiceCentreRecord MakeServiceCentreRecord(int number, const char* text);
// Fills in the request kind (15 at 132) and the main window (at 136) and sends the record. Without
// the program: "服务中心没有启动，请先启动服务中心！" and 0; an answer of -1: "通讯库不匹配错误！" and
// 0; else the answer.
LRESULT SendServiceCentreRequest(ServiceCentreRecord record);
