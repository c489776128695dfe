// The up-down steps of the property pages: an up-down beside an edit (not its buddy) steps the
// number written in the page's edit within a range (the engine's spin helpers).
#pragma once

#include "platform/core/types.h"

class CWnd;
struct tagNMHDR;

void SpinPageEditInt(CWnd* pPage, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, int nMin, int nMax, int nStep);
void SpinPageEditFloat(CWnd* pPage, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, float fMin, float fMax,
                       float fStep);
void SpinPageEditDouble(CWnd* pPage, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, double dMin, double dMax,
                        double dStep);
