// CKitToolBar: loading toolbar resources and bitmaps into the strips, building the button list
// from command ids, and the upkeep of the strips.
#include <vector>

#include "platform/app/frame.h"
#include "platform/core/resource.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"

namespace {

// The toolbar resource: u16 version, u16 image width and height, u16 count, the command ids.
struct ToolbarResource {
  // The image size in pixels, without the margin that LoadToolBarEx adds to get the button size.
  CSize sizeImage;
  // The command ids in resource order. An id of 0 stands for a separator and has no image in the
  // strip.
  std::vector<UINT> ids;
};

// Reads the resource into res and changes res only after each size check has passed, so a FALSE
// return leaves it as it was. The memory from LockResource belongs to the module and needs no
// release.
BOOL ReadToolbarResource(UINT uiResID, ToolbarResource& res) {
  HRSRC hRsrc = ::FindResourceA(nullptr, MAKEINTRESOURCE(uiResID), RT_TOOLBAR);
  if (hRsrc == nullptr) return FALSE;
  HGLOBAL hGlobal = ::LoadResource(nullptr, hRsrc);
  const BYTE* p = hGlobal != nullptr ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
  const DWORD cb = ::SizeofResource(nullptr, hRsrc);
  if (p == nullptr || cb < 8) return FALSE;
  // Builds a 16-bit little-endian value byte by byte, so the data needs no alignment: the bytes 10
  // 00 give 16.
  auto word = [p](DWORD at) { return (UINT)(p[at] | p[at + 1] << 8); };
  const UINT nCount = word(6);
  // The id list must fit in the resource: 3 ids need 8 + 2 * 3 = 14 bytes. The count is at most
  // 65535, so the sum can't overflow a DWORD.
  if (8 + 2 * (DWORD)nCount > cb) return FALSE;
  res.sizeImage = CSize((int)word(2), (int)word(4));
  res.ids.clear();
  for (UINT i = 0; i < nCount; ++i) res.ids.push_back(word(8 + 2 * i));
  return TRUE;
}

}  // namespace

BOOL CKitToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                             UINT uiMenuDisabledResID) {
  CKitToolBarParams params;
  params.m_uiHotResID = uiResID;
  params.m_uiColdResID = uiColdResID;
  params.m_uiMenuResID = uiMenuResID;
  params.m_uiDisabledResID = uiDisabledResID;
  params.m_uiMenuDisabledResID = uiMenuDisabledResID;
  return LoadBitmapEx(params, bLocked);
}

BOOL CKitToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                              UINT uiMenuDisabledResID, UINT uiHotResID) {
  CKitToolBarParams params;
  params.m_uiHotResID = uiHotResID;
  params.m_uiColdResID = uiColdResID;
  params.m_uiMenuResID = uiMenuResID;
  params.m_uiDisabledResID = uiDisabledResID;
  params.m_uiMenuDisabledResID = uiMenuDisabledResID;
  return LoadToolBarEx(uiResID, params, bLocked);
}

// Loads the strips into the bar's own set when locked, else into the set shared by all bars. The
// first strip that fails ends the chain, and those loaded before it stay loaded.
BOOL CKitToolBar::LoadBitmapEx(CKitToolBarParams& params, BOOL bLocked) {
  m_bLocked = bLocked;
  // An id of 0 means the caller has no such strip, which counts as success. The hot strip doesn't
  // go through this helper, so it is required.
  auto load = [](CKitToolBarImages& images, UINT uiResID) {
    return uiResID == 0 || images.Load(uiResID, nullptr, TRUE);
  };
  if (m_bLocked) {
    if (!m_ImagesLocked.Load(params.m_uiHotResID, nullptr, TRUE)) return FALSE;
    return load(m_ColdImagesLocked, params.m_uiColdResID) && load(m_DisabledImagesLocked, params.m_uiDisabledResID) &&
           load(m_LargeImagesLocked, params.m_uiLargeHotResID) &&
           load(m_LargeColdImagesLocked, params.m_uiLargeColdResID) &&
           load(m_LargeDisabledImagesLocked, params.m_uiLargeDisabledResID) &&
           load(m_MenuImagesLocked, params.m_uiMenuResID) &&
           load(m_DisabledMenuImagesLocked, params.m_uiMenuDisabledResID);
  }
  if (!s_Images.Load(params.m_uiHotResID, nullptr, TRUE)) return FALSE;
  // Button images are numbered from this offset, the place in the shared strip where this
  // resource's images begin.
  m_iImagesOffset = s_Images.GetResourceOffset(params.m_uiHotResID);
  return load(s_ColdImages, params.m_uiColdResID) && load(s_MenuImages, params.m_uiMenuResID) &&
         load(s_DisabledImages, params.m_uiDisabledResID) && load(s_DisabledMenuImages, params.m_uiMenuDisabledResID) &&
         load(s_LargeImages, params.m_uiLargeHotResID) && load(s_LargeColdImages, params.m_uiLargeColdResID) &&
         load(s_LargeDisabledImages, params.m_uiLargeDisabledResID);
}

// Loads sizes first, then images, then buttons, because SetButtons numbers its images from the
// offset that LoadBitmapEx sets. The params of the caller are changed when they name no hot strip.
BOOL CKitToolBar::LoadToolBarEx(UINT uiToolbarResID, CKitToolBarParams& params, BOOL bLocked) {
  ToolbarResource res;
  if (!ReadToolbarResource(uiToolbarResID, res)) return FALSE;
  // The button is 6 pixels larger than its image each way: a 16x15 image gives a 22x21 button.
  const CSize sizeButton(res.sizeImage.cx + 6, res.sizeImage.cy + 6);
  if (bLocked)
    SetLockedSizes(sizeButton, res.sizeImage);
  else
    SetSizes(sizeButton, res.sizeImage);
  // Without a hot strip of its own, the bar uses the bitmap that has the same id as the toolbar
  // resource.
  if (params.m_uiHotResID == 0) params.m_uiHotResID = uiToolbarResID;
  // A bar without its bitmap would stand without images behind a success: the load fails.
  if (m_uiOriginalResID == 0 && !LoadBitmapEx(params, bLocked)) return FALSE;
  // Ids take consecutive images and separators take none: with offset 40, the ids 100, 0, 101 map
  // 100 to 40 and 101 to 41. A locked bar stays out of this map, since its indices refer to its
  // own strips.
  if (!m_bLocked) {
    int iImage = m_iImagesOffset;
    for (UINT id : res.ids)
      if (id != 0) s_DefaultImages[id] = iImage++;
  }
  // Set before SetButtons, which sends this id with the reset message. A nonzero value also makes
  // later loads skip the bitmaps, so a restore doesn't load them again.
  m_uiOriginalResID = uiToolbarResID;
  if (!SetButtons(res.ids.data(), (int)res.ids.size(), TRUE)) {
    m_uiOriginalResID = 0;
    return FALSE;
  }
  return TRUE;
}

// Replaces all buttons. A null array gives nIDCount separators. With bRemapImages the ids take
// images in sequence from m_iImagesOffset, otherwise each takes its image from s_DefaultImages,
// and an id unknown there gets no button.
BOOL CKitToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages) {
  // The copy is taken before RemoveAllButtons empties the bar, and goes back at the tail once the
  // new buttons are in.
  CKitToolbarButton* pCustomizeCopy = m_pCustomizeBtn != nullptr ? CopyButton(*m_pCustomizeBtn) : nullptr;
  RemoveAllButtons();
  m_State.ClearItems();
  if (lpIDArray == nullptr) {
    for (int i = 0; i < nIDCount; ++i) InsertSeparator();
  } else {
    int iImage = m_iImagesOffset;
    for (int i = 0; i < nIDCount; ++i) {
      const UINT id = lpIDArray[i];
      // The state records each id of the array, including separators and ids that end up without a
      // button.
      m_State.AddItem(new CKitToolbarButton(id, -1));
      if (id == 0) {
        InsertSeparator();
        continue;
      }
      if (bRemapImages) {
        CKitToolbarButton button(id, iImage, nullptr, FALSE, m_bLocked);
        if (InsertButton(button) >= 0 && !m_bLocked) s_DefaultImages[id] = iImage;
        // Advances even when InsertButton refuses the button, so that the ids after it still match
        // their images in the strip.
        ++iImage;
      } else if (const int iDefault = GetDefaultImage(id); iDefault >= 0) {
        CKitToolbarButton button(id, iDefault, nullptr, FALSE, m_bLocked);
        InsertButton(button);
      }
    }
  }
  if (pCustomizeCopy != nullptr) {
    m_Buttons.AddTail(pCustomizeCopy);
    pCustomizeCopy->OnChangeParentWnd(this);
    m_pCustomizeBtn = pCustomizeCopy;
  }
  if (GetSafeHwnd() != nullptr) {
    OnReset();
    CWnd* pTarget = GetDockSiteFrameWnd();
    if (pTarget == nullptr) pTarget = GetParent();
    // SendMessage returns only after the target has handled the reset, so the copies taken below
    // include what the handler changed in the bar.
    if (pTarget != nullptr) pTarget->SendMessage(GetResetMessage(), (WPARAM)m_uiOriginalResID, 0);
    m_State.ClearResetItems();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
      if (CKitToolbarButton* pCopy = CopyButton(*p)) m_State.AddResetItem(pCopy);
    }
  }
  return TRUE;
}

// Rebuilds the buttons from the resource last loaded, and returns FALSE if there was none. The
// zero strip ids do no harm, because with m_uiOriginalResID set LoadToolBarEx doesn't reach
// LoadBitmapEx.
BOOL CKitToolBar::RestoreOriginalState() {
  if (m_uiOriginalResID == 0) return FALSE;
  const BOOL bOk = LoadToolBar(m_uiOriginalResID, 0, 0, m_bLocked);
  AdjustLayout();
  if (GetSafeHwnd() == nullptr) return bOk;
  // The bar takes the size of its restored buttons: a floating one through its mini frame, a
  // docked one in its row and the frame's layout.
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    pMiniFrame->RecalcLayout();
  } else {
    const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    if (rectWindow.Size() != size)
      SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Runs after the resize, so that the stored rectangle is that of the restored bar.
    StoreFullSizeRect();
    if (CKitDockBarRow* pRow = GetDockBarRow()) pRow->ExpandStretchedBars(this);
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->RecalcLayout();
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return bOk;
}

int CKitToolBar::GetDefaultImage(UINT uiID) {
  // Uses find because operator[] would add a missing id with image 0, and later lookups would take
  // that for a real image.
  auto it = s_DefaultImages.find(uiID);
  return it != s_DefaultImages.end() ? it->second : -1;
}

// Picks the strip for one button and falls back when a strip is empty: a disabled button without a
// disabled strip gets the cold one, or the hot one if it is highlighted or there is no cold strip.
// Menu mode ignores highlight and large icons. The result is null for a user button while no user
// strip is set.
CKitToolBarImages* CKitToolBar::GetImagesFor(const CKitToolbarButton* pButton, BOOL bHighlight, BOOL bDisabled) {
  if (pButton->m_bUserButton) return s_pUserImages;
  CKitToolBarImages& def = m_bLocked ? m_ImagesLocked : s_Images;
  CKitToolBarImages& cold = m_bLocked ? m_ColdImagesLocked : s_ColdImages;
  CKitToolBarImages& dis = m_bLocked ? m_DisabledImagesLocked : s_DisabledImages;
  CKitToolBarImages& large = m_bLocked ? m_LargeImagesLocked : s_LargeImages;
  CKitToolBarImages& largeCold = m_bLocked ? m_LargeColdImagesLocked : s_LargeColdImages;
  CKitToolBarImages& largeDis = m_bLocked ? m_LargeDisabledImagesLocked : s_LargeDisabledImages;
  if (m_bMenuMode) {
    CKitToolBarImages& menu = m_bLocked ? m_MenuImagesLocked : s_MenuImages;
    CKitToolBarImages& menuDis = m_bLocked ? m_DisabledMenuImagesLocked : s_DisabledMenuImages;
    if (bDisabled && menuDis.GetCount() > 0) return &menuDis;
    return menu.GetCount() > 0 ? &menu : &def;
  }
  const BOOL bLarge = s_bLargeIcons && m_bLargeIconsAreEnbaled && large.GetCount() > 0;
  if (bDisabled && (bLarge ? largeDis : dis).GetCount() > 0) return bLarge ? &largeDis : &dis;
  if (!bHighlight && (bLarge ? largeCold : cold).GetCount() > 0) return bLarge ? &largeCold : &cold;
  return bLarge ? &large : &def;
}

void CKitToolBar::ResetAllImages() {
  if (m_bLocked) return;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->ResetImageToDefault();
  if (IsFloating()) AdjustLayout();
}

// Keeps only the pointer, so the strip must outlive its use here. Null removes the current strip
// and returns FALSE. An empty strip or one of another image size is refused, and the current one
// stays.
BOOL CKitToolBar::SetUserImages(CKitToolBarImages* pUserImages) {
  if (pUserImages == nullptr) {
    s_pUserImages = nullptr;
    return FALSE;
  }
  if (pUserImages->GetCount() <= 0 || pUserImages->GetImageSize() != s_sizeImage) return FALSE;
  s_pUserImages = pUserImages;
  return TRUE;
}

// Covers the shared strips as well as the bar's own, so a call on one bar also reloads the images
// the others draw from.
void CKitToolBar::ReloadAllImages() {
  for (CKitToolBarImages* p :
       {&s_Images, &s_ColdImages, &s_MenuImages, &s_DisabledImages, &s_DisabledMenuImages, &s_LargeImages,
        &s_LargeColdImages, &s_LargeDisabledImages, &m_ImagesLocked, &m_ColdImagesLocked, &m_DisabledImagesLocked,
        &m_LargeImagesLocked, &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked, &m_MenuImagesLocked,
        &m_DisabledMenuImagesLocked})
    p->ReloadImages();
}

void CKitToolBar::OnSysColorChange() {
  CKitBaseToolBar::OnSysColorChange();
  // The global colours are renewed before the visual manager is told and the images are reloaded,
  // and the redraw comes last so that it shows the new state.
  KitGlobalData().UpdateSysColors();
  CKitVisualManager::GetInstance()->OnUpdateSystemColors();
  ReloadAllImages();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CKitToolBar::ReleaseGlobalImages() {
  for (CKitToolBarImages* p : {&s_Images, &s_ColdImages, &s_MenuImages, &s_DisabledImages, &s_DisabledMenuImages,
                               &s_LargeImages, &s_LargeColdImages, &s_LargeDisabledImages})
    p->Clear();
  // The map holds indices into the shared strips, so it must not outlive them. The strips of
  // locked bars are left alone.
  s_DefaultImages.clear();
  g_CmdUsageCount.Reset();
  CKitToolBarImages::ReleaseSharedResources();
}
