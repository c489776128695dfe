/*
 * Saves and restores the band layout of rebars by walking the windows below a frame. Saving turns
 * each band into a fixed-size record plus the control id of its child; loading finds the present
 * bands by those ids, moves them into the saved order and applies the records. The two stored
 * values run in parallel: entry i of one belongs to entry i of the other. The ids tie the saved
 * data to windows, so the bars need the same control ids when the state is loaded.
 */
#include "uilib/docking/kitrebarstate.h"

#include <memory>
#include <vector>

#include "platform/app/frame.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/storedgeometry.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/docking/kitrebar.h"

namespace {

constexpr const char* kRebarKeyFormat = "ZADRebar-%ld";
constexpr const char* kRebarBandsValue = "RBI";
constexpr const char* kRebarIDsValue = "IDs";
// What is asked of each band, and what of it is stored and applied again (the child window is
// found by its control id instead).
constexpr UINT kRebarQueryMask =
    RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE | RBBIM_HEADERSIZE;
constexpr UINT kRebarStoredMask = kRebarQueryMask & ~(UINT)RBBIM_CHILD;
// A fixed-size band's minimum width is stored this much wider (the gripper it does not have).
constexpr UINT kFixedBandExtra = 4;

// Gives null for a window without a permanent object or with one of another class, which is how
// the walks pass over ordinary child windows.
CKitReBar* RebarOf(HWND hWnd) { return DYNAMIC_DOWNCAST(CKitReBar, CWnd::FromHandlePermanent(hWnd)); }

// The parts are joined without a separator: a path of "Bars\" and a control id of 100 give
// "Bars\ZADRebar-100". A null path counts as empty.
CString RebarKey(LPCSTR lpszProfilePath, HWND hWnd) {
  CString strKey;
  strKey.Format(kRebarKeyFormat, (long)::GetWindowLongA(hWnd, GWL_ID));
  return CString(lpszProfilePath != nullptr ? lpszProfilePath : "") + strKey;
}

// The low byte goes first: 0x0102 is written as 02 01 00 00. GetId reads it back the same way.
void PutId(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = (BYTE)(v >> (8 * i));
}
DWORD GetId(const BYTE* p) { return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24); }

int BandCount(HWND hWnd) { return (int)::SendMessageA(hWnd, RB_GETBANDCOUNT, 0, 0); }

// The control id of the child window of band i, or -1 without one.
long BandChildId(HWND hWnd, int i) {
  REBARBANDINFOA band{};
  band.cbSize = REBARBANDINFOA_STORED_SIZE;
  band.fMask = RBBIM_CHILD;
  if (!::SendMessageA(hWnd, RB_GETBANDINFOA, (WPARAM)i, (LPARAM)&band) || band.hwndChild == nullptr) return -1;
  return (long)::GetWindowLongA(band.hwndChild, GWL_ID);
}

}  // namespace

BOOL CALLBACK SaveRebarStateProc(HWND hWnd, LPARAM lParam) {
  if (RebarOf(hWnd) == nullptr) return TRUE;
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey(RebarKey((LPCSTR)lParam, hWnd))) return TRUE;
  const int nBands = BandCount(hWnd);
  if (nBands <= 0) return TRUE;
  std::vector<BYTE> records((size_t)nBands * REBARBANDINFOA_STORED_SIZE), ids((size_t)nBands * 4);
  for (int i = 0; i < nBands; ++i) {
    REBARBANDINFOA band{};
    band.cbSize = REBARBANDINFOA_STORED_SIZE;
    band.fMask = kRebarQueryMask;
    ::SendMessageA(hWnd, RB_GETBANDINFOA, (WPARAM)i, (LPARAM)&band);
    // Loading takes the same amount off again: a minimum width of 20 is stored as 24 and comes
    // back as 20.
    if (band.fStyle & RBBS_FIXEDSIZE) band.cxMinChild += kFixedBandExtra;
    PutId(&ids[(size_t)i * 4], band.hwndChild != nullptr ? (DWORD)::GetWindowLongA(band.hwndChild, GWL_ID) : 0);
    band.cbSize = REBARBANDINFOA_STORED_SIZE;
    // A window handle means nothing in a later run, so both the handle and its mask bit are taken
    // out before the record is written.
    band.fMask &= ~(UINT)RBBIM_CHILD;
    band.hwndChild = nullptr;
    RebarBandInfoToStored(band, &records[(size_t)i * REBARBANDINFOA_STORED_SIZE]);
  }
  registry.WriteBinary(kRebarBandsValue, records.data(), (UINT)records.size());
  registry.WriteBinary(kRebarIDsValue, ids.data(), (UINT)ids.size());
  return TRUE;
}

BOOL CALLBACK LoadRebarStateProc(HWND hWnd, LPARAM lParam) {
  if (RebarOf(hWnd) == nullptr) return TRUE;
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(RebarKey((LPCSTR)lParam, hWnd))) return TRUE;
  BYTE* pRecords = nullptr;
  BYTE* pIds = nullptr;
  UINT nRecordBytes = 0, nIdBytes = 0;
  const BOOL bRecords = registry.ReadBinary(kRebarBandsValue, pRecords, nRecordBytes);
  const BOOL bIds = registry.ReadBinary(kRebarIDsValue, pIds, nIdBytes);
  // The buffers are owned before the checks below, so the early returns free them too.
  std::unique_ptr<BYTE[]> records(pRecords), ids(pIds);
  if (!bRecords || !bIds || nIdBytes % 4 != 0) return TRUE;
  const int nBands = (int)(nIdBytes / 4);
  // The ids set the number of bands: 12 bytes mean three bands, for which the records must hold at
  // least 3 * 80 = 240 bytes.
  if (nBands != BandCount(hWnd) || nRecordBytes < (UINT)nBands * REBARBANDINFOA_STORED_SIZE) return TRUE;
  for (int i = 0; i < nBands; ++i) {
    // The cast through LONG restores the sign, so that a stored 0xFFFFFFFF compares equal to an id
    // of -1 even where long has 64 bits.
    const long nId = (long)(LONG)GetId(&ids[(size_t)i * 4]);
    // Places before i are settled, so the search starts at i. With saved ids 7, 5, 9 and a present
    // order of 5, 7, 9, the first pass moves band 1 to place 0 and the later passes find their
    // bands in place. When no band has the id, place i stays as it is.
    for (int j = i; j < nBands; ++j) {
      if (BandChildId(hWnd, j) != nId) continue;
      if (j != i) ::SendMessageA(hWnd, RB_MOVEBAND, (WPARAM)j, (LPARAM)i);
      REBARBANDINFOA band{};
      RebarBandInfoFromStored(&records[(size_t)i * REBARBANDINFOA_STORED_SIZE], &band);
      band.cbSize = REBARBANDINFOA_STORED_SIZE;
      // Only the fields that were stored are applied; the stored width of a fixed-size band
      // goes back to what the band had.
      band.fMask &= kRebarStoredMask;
      // The band's lengths are brought into the screen's range as they are read.
      for (UINT* pLength : {&band.cx, &band.cxMinChild, &band.cyMinChild, &band.cyChild, &band.cxIdeal, &band.cxHeader})
        *pLength = (UINT)ClampStoredLength(*pLength);
      if (band.fStyle & RBBS_FIXEDSIZE) {
        // The test keeps the unsigned subtraction from wrapping: a stored width of 2 becomes 0,
        // not a huge number.
        band.cxMinChild = band.cxMinChild >= kFixedBandExtra ? band.cxMinChild - kFixedBandExtra : 0;
      }
      ::SendMessageA(hWnd, RB_SETBANDINFOA, (WPARAM)i, (LPARAM)&band);
      break;
    }
  }
  return TRUE;
}

void SaveRebarsState(CFrameWnd* pFrame, LPCSTR lpszProfilePath) {
  if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) return;
  ::EnumChildWindows(pFrame->GetSafeHwnd(), &SaveRebarStateProc, (LPARAM)lpszProfilePath);
}

void LoadRebarsState(CFrameWnd* pFrame, LPCSTR lpszProfilePath) {
  if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) return;
  ::EnumChildWindows(pFrame->GetSafeHwnd(), &LoadRebarStateProc, (LPARAM)lpszProfilePath);
}
