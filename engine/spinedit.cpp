// Spin-button helpers: step the number written in an edit control within a range.
#include "engine/spinedit.h"

#include <cstdlib>

#include "platform/controls/commctrl.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/cstring.h"

namespace {

// One step in the number type T. The range test is made in long double so that stepping
// next to the ends of the int range cannot overflow.
template <typename T>
T StepValue(T v, T tMin, T tMax, int nDelta, T tStep) {
  if (v < tMin) v = tMin;
  if (v > tMax) v = tMax;
  if (tStep < 0) tStep = -tStep;
  const long double next = (long double)v + (nDelta <= 0 ? (long double)tStep : -(long double)tStep);
  if (next >= (long double)tMin && next <= (long double)tMax) v = (T)next;
  return v;
}

CString EditText(CEdit* pEdit) {
  CString strText;
  if (pEdit) pEdit->GetWindowText(strText);
  return strText;
}

void Finish(CEdit* pEdit, const CString& strValue, LRESULT* pResult) {
  if (pEdit) pEdit->SetWindowText(strValue);
  if (pResult) *pResult = 0;
}

int DeltaOf(const _NM_UPDOWN* pNMUpDown) { return pNMUpDown ? pNMUpDown->iDelta : 0; }

}  // namespace

void SpinEditInt(_NM_UPDOWN* pNMUpDown, CEdit* pEdit, int nMin, int nMax, LRESULT* pResult, int nStep) {
  const int v = StepValue<int>(atoi(EditText(pEdit)), nMin, nMax, DeltaOf(pNMUpDown), nStep);
  CString strValue;
  strValue.Format("%d", v);
  Finish(pEdit, strValue, pResult);
}

void SpinEditFloat(_NM_UPDOWN* pNMUpDown, CEdit* pEdit, float fMin, float fMax, LRESULT* pResult, float fStep) {
  const float v = StepValue<float>((float)atof(EditText(pEdit)), fMin, fMax, DeltaOf(pNMUpDown), fStep);
  CString strValue;
  strValue.Format("%g", (double)v);
  Finish(pEdit, strValue, pResult);
}

void SpinEditDouble(_NM_UPDOWN* pNMUpDown, CEdit* pEdit, double dMin, double dMax, LRESULT* pResult,
                    double dStep) {
  const double v = StepValue<double>(atof(EditText(pEdit)), dMin, dMax, DeltaOf(pNMUpDown), dStep);
  CString strValue;
  strValue.Format("%g", v);
  Finish(pEdit, strValue, pResult);
}
