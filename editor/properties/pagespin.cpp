/*
 * Passes an up-down notification on to the engine's spin helpers together with the page's edit.
 * The three public functions differ only in number type and share OnPageEdit, which finds the edit
 * and lends it to the step.
 */
#include "editor/properties/pagespin.h"

#include "engine/spinedit.h"
#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/ctlwrap.h"

namespace {

// Runs the step on the page's edit, attached for the call.
template <class Step>
void OnPageEdit(CWnd* pPage, int nEditID, Step step) {
  HWND hEdit = nullptr;
  pPage->GetDlgItem(nEditID, &hEdit);
  CEdit edit;
  // With no such edit the step is skipped and *pResult stays as the caller set it.
  if (hEdit == nullptr || !edit.Attach(hEdit)) return;
  step(&edit);
  // The window belongs to the page. Left attached, it would be destroyed with the local CEdit.
  edit.Detach();
}

}  // namespace

// The header is cast to NMUPDOWN, so call this only for UDN_DELTAPOS.
void SpinPageEditInt(CWnd* pPage, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, int nMin, int nMax, int nStep) {
  OnPageEdit(pPage, nEditID,
             [&](CEdit* p) { SpinEditInt(reinterpret_cast<NMUPDOWN*>(pNMHDR), p, nMin, nMax, pResult, nStep); });
}

void SpinPageEditFloat(CWnd* pPage, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, float fMin, float fMax,
                       float fStep) {
  OnPageEdit(pPage, nEditID,
             [&](CEdit* p) { SpinEditFloat(reinterpret_cast<NMUPDOWN*>(pNMHDR), p, fMin, fMax, pResult, fStep); });
}

void SpinPageEditDouble(CWnd* pPage, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, double dMin, double dMax,
                        double dStep) {
  OnPageEdit(pPage, nEditID,
             [&](CEdit* p) { SpinEditDouble(reinterpret_cast<NMUPDOWN*>(pNMHDR), p, dMin, dMax, pResult, dStep); });
}
