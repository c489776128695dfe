/*
 * Shows a character's strokes one after another, each blinking in its own colour, and lets the
 * user step through them, recolour them or pick another character. The state is m_nCurrentStroke
 * with the flags m_bWhole, m_bLit and m_bStopped: buttons, slider and timer change it and
 * invalidate the preview, and the next paint draws from it. Data also flows back, since painting
 * counts the strokes and stores m_nStrokeCount, which the stepping and the slider then use.
 * m_bSettingUp mutes the edit handlers while the page itself writes to its controls.
 */
#include "editor/properties/propertyfontstroke.h"

#include <algorithm>

#include "editor/properties/fontorderdialog.h"
#include "objects/formula/fontstroke.h"
#include "platform/app/ddx.h"
#include "platform/controls/commdlg.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CPropertyFontStroke, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyFontStroke, CObjectPerpertySheet)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_HSCROLL()
  ON_BN_CLICKED(CPropertyFontStroke::IDC_PLAY, &CPropertyFontStroke::OnPlay)
  ON_BN_CLICKED(CPropertyFontStroke::IDC_STOP, &CPropertyFontStroke::OnStop)
  ON_BN_CLICKED(CPropertyFontStroke::IDC_PREVIOUS, &CPropertyFontStroke::OnPrevious)
  ON_BN_CLICKED(CPropertyFontStroke::IDC_NEXT, &CPropertyFontStroke::OnNext)
  ON_BN_CLICKED(CPropertyFontStroke::IDC_FIRST, &CPropertyFontStroke::OnFirst)
  ON_BN_CLICKED(CPropertyFontStroke::IDC_LAST, &CPropertyFontStroke::OnLast)
  ON_BN_CLICKED(CPropertyFontStroke::IDC_MAINTAIN, &CPropertyFontStroke::OnMaintain)
  ON_EN_CHANGE(CPropertyFontStroke::IDC_CHAR, &CPropertyFontStroke::OnCharChanged)
  ON_EN_CHANGE(CPropertyFontStroke::IDC_FREQUENCY, &CPropertyFontStroke::OnSpeedChanged)
  ON_EN_CHANGE(CPropertyFontStroke::IDC_BLINKS, &CPropertyFontStroke::OnSpeedChanged)
  ON_LBN_SELCHANGE(CPropertyFontStroke::IDC_LIST, &CPropertyFontStroke::OnListChanged)
END_MESSAGE_MAP()

namespace {

constexpr int kPreviewHeight = 180;

}  // namespace

CPropertyFontStroke::CPropertyFontStroke() : CObjectPerpertySheet(IDD, 0) {
  m_strChar = "啊";
  m_nStrokeCount = 10;
  // The order starts as 0, 1, 2 and so on, so it is usable even when ReadOrder finds the character
  // out of range and leaves it alone.
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) m_arrOrder[k] = k;
}

void CPropertyFontStroke::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CHAR, m_strChar);
  // The limit counts bytes: one double-byte character.
  DDV_MaxChars(pDX, m_strChar, 2);
  DDX_Text(pDX, IDC_FREQUENCY, m_nFrequency);
  // The lower limit matters to the timer, whose interval is 500 divided by this value.
  DDV_MinMaxInt(pDX, m_nFrequency, 1, 10);
  DDX_Text(pDX, IDC_BLINKS, m_nBlinks);
  DDV_MinMaxInt(pDX, m_nBlinks, 1, 10);
  DDX_Text(pDX, IDC_COUNT, m_nStrokeCount);
}

BOOL CPropertyFontStroke::OnKillActive() {
  // The base's refusal is passed on before the character is looked at.
  if (!CObjectPerpertySheet::OnKillActive()) return FALSE;
  // The object never takes half a character.
  if (m_strChar.GetLength() < 2) {
    AfxMessageBox("请输入一个汉字。");
    GetDlgItem(IDC_CHAR)->SetFocus();
    return FALSE;
  }
  return TRUE;
}

BOOL CPropertyFontStroke::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  // Keeps the edit handlers quiet while the controls are being filled.
  m_bSettingUp = TRUE;
  m_slider.SubclassDlgItem(IDC_SLIDER, this);
  m_list.SubclassDlgItem(IDC_LIST, this);
  // Characters fill the font's whole height: two pixels of air above and below each line.
  m_list.SetItemHeight(0, m_list.GetItemHeight(0) + 4);
  ReadOrder();
  // Indexes 3755 to 3759 get no list entry, so index 3760 is the 3756th string added. List
  // positions and stroke indexes therefore differ, and must be converted with ListPositionOf and
  // IndexOfListPosition.
  for (int i = 0; i <= STROKE_RECORD_COUNT - 2; ++i)
    if (i < 3755 || i >= 3760) m_list.AddString(StrokeIndexToChar(i));
  if (CFontOrderDialog::IsInRange(m_strChar))
    m_list.SetCurSel(CFontOrderDialog::ListPositionOf(CharToStrokeIndex(m_strChar)));
  // Slider positions are percentages of the animation.
  m_slider.SetRange(0, 100);
  m_slider.SetPos(0);
  m_bSettingUp = FALSE;
  return TRUE;
}

void CPropertyFontStroke::ReadOrder() {
  if (CFontOrderDialog::IsInRange(m_strChar)) ReadStrokeCodes(m_strChar, m_arrOrder);
}

CRect CPropertyFontStroke::ControlRect(UINT nId) const {
  CRect rc;
  if (CWnd* p = GetDlgItem(nId)) {
    p->GetWindowRect(&rc);
    ScreenToClient(&rc);
  }
  return rc;
}

// ---- Animation ----

void CPropertyFontStroke::SetSliderAt(int nPos) {
  if (m_slider.GetSafeHwnd() != nullptr) m_slider.SetPos(nPos);
}

// Stroke 3 of 10 puts the slider at 30. Before the first stroke (-1) the result is -10, which the
// slider control holds at its lower end.
void CPropertyFontStroke::SetSliderFromStroke() {
  // A character without strokes leaves the slider as it is.
  if (m_nStrokeCount > 0) SetSliderAt(m_nCurrentStroke * 100 / m_nStrokeCount);
}

// Shared by the manual steps. The timer is not killed here: a running one sees m_bStopped at its
// next tick and ends itself.
void CPropertyFontStroke::StepFlags() {
  m_bStopped = TRUE;
  m_bWhole = FALSE;
  m_bLit = TRUE;
}

void CPropertyFontStroke::RepaintPreview() {
  if (GetSafeHwnd() == nullptr) return;
  const CRect rc = ControlRect(IDC_PREVIEW);
  // No background erase, because OnPaint fills the preview with white itself; this avoids flicker.
  InvalidateRect(&rc, FALSE);
}

void CPropertyFontStroke::OnPlay() {
  // Without strokes or with a frequency out of range nothing starts.
  if (m_nStrokeCount <= 0 || m_nFrequency <= 0) return;
  m_bWhole = FALSE;
  m_nBlinkCount = 0;
  m_bLit = TRUE;
  m_bStopped = FALSE;
  SetSliderFromStroke();
  // A stroke takes two ticks per blink, so resuming at stroke 4 with 3 blinks starts the count at
  // 24. Play goes on from the current stroke rather than from the first.
  m_nTick = m_nBlinks * m_nCurrentStroke * 2;
  // Each tick is half a blink: a frequency of 5 gives 100 ms lit and 100 ms dark, five blinks a
  // second.
  SetTimer(ANIMATION_TIMER, (UINT)(500 / m_nFrequency), nullptr);
}

// Each tick flips between lit and dark. Blinks are counted as the light goes out, and when the
// count is full the next stroke begins. The repaint request only marks the area, so the paint that
// follows already sees the new state.
void CPropertyFontStroke::Tick() {
  ++m_nTick;
  if (m_bStopped) {
    KillTimer(ANIMATION_TIMER);
    if (m_bLit) RepaintPreview();
    return;
  }
  RepaintPreview();
  if (m_bLit) {
    ++m_nBlinkCount;
    m_bLit = FALSE;
  } else {
    m_bLit = TRUE;
  }
  if (m_nBlinkCount >= m_nBlinks) {
    ++m_nCurrentStroke;
    m_nBlinkCount = 0;
  }
  // With 10 strokes and 3 blinks the whole run is 60 ticks, so tick 30 stands at 50. The test
  // keeps the divisor above zero.
  if (m_nStrokeCount > 0 && m_nBlinks > 0) SetSliderAt(m_nTick * 100 / (m_nStrokeCount * m_nBlinks * 2));
  // The stroke number passes the count itself before the run ends: with 10 strokes it stops on
  // reaching 11, then shows the whole character again.
  if (m_nCurrentStroke >= m_nStrokeCount + 1) {
    KillTimer(ANIMATION_TIMER);
    m_bWhole = TRUE;
    m_nCurrentStroke = -1;
    RepaintPreview();
    SetSliderAt(0);
  }
}

void CPropertyFontStroke::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == ANIMATION_TIMER)
    Tick();
  else
    CObjectPerpertySheet::OnTimer(nIDEvent);
}

void CPropertyFontStroke::OnStop() {
  StepFlags();
  SetSliderFromStroke();
}

void CPropertyFontStroke::OnPrevious() {
  StepFlags();
  // The steps form a ring from -1 to the stroke count: going back from -1 lands on the count, and
  // OnNext goes from the count to -1.
  m_nCurrentStroke = m_nCurrentStroke < 0 ? m_nStrokeCount : m_nCurrentStroke - 1;
  // One tick is not one stroke, but OnPlay works the tick count out afresh from the stroke.
  --m_nTick;
  SetSliderFromStroke();
  RepaintPreview();
}

void CPropertyFontStroke::OnNext() {
  StepFlags();
  m_nCurrentStroke = m_nCurrentStroke < m_nStrokeCount ? m_nCurrentStroke + 1 : -1;
  ++m_nTick;
  SetSliderFromStroke();
  RepaintPreview();
}

void CPropertyFontStroke::OnFirst() {
  StepFlags();
  m_nCurrentStroke = 0;
  SetSliderAt(0);
  RepaintPreview();
}

void CPropertyFontStroke::OnLast() {
  StepFlags();
  m_nCurrentStroke = m_nStrokeCount - 1;
  SetSliderFromStroke();
  RepaintPreview();
}

void CPropertyFontStroke::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == m_slider.GetSafeHwnd()) {
    // The reverse of SetSliderFromStroke: position 55 with 10 strokes gives stroke 5, and position
    // 100 gives 10, one past the last index.
    m_nCurrentStroke = m_slider.GetPos() * m_nStrokeCount / 100;
    StepFlags();
    RepaintPreview();
    return;
  }
  CObjectPerpertySheet::OnHScroll(nSBCode, nPos, pScrollBar);
}

// ---- Character and speeds ----

void CPropertyFontStroke::ShowCharacter() {
  // Half a character or one outside the file leaves list, order and preview state as they were.
  if (!CFontOrderDialog::IsInRange(m_strChar)) return;
  m_list.SetCurSel(CFontOrderDialog::ListPositionOf(CharToStrokeIndex(m_strChar)));
  ReadOrder();
  m_nCurrentStroke = -1;
  m_bWhole = TRUE;
  m_bStopped = TRUE;
  SetSliderAt(0);
  Invalidate(FALSE);
}

void CPropertyFontStroke::OnCharChanged() {
  if (m_bSettingUp) return;
  UpdateData(TRUE);
  ShowCharacter();
}

void CPropertyFontStroke::OnListChanged() {
  const int nPosition = m_list.GetCurSel();
  if (nPosition < 0) return;
  m_strChar = StrokeIndexToChar(CFontOrderDialog::IndexOfListPosition(nPosition));
  // Writing the character into its edit sends a change message; without the flag OnCharChanged
  // would start a second data exchange inside this one.
  m_bSettingUp = TRUE;
  UpdateData(FALSE);
  m_bSettingUp = FALSE;
  ShowCharacter();
}

void CPropertyFontStroke::OnSpeedChanged() {
  if (!m_bSettingUp) UpdateData(TRUE);
}

void CPropertyFontStroke::OnMaintain() {
  CFontOrderDialog dlg(this);
  dlg.m_strChar = m_strChar;
  if (dlg.DoModal() == IDCANCEL) ReadOrder();
  Invalidate(FALSE);
}

// ---- Swatches ----

BOOL CPropertyFontStroke::ClickSwatch(CPoint point) {
  // Pointers to the members, so the chosen colour goes straight into the page's record.
  const struct {
    UINT nId;
    DWORD* pColor;
  } swatches[] = {{IDC_FINISHED_SWATCH, &m_crFinished},
                  {IDC_CURRENT_SWATCH, &m_crCurrent},
                  {IDC_NOT_YET_SWATCH, &m_crNotYet},
                  {IDC_DEFAULT_SWATCH, &m_crDefault}};
  for (const auto& s : swatches) {
    if (!ControlRect(s.nId).PtInRect(point)) continue;
    CColorDialog dlg(ColorRefFromArgb(*s.pColor), 0, this);
    if (dlg.DoModal() == IDOK) {
      *s.pColor = OpaqueArgbFromColorRef(dlg.GetColor());
      SetPageChanged();
      Invalidate(FALSE);
    }
    // Cancelling the dialog also counts as handled; the click does not go on to the base.
    return TRUE;
  }
  return FALSE;
}

void CPropertyFontStroke::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!ClickSwatch(point)) CObjectPerpertySheet::OnLButtonDown(nFlags, point);
}

// ---- Painting ----

void CPropertyFontStroke::DrawPreview(Gdiplus::Graphics& g, const CRect& rc) {
  if (!CFontOrderDialog::IsInRange(m_strChar)) return;
  CDrawObject_Geometry_FontStroke preview(m_strChar, kPreviewHeight);
  Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)}, normal{Gdiplus::Color(m_crDefault)},
      notYet{Gdiplus::Color(m_crNotYet)}, current{Gdiplus::Color(m_crCurrent)}, finished{Gdiplus::Color(m_crFinished)};
  // A first pass in white on the white ground, made for the stroke count that limits the index
  // below.
  preview.CountStrokes(&g, &white);
  const int n = std::min<int>(preview.m_nStrokeCount, STROKE_ORDER_LENGTH);
  // m_nStrokeCount is still that of the previous paint, so the index is held below both counts.
  // Before the first and after the last stroke the key is -1.
  const int nKey = m_nCurrentStroke >= 0 && m_nCurrentStroke < std::min(m_nStrokeCount, n) ? m_arrOrder[m_nCurrentStroke]
                                                                                           : -1;
  const int x = rc.left + 10, y = rc.top + 15;
  if (m_bWhole) {
    m_nStrokeCount = preview.DrawStrokes(&g, x, y, &normal, &normal, &normal, nKey, 0);
  } else if (m_bLit) {
    // Lit takes two passes that differ in the last argument; the stroke count is taken from the
    // second.
    preview.DrawStrokes(&g, x, y, &finished, &current, &notYet, nKey, 0);
    m_nStrokeCount = preview.DrawStrokes(&g, x, y, &finished, &current, &notYet, nKey, 1);
  } else {
    // Dark: the current stroke is given the not-yet colour, which makes it blink.
    m_nStrokeCount = preview.DrawStrokes(&g, x, y, &finished, &notYet, &notYet, nKey, 0);
  }
}

void CPropertyFontStroke::OnPaint() {
  CPaintDC dc(this);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  Gdiplus::Pen frame(Gdiplus::Color(0xFF808080));
  const CRect rcPreview = ControlRect(IDC_PREVIEW);
  Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
  g.FillRectangle(&white, rcPreview.left + 1, rcPreview.top + 1, rcPreview.Width() - 2, rcPreview.Height() - 2);
  // A GDI+ outline reaches one pixel beyond the given width and height, hence the minus one.
  g.DrawRectangle(&frame, rcPreview.left, rcPreview.top, rcPreview.Width() - 1, rcPreview.Height() - 1);
  DrawPreview(g, rcPreview);
  const struct {
    UINT nId;
    DWORD crColor;
  } swatches[] = {{IDC_DEFAULT_SWATCH, m_crDefault},
                  {IDC_FINISHED_SWATCH, m_crFinished},
                  {IDC_CURRENT_SWATCH, m_crCurrent},
                  {IDC_NOT_YET_SWATCH, m_crNotYet}};
  for (const auto& s : swatches) {
    const CRect rc = ControlRect(s.nId);
    Gdiplus::SolidBrush brush{Gdiplus::Color(s.crColor)};
    g.FillRectangle(&brush, rc.left + 1, rc.top + 1, rc.Width() - 2, rc.Height() - 2);
    g.DrawRectangle(&frame, rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
  }
  // The stroke count of this paint.
  m_bSettingUp = TRUE;
  // Must follow DrawPreview, which sets the count. The value goes out as unsigned, so a negative
  // one is raised to zero.
  SetDlgItemInt(IDC_COUNT, (UINT)std::max(m_nStrokeCount, 0), FALSE);
  m_bSettingUp = FALSE;
}
