#pragma once
// The web views of the program, made known to the page templates and the windows that open them.
void InstallWebViews();
