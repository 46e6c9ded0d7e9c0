#pragma once
// The one linked-analysis window of the process: made on the first command under the parent the
// dispatcher passes, shown on every command, freed and destroyed at the program's end.
class CDlgUniteAnalysis;
class CWnd;

CDlgUniteAnalysis* ShowUniteAnalysis(CWnd* parent);
// The window while it exists, else null.
CDlgUniteAnalysis* FindUniteAnalysis();
void CloseUniteAnalysis();
