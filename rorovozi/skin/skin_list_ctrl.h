#pragma once
// The skin library's list and its header: a report list with row pictures and a row height, and a
// header with its own pictures and height.
#include <string>

#include "platform/controls/header.h"
#include "platform/controls/list_view.h"
#include "rorovozi/skin/skin_control.h"

class CSkinHeaderCtrl : public ISkinControl {
public:
    void SetBackImage(const std::string& path, const RECT* = nullptr) { m_back = path; }
    void SetPressImage(const std::string& path, const RECT* = nullptr) { m_pressed = path; }
    void SetGridImage(const std::string& path) { m_grid = path; }
    void SetItemHeight(int height) { m_height = height; }
    int ItemHeight() const { return m_height; }

private:
    std::string m_back, m_pressed, m_grid;
    int m_height = 0;
};

class CSkinListCtrl : public CListCtrl, public ISkinControl {
public:
    void SetItemHeight(int height) { m_itemHeight = height; }
    int ItemHeight() const { return m_itemHeight; }
    void SetSelectImage(const std::string& path, const RECT* = nullptr) { m_selected = path; }
    void SetHovenImage(const std::string& path, const RECT* = nullptr) { m_hovered = path; }
    CSkinHeaderCtrl m_SkinHeaderCtrl;

private:
    std::string m_selected, m_hovered;
    int m_itemHeight = 0;
};
