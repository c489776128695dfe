// The base look's painter of control bars, toolbar buttons, the menu bar's system buttons, popup
// menus, mini frame borders and the customization command list: the bodies of the look's slots
// marked "base look: bars" that kitvm_bars.cpp draws. The look (CKitVisualManager) makes a painter
// for each call of such a slot and hands it the call; the painter asks the look back through its
// slots and settings, so that a derived look's versions of them take part. Each operation is
// described where the look declares its slot.
#pragma once

#include "uilib/base/kitvisualmanager.h"

class CKitLookBarsPainter {
 public:
  explicit CKitLookBarsPainter(CKitVisualManager& look) : m_look(look) {}

  void OnFillBarBackground(CDC* pDC, CKitLookBar* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea);
  void OnDrawBarBorder(CDC* pDC, CKitLookBar* pBar, CRect& rect);
  void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar);
  void OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz);
  void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bDisabled);
  void OnDrawMiniFrameBorder(CDC* pDC, CKitLookMiniFrame* pFrameWnd, CRect rectBorder, CRect rectBorderSize);
  void OnDrawFloatingToolbarBorder(CDC* pDC, CKitLookBar* pToolBar, CRect rectBorder, CRect rectBorderSize);
  void OnFillButtonInterior(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState);
  void OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState);
  void OnDrawMenuButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState);
  void OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect);
  void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness,
                        int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL);
  COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
  void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
  void OnFillPopupMenuStrip(CDC* pDC, CRect rect, int nState);
  void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited, BOOL bIsPressed,
                              BOOL bIsDisabled);
  void OnHighlightMenuItem(CDC* pDC, CKitLookButton* pButton, CRect rect, COLORREF& clrText);
  void OnHighlightRarelyUsedItems(CDC* pDC, CRect rectRarelyUsed);
  void OnDrawMenuCheck(CDC* pDC, CKitLookButton* pButton, CRect rect, BOOL bHighlight, BOOL bIsRadio);
  void OnDrawMenuSplitLine(CDC* pDC, CKitLookButton* pButton, CRect rect, BOOL bShortLine);
  void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int nState);
  COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected);
  void OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rectCommand, BOOL bSelected);

 private:
  CKitVisualManager& m_look;
};
