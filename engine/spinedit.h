// Spin-button helpers of the dialogs and property pages. Most numeric fields are an edit
// control with an up-down button beside it that is not its buddy; the dialog's UDN_DELTAPOS
// handler calls one of these to step the number written in the edit within a range.
//
// Each reads the edit's text (as atoi / atof), pulls it into [nMin, nMax], steps it up for a
// change value of 0 or less (an up click) and down for 1 or more when the stepped value stays
// inside the range, writes it back ("%d" or "%g") and sets *pResult to 0 so the up-down
// control keeps its own position.
#pragma once

#include "platform/core/types.h"

class CEdit;
struct _NM_UPDOWN;

void SpinEditInt(_NM_UPDOWN* pNMUpDown, CEdit* pEdit, int nMin, int nMax, LRESULT* pResult, int nStep);
void SpinEditFloat(_NM_UPDOWN* pNMUpDown, CEdit* pEdit, float fMin, float fMax, LRESULT* pResult, float fStep);
void SpinEditDouble(_NM_UPDOWN* pNMUpDown, CEdit* pEdit, double dMin, double dMax, LRESULT* pResult,
                    double dStep);
