#pragma once
// The "Top" row of picture buttons on the main window's skinned menu bar: the buttons of
// "TopTitleButton.cfg" [Top], loaded at the first paint and kept for the program's life, laid out
// left to right where the bar leaves room for them.
class ServiceSet;

void InstallTopTitleRow(ServiceSet& services);
