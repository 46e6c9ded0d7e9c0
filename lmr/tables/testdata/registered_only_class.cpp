// A class that only registers itself for creation by name: nothing refers to this object file.
#include "platform/base/runtime_class.h"

class CTablesRegisteredOnly : public CObject {
    DECLARE_DYNCREATE(CTablesRegisteredOnly)
};

IMPLEMENT_DYNCREATE(CTablesRegisteredOnly, CObject)
