#pragma once
// The steps a caller takes on an open file and the closing after them, as one unit: a file exception
// from any of them, the closing's included, abandons the file (Abort) and is answered as false rather
// than reaching the caller, which then gives its own failure.
#include "platform/base/exception.h"
#include "platform/base/file.h"

template <typename Steps> bool RunAndCloseFile(CFile& file, Steps steps) {
    try {
        steps();
        file.Close();
        return true;
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
        return false;
    }
}
