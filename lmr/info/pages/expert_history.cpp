/*
 * Turns the ini file's question keys and answer values into one display text, then gives out that
 * text whole or not at all, depending on the day asked for.
 */
#include "lmr/info/pages/expert_history.h"

#include "common/config/ini_file.h"

ExpertHistory LoadExpertHistory(const CString& file) {
    ExpertHistory history;
    int date = 0;
    // Without a readable date this stays 0, which filters -1 and 0 match.
    if (ReadIniInt("Setting", "Date", date, file))
        history.date = date;
    CStringArray questions;
    ReadIniKeyNames("Data", questions, file);
    for (INT_PTR i = 0; i < questions.GetSize(); ++i) {
        CString answer = ReadIniStringDefault("Data", questions[i], "", file);
        if (answer.IsEmpty())
            answer = kUnanswered;
        history.text += questions[i] + "\r\n" + answer + "\r\n\r\n";
    }
    return history;
}

CString ExpertHistoryFor(const CString& file, LONG dateFilter) {
    const ExpertHistory history = LoadExpertHistory(file);
    if (dateFilter != -1 && dateFilter != history.date)
        return CString();
    return history.text;
}
