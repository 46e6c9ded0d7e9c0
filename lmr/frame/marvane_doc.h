#pragma once
// The program's page document: a page document that decides, page by page, whether it is written
// back when saved.
#include "lmr/views/uo_doc.h"

class CMarvaneDoc : public CUODoc {
    DECLARE_DYNCREATE(CMarvaneDoc)
public:
    // The arbitrage page never saves; a page whose definition names no page type (-1) saves only
    // as a chart page (kind 4 or 5).
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
};
