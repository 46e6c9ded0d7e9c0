#pragma once
// The program's profile: "Quillmere.ini" of the settings folder, where most of the terminal's own
// settings are read and written (the application profile, the caption's buttons, the live broadcast,
// the news flash and the pages' switches among them).
#include "platform/base/cstring.h"

CString ProgramProfileFile();
