/*
 * Defines the run-time class record that names CComboBox as the base of CComboBoxEx.
 */
#include "platform/controls/combo_box_ex.h"

IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)
