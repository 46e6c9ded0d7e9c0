#include "common/store/tick_files.h"

#include "common/store/local_data_path.h"

CString TickListPath(const CodeInfo& code) {
    CString path = BuildLocalPath(&code, kFileTick, 0, CString(), nullptr);
    if (path.GetLength() > 4 && path.Right(4) == ".tik")
        path = path.Left(path.GetLength() - 4) + ".tkl";
    return path;
}
