#pragma once
// The page frame a window lies in, found through its parents.
class CPageFrameBase;
class CWnd;

// The nearest page frame among the window and its parents; null when it lies in none.
CPageFrameBase* PageFrameOf(const CWnd* window);
