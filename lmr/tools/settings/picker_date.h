#pragma once
// A date picker's day as the settings dialogs keep their dates: the number yyyymmdd.
class CDateTimeCtrl;

// The picker's day as yyyymmdd; 0 when the picker gives no day.
int PickerDateNumber(const CDateTimeCtrl& picker);
