#pragma once
// The communication trace of a session: with a level from 1 to 4 every packet sent ("S") and
// received ("R") is appended to the trace file, whole at level 2 and by its first 13 bytes
// otherwise, each followed by 8 bytes of 0xFF.
#include "platform/base/win_types.h"

#include <cstdio>
#include <string>

// Sessions that report to a marked window carry secrets both ways (account requests and their
// answers): their packets are traced by their head only.
void SetSecretTrafficWindow(HWND hWnd, bool bSecret);
bool IsSecretTrafficWindow(HWND hWnd);

class SessionTrace {
public:
    SessionTrace();
    ~SessionTrace();
    SessionTrace(const SessionTrace&) = delete;
    SessionTrace& operator=(const SessionTrace&) = delete;

    int Level() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    bool On() const { return m_level >= 1 && m_level <= 4; }
    // Appends one packet. A secret one (it holds an account) is written by its head only, at
    // every level.
    void Write(char direction, const BYTE* data, size_t length, bool secret = false);

private:
    int m_level = 0;
    std::string m_path;
    std::FILE* m_file = nullptr;
};
