#pragma once
// What the tour finds of the main window's pages, from their windows: the active page frame, its
// views (the large windows of the frame that hold no large window themselves), the strips of tabs
// and buttons (thin wide windows), and the page's kind as its views' classes name it.
#include "platform/window/window_api.h"

#include <string>
#include <vector>

// The page frame the main window's page area shows, null when none.
HWND ActivePageFrame(HWND mainWindow);
std::vector<HWND> ViewsOf(HWND frame);
// The largest of the frame's views, its chart or grid rather than a tree or list beside it; null
// when it shows none.
HWND MainViewOf(HWND frame);
// The strips below the window, depth first.
std::vector<HWND> StripsOf(HWND window);
bool IsStrip(HWND window);
POINT ToScreen(HWND window, POINT client);
// The page frame becomes the active one, as a click on its page tab makes it.
void ActivatePageFrame(HWND frame);
// The classes of the active page frame's views, joined: two pages of one kind and layout read alike.
std::string PageKind(HWND mainWindow);

// The view becomes its frame's active view and takes the keyboard, as a click on it gives both,
// without the click's own effect.
void TakeKeyboard(HWND view);
// The key pressed on the active page, its main view having the keyboard.
void PressOnPage(HWND mainWindow, UINT vk);
