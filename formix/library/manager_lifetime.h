#pragma once
// Making and ending the one manager window of the process.
#include "platform/base/win_types.h"

// Creates the manager hidden with the main program's window as parent (a given parent becomes that
// window); as a pop-up in the pop-up open mode, which then becomes the normal one, else as a child.
void CreateManager(HWND parent);
// Saves the trees and ends the manager's window, which deletes the manager.
void CloseManager();
