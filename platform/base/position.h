#pragma once
// POSITION: the opaque cursor of the class library's lists and maps (and of the views, documents
// and controls that enumerate items the same way). Null means "no more".
typedef struct __POSITION* POSITION;
