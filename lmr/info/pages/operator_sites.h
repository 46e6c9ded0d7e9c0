#pragma once
// Where the operator's academy, question and community pages are, and the cookie domain each signed-in
// page's session cookies belong to. An address is its "urlconfig.ini" setting, else "https://" + the
// site's server (a setting of the same section, else the operator's) + the page's path.
#include "platform/base/cstring.h"

enum class OperatorSite { AcademyHome, QuestionPage, CommunityHome };

CString OperatorSiteAddress(OperatorSite site);
// Empty for the academy home page, which is shown without the session.
CString OperatorSiteCookieDomain(OperatorSite site);
