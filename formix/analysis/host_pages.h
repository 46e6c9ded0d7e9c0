#pragma once
// Pages the program opens when an analysis window asks, through the window the library was given.
#include "platform/base/win_types.h"

struct CodeInfo;

// The instrument's page.
void OpenInstrumentPage(const CodeInfo& code);
// The page of the block of that name.
void OpenBlockPage(LPCSTR name);
