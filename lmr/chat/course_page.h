#pragma once
// The generated page that plays a course's HLS stream with the video-js player, written before each
// showing of a course. The stream address is the server's text: it is escaped into the page.
#include "platform/base/cstring.h"

#include <string>

// The whole page for a player of the size on the stream.
std::string CoursePageHtml(const CString& streamAddress, int width, int height);
// Writes the page, creating or truncating the file; false when the file cannot be opened.
bool WriteCoursePageFile(const CString& path, const CString& streamAddress, int width, int height);
