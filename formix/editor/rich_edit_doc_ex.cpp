#include "formix/editor/rich_edit_doc_ex.h"

IMPLEMENT_DYNAMIC(CRichEditDocEx, CRichEditDoc)
