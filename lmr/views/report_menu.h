#pragma once
// The report pages' context menus: the menus a right click on a report, a detail table or a
// financial chart's table opens, and the step that leaves out the items of a list of instruments
// for a report whose rows are results of its own.
class CMenu;

inline constexpr unsigned kReportMenu = 24605;
inline constexpr unsigned kSideReportMenu = 31911;
inline constexpr unsigned kFinanceReportMenu = 26035;

// Where a table of results puts its settings, and the item that leads them in a menu without any.
inline constexpr unsigned kResultSettingsPosition = 10;
inline constexpr unsigned kResultSettingsLead = 9;

// A group whose items all went leaves no empty group behind: of separators in a row one stays.
void DropDoubleSeparators(CMenu* menu);
// Drops the batch addition to blocks, the column settings and the separator before them.
void DropReportListItems(CMenu* menu);
