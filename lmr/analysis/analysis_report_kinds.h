#pragma once
// The analysis grids the analysis page's report host makes by report type: indicator ranking,
// strength, interval and hot blocks. Installed when the program starts; a test may install again.
void InstallAnalysisReportKinds();
