// The exchange of a page whose one member is a radio group: the group starts at button 1055,
// and the member is the index of its checked button in the dialog's order (-1 when none is).
// The chemical formula's direction page, the charge-mark page and the tangent page share it.
#pragma once

#include "platform/app/ddx.h"

enum : int { IDC_ONE_RADIO_GROUP = 1055 };

inline void DDX_OneRadioGroup(CDataExchange* pDX, int& nIndex) { DDX_Radio(pDX, IDC_ONE_RADIO_GROUP, nIndex); }
