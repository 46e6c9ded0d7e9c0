#include "lmr/info/web/zov_combo_box_ex.h"

#include "platform/window/control_messages.h"
#include "platform/window/message_map.h"

BEGIN_MESSAGE_MAP(CZovComboBoxEx, CComboBoxEx)
ON_CONTROL_REFLECT(CBN_EDITUPDATE, &CZovComboBoxEx::OnEditUpdate)
ON_CONTROL_REFLECT(CBN_SELENDOK, &CZovComboBoxEx::OnSelEndOk)
ON_CONTROL_REFLECT(CBN_SELCHANGE, &CZovComboBoxEx::OnSelChange)
ON_CONTROL_REFLECT(CBN_DROPDOWN, &CZovComboBoxEx::OnDropDown)
END_MESSAGE_MAP()
