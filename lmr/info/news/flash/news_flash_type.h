#pragma once
// The news kind the news flashes show (1 all, 2 important, 3 none; 0 before anything set it): the
// news settings dialog sets it, the news-flash view reads it.
extern int NewsFlashType;
