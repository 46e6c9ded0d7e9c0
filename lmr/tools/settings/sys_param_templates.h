#pragma once
// The two system parameter pages' templates, "基本参数设置" (294) and "高级参数设置" (10102), and the
// items of their drop-down lists by control id.
#include "platform/base/win_types.h"

#include <vector>

constexpr UINT kBasicParamTemplate = 294;
constexpr UINT kAdvancedParamTemplate = 10102;

// Registers both templates (once).
void RegisterSysParamTemplates();
// The items of the drop-down list with that control id; empty for another id.
const std::vector<const char*>& SysParamListItems(int controlId);
