#pragma once
// The two teachers whose courses the video page features: each a display name, compared with the
// courses' teacher names, and the name prefix of the teacher's pictures in the settings folder. The
// operator sets them in "urlconfig.ini" [kecheng] "teacher1"/"teacher1pic" and "teacher2"/"teacher2pic".
#include "platform/base/cstring.h"

#include <array>

struct FeaturedTeacher {
    CString name;
    CString picturePrefix;
};

std::array<FeaturedTeacher, 2> FeaturedTeachers();
// The teacher's picture of the category (1 forex, 2 gold, 3 crude oil); empty for a teacher who is
// not featured.
CString TeacherPicturePath(const CString& teacherName, int category);
