#pragma once
// The floating watch board's settings: its charts in "MultiSeting.ini" (section "悬浮盘", keys "1" to
// "16": market word, code and view flag, each followed by ";"; section "悬浮盘指标": indicator
// entries "name,parameter,..." separated by ";", those starting with "|" left out) and the sixteen
// charts a first start writes there.
#include "lmr/views/muti_object_info.h"

#include "platform/base/cstring.h"

#include <memory>
#include <vector>

constexpr int kBoardChartCount = 16;

// The chart of a "悬浮盘" value: its market word, its code (6 characters at most) and its view flag;
// false for a value of fewer than three pieces.
bool ParseBoardChart(const CString& value, MutiObjectInfo* chart);
// The indicators of a "悬浮盘指标" value.
std::vector<std::unique_ptr<ZovWizardData>> ParseBoardIndicators(const CString& value);

// The settings file of the board's charts.
CString BoardSettingsFile();
// Writes the sixteen default charts, each with the K-line indicator.
void WriteDefaultBoardCharts(const CString& file);
// The charts of the file (1-based index each); charts whose instrument the stock tables lack are
// left out.
std::vector<std::unique_ptr<MutiObjectInfo>> ReadBoardCharts(const CString& file);
// Writes the chart's instrument and view flag back under the key it was read from.
void WriteBoardChart(const CString& file, const MutiObjectInfo& chart);
