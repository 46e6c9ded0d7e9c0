#pragma once
// A date picker's day as the settings dialogs keep their dates: the number yyyymmdd, from 1978 up to
// the start of 2038.
class CDateTimeCtrl;

// The picker's day as yyyymmdd; 0 when the picker gives no day.
int PickerDateNumber(const CDateTimeCtrl& picker);
// Limits the picker to the days the settings dialogs keep.
void LimitToSettingsDays(CDateTimeCtrl& picker);
