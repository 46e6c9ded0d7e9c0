#pragma once
// What the stand-in news library notes of each "GetOutData" call and hands back through
// "TakeNewsCalls": the one layout the library and the test read it in.
#include "platform/base/win_types.h"

struct NewsCall {
    int size;
    int hasData;
    WORD market;
    char code[6];
    int ownsData;
    int hasAllocator;
    DWORD second;
    DWORD third;
};

// "TakeNewsCalls": copies up to max notes and forgets them; the number copied.
using TakeNewsCallsFn = int (*)(NewsCall* out, int max);
