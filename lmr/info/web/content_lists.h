#pragma once
// The video service's lists (the analysts' live and recorded programmes, the video courses, the
// viewers' questions with their answers) read from its JSON replies. Texts shown to the user are
// turned from UTF-8 into GBK; identifiers, addresses and times stay as received. A parser only adds
// records; a reply that does not parse or whose code is not 200 leaves the list as it was.
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_time.h"
#include "platform/base/win_types.h"

// One radio programme of one analyst.
struct VideoUrlData {
    int isFree = 0;
    int isLive = 0;
    CString id;
    CString analystId;
    CString radioId;
    CString radioImage;
    CString analystName;
    CString analystImage;
    CString address;
    CString title;
    CTime start;
    CTime end;
};

// One video course.
struct VideoUrlDataWeb {
    int isVip = 0;
    CString category; // "原油", "黄金" or "外汇"
    CString analystId;
    CString analystName;
    CString note; // left empty by the parser
    CString image;
    CString address;
    CString videoId;
};

// One viewer's question with its answer; the layout fields belong to the view that draws it.
struct VideoDataPL {
    CString analystId;
    CString analystName;
    CString userName;
    CString asked;    // "createTime" without its year and dash
    CString answered; // "updateTime", shortened the same way
    CString question;
    CString answer;
    int layoutValue = 0;
    CRect layoutRect;
};

using VideoUrlList = CArray<VideoUrlData*>;
using VideoCourseList = CArray<VideoUrlDataWeb>;
using VideoQuestionList = CArray<VideoDataPL*>;

// Live programmes go to the front of the list (the last analyst's first), recorded ones to its end;
// a bare live address becomes the service's live view page of its analyst on strHost. The records
// belong to the list's owner.
BOOL ParseLiveRadioList(const CString& strText, VideoUrlList* pList, const CString& strHost);
// Courses whose fields have other types are skipped whole.
BOOL ParseCourseList(const CString& strText, VideoCourseList* pList);
// Questions whose fields have other types are skipped whole; an empty "list" is a failure.
BOOL ParseQuestionList(const CString& strText, VideoQuestionList* pList);
