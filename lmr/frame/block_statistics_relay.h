#pragma once
// The block statistics' table at the page frame ("Compile Data" 10, 12 and 22): the formula
// library's block-analysis window registers itself and gets the table of block types, entry 0
// "所有板块" with every block and its instruments, then one entry per section of "block.def" and
// "UsrDefblock.def", whose blocks are filled when the window asks. The window reads the records in
// place; the table lives until kind 12 or the next rebuild. Kind 11 starts the statistics of a type
// with the calculator, which reports each instrument's values to the frame (kind 15) for the
// window to read. Kinds 13, 14 and 36 drive the statistics' waiting window.
#include "platform/base/win_types.h"

// False when the kind is not one of these; else *answer is its answer. frame is the window the
// calculator reports to.
bool AnswerBlockStatistics(HWND frame, WPARAM kind, LPARAM data, LRESULT* answer);
