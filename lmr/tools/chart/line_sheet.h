#pragma once
// The line property sheet "属性" that the chart views open over a drawing line: the pages the
// request's blocks call for, shown modally over the request's copies.
#include "lmr/views/line_property_sheet.h"

// The sheet's modal result; IDCANCEL without a page to show. On IDOK the request holds the edits.
int RunLinePropertySheet(LineSheetRequest& request);
