#pragma once
// The skin library's edit: a plain edit with its frame pictures.
#include <string>

#include "platform/controls/edit.h"
#include "rorovozi/skin/skin_control.h"

class CSkinEdit : public CEdit, public ISkinControl {
public:
    void SetBackNormalImage(const std::string& path, const RECT* = nullptr) { m_frame[0] = path; }
    void SetBackHotImage(const std::string& path, const RECT* = nullptr) { m_frame[1] = path; }

private:
    std::string m_frame[2];
};
