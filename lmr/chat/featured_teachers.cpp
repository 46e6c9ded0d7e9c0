/*
 * Reads the two featured teachers from the public data on each call, with a built-in value for
 * every empty setting, and derives picture paths from their prefixes.
 */
#include "lmr/chat/featured_teachers.h"

#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"

namespace {

CString settingOr(LPCSTR key, LPCSTR fallback) {
    const CString value = GetPublicData()->GetUrl("kecheng", key);
    return value.IsEmpty() ? CString(fallback) : value;
}

} // namespace

std::array<FeaturedTeacher, 2> FeaturedTeachers() {
    return {FeaturedTeacher{settingOr("teacher1", "王老师"), settingOr("teacher1pic", "teacher1_")},
            FeaturedTeacher{settingOr("teacher2", "李老师"), settingOr("teacher2pic", "teacher2_")}};
}

CString TeacherPicturePath(const CString& teacherName, int category) {
    for (const FeaturedTeacher& teacher : FeaturedTeachers()) {
        // The name must match exactly; if both teachers have the same name, the first one's prefix
        // is used.
        if (teacher.name == teacherName) {
            CString file;
            // The prefix "teacher1_" and category 2 give "teacher1_2.bmp".
            file.Format("%s%d.bmp", teacher.picturePrefix.GetString(), category);
            return GetUserPath(kUserPathSettings, 0) + file;
        }
    }
    return CString();
}
