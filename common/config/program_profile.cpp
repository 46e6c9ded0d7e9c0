#include "common/config/program_profile.h"

#include "common/config/user_path.h"

CString ProgramProfileFile() {
    return GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
}
