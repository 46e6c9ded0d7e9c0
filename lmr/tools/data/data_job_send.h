#pragma once
// What the two pages of the data maintenance sheet share: the data file chooser and the hand-over
// of a job to the active page frame.
#include "common/store/data_install.h"
#include "platform/base/cstring.h"

class CPropertyPage;
class CWnd;

// The word of "ZOV_DOWNLOADDATA_MSG" that names the job.
constexpr WPARAM kInstallDataJob = 4;
constexpr WPARAM kGenerateDataJob = 5;

// A file chooser over this system's data files with the caption; path receives the choice, or an
// empty text when the user cancels.
void ChooseDataFile(BOOL open, const char* caption, const char* description, CString& path, CWnd* parent);

// Hands the job to the active page frame and closes the page's sheet. Without a page frame nothing
// could start the job: the user is told and the sheet stays open.
void SendDataJob(CPropertyPage* page, WPARAM kind, DataInstallRequest& request);
