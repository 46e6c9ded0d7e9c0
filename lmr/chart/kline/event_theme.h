#pragma once
// The event theme the charts mark, chosen in the page's theme pop-up: 0 all themes, 9 none (the
// names are the K-line pane's event theme names).

inline constexpr int kEventThemeCount = 10;
int GetEventTheme();
// An index outside 0-9 is refused.
void SetEventTheme(int index);
