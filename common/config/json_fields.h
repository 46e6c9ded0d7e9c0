#pragma once
// Readers of single fields of the web services' JSON replies. A reply that does not parse, or lacks
// what is asked for, leaves the result as it was.
#include "platform/base/cstring.h"

// The member's string; empty text when the member is null.
void GetJsonString(const CString& strJson, LPCTSTR lpszMember, CString& strResult);
// A field of an object member: an integer as decimal text, a string as it is.
void GetJsonMemberField(const CString& strJson, LPCTSTR lpszMember, LPCTSTR lpszField, CString& strResult);
// The member's integer as decimal text.
void GetJsonInt(const CString& strJson, LPCTSTR lpszMember, CString& strResult);
