// The shared reference sheet of the looks' ribbon, planner and grid elements (see
// ribbon_sheet.h).
#include "tests/support/uilib/base/look_standins.h"
#include "tests/support/uilib/base/ribbon_sheet.h"

#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"

namespace looksheets {
namespace {

const int kSheetWidth = 600;
const int kSheetHeight = 420;
const COLORREF kSheetBack = RGB(160, 208, 240);

// ---- Stand-ins for the ribbon, planner and grid controls --------------------------------------

struct SheetElement : uitest::FakeRibbonElement {
  // A small dark square stands for the element's image.
  void DrawImage(CDC* pDC, CRect rectImage) override {
    // Only the left and top of the image rectangle count: the square stays 8 by 8 however large or
    // small the rectangle is.
    pDC->FillSolidRect(rectImage.left, rectImage.top + 2, 8, 8, RGB(40, 90, 40));
  }
  // Together with the 2 pixels DrawImage adds at the top, the square lands 2 pixels in from both
  // edges. For a rect starting at (124, 104) it starts at (126, 106).
  void DrawDefault(CDC* pDC) override { DrawImage(pDC, CRect(rect.left + 2, rect.top, rect.right, rect.bottom)); }
};

// Writes a short text centred in rect in a colour (-1: black).
void Label(CDC* pDC, const CRect& rect, const char* text, COLORREF clr) {
  // DrawText takes a rectangle it may write to, so the caller's const one is copied.
  CRect r = rect;
  const COLORREF clrOld = pDC->SetTextColor(clr == (COLORREF)-1 ? RGB(0, 0, 0) : clr);
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand from
  // becoming an underline.
  pDC->DrawText(CString(text), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The colour is put back so that text a later element draws without setting its own colour is
  // not tinted by this label.
  pDC->SetTextColor(clrOld);
}

// Cells laid out left to right on one row of the sheet.
class Row {
 public:
  Row(int y, int h) : m_x(6), m_y(y), m_h(h) {}
  // Returns the next cell and moves on by its width plus a gap of 6: a first Next(34) covers x 6
  // to 40 and the following cell starts at 46. Each call advances the row, so the order of calls
  // is the layout. Keep to one call per argument list, since the order in which arguments are
  // evaluated is not fixed.
  CRect Next(int w) {
    CRect r(m_x, m_y, m_x + w, m_y + m_h);
    m_x += w + 6;
    return r;
  }

 private:
  int m_x, m_y, m_h;
};

void DrawRibbonPart(CDC* pDC, CKitVisualManager* vm) {
  // Caption line and a category with four tabs and two panels.
  vm->OnDrawRibbonCaption(pDC, nullptr, CRect(6, 4, 594, 20), CRect(200, 4, 400, 20));

  uitest::FakeRibbonCategory plain, contextual;
  contextual.color = 3;
  const CRect rectCategory(6, 44, 300, 124);
  vm->OnDrawRibbonCategory(pDC, &plain, rectCategory);
  struct Tab {
    CKitLookRibbonCategory* category;
    BOOL active, highlighted;
    // Passed on as the last argument of the tab call. Hot and Hot+ differ in this value alone, 0
    // against 200, so they show what it changes.
    int step;
    const char* name;
  } tabs[] = {{&plain, TRUE, FALSE, 0, "Home"},
              {&plain, FALSE, TRUE, 0, "Hot"},
              {&plain, FALSE, TRUE, 200, "Hot+"},
              {&contextual, FALSE, FALSE, 0, "Ctx"}};
  int x = 10;
  for (const Tab& t : tabs) {
    // Tabs are 56 wide at a pitch of 60, so the four cover x 10 to 246. Their bottom, 44, is the
    // category's top, so the two meet without a gap.
    const CRect rectTab(x, 26, x + 56, 44);
    const COLORREF clr = vm->OnDrawRibbonCategoryTab(pDC, t.category, rectTab, t.active, t.highlighted, t.step);
    Label(pDC, rectTab, t.name, clr);
    x += 60;
  }

  SheetElement launch1, launch2;
  // The button sits at the right end of the panel's caption strip, x 12 to 140, and the label
  // rectangle stops at 122 to stay clear of it.
  launch1.rect = CRect(124, 104, 138, 118);
  launch2.rect = CRect(268, 104, 282, 118);
  launch2.highlighted = TRUE;
  uitest::FakeRibbonPanel panel1, panel2;
  // The panels keep these addresses, so the elements are declared first and live until the last
  // panel call.
  panel1.launch = &launch1;
  panel2.launch = &launch2;
  const CRect rectPanel1(12, 50, 140, 120), rectPanel2(156, 50, 284, 120);
  const COLORREF clr1 = vm->OnDrawRibbonPanel(pDC, &panel1, rectPanel1, CRect(12, 104, 140, 120), FALSE);
  Label(pDC, CRect(12, 104, 122, 120), "Panel", clr1);
  vm->OnDrawRibbonPanelCaption(pDC, &panel1, CRect(12, 104, 140, 120));
  const COLORREF clr2 = vm->OnDrawRibbonPanel(pDC, &panel2, rectPanel2, CRect(156, 104, 284, 120), TRUE);
  Label(pDC, CRect(156, 104, 266, 120), "Hot panel", clr2);
  vm->OnDrawRibbonPanelCaption(pDC, &panel2, CRect(156, 104, 284, 120));

  // Progress captions, the quick access toolbar, key tips and the recent-files line.
  vm->OnDrawRibbonProgressBar(pDC, nullptr, CRect(310, 26, 450, 42), TRUE, CString("Active 50%"));
  vm->OnDrawRibbonProgressBar(pDC, nullptr, CRect(456, 26, 594, 42), FALSE, CString("Inactive"));
  vm->OnFillRibbonQAT(pDC, nullptr, CRect(310, 48, 450, 66));
  vm->OnDrawRibbonQATBorder(pDC, nullptr, CRect(456, 48, 594, 66));
  SheetElement tip;
  vm->OnDrawRibbonKeyTip(pDC, &tip, CRect(310, 72, 330, 88), CString("H"), FALSE);
  vm->OnDrawRibbonKeyTip(pDC, &tip, CRect(336, 72, 362, 88), CString("FD"), TRUE);
  SheetElement recent;
  recent.text = CString("1 exam.svf");
  vm->OnDrawRibbonRecentFilesFrame(pDC, &recent, CRect(370, 72, 470, 88));
  vm->OnFillRibbonPanelMenuBar(pDC, nullptr, CRect(476, 72, 594, 88));
  // Lies inside the menu bar strip filled just above, so it has to be drawn after it.
  vm->OnDrawRibbonMenuSeparator(pDC, CRect(480, 78, 590, 80));

  // Buttons in their states.
  Row buttons(132, 24);
  struct ButtonCase {
    BOOL highlighted, pressed, checked, focused, menu;
    int split;  // 0 none, 1 arrow at the right, 2 arrow below
  } cases[] = {{FALSE, FALSE, FALSE, FALSE, FALSE, 0}, {TRUE, FALSE, FALSE, FALSE, FALSE, 0},
               {TRUE, TRUE, FALSE, FALSE, FALSE, 0},   {FALSE, FALSE, TRUE, FALSE, FALSE, 0},
               {TRUE, FALSE, TRUE, FALSE, FALSE, 0},   {FALSE, FALSE, FALSE, TRUE, TRUE, 0},
               {TRUE, FALSE, FALSE, FALSE, FALSE, 1},  {TRUE, TRUE, FALSE, FALSE, FALSE, 2}};
  for (const ButtonCase& c : cases) {
    SheetElement b;
    // Seven cells of 34 and one of 60, with their gaps, bring the row to x 352. The four edit
    // boxes that follow on the same row end at 530.
    b.rect = buttons.Next(c.menu ? 60 : 34);
    b.highlighted = c.highlighted;
    b.pressed = c.pressed;
    b.checked = c.checked;
    b.focused = c.focused;
    b.menuMode = c.menu;
    // The arrow part is cut out of the button itself. The seventh case covers x 272 to 306, so its
    // arrow takes 296 to 306; the eighth has its arrow below, from y 146 to 156. The other cases
    // leave menuRect at its default.
    if (c.split == 1) b.menuRect = CRect(b.rect.right - 10, b.rect.top, b.rect.right, b.rect.bottom);
    if (c.split == 2) b.menuRect = CRect(b.rect.left, b.rect.top + 14, b.rect.right, b.rect.bottom);
    // The fill returns the text colour for this state, and the label goes on last so that neither
    // fill nor border covers it.
    const COLORREF clr = vm->OnFillRibbonButton(pDC, &b, b.rect);
    vm->OnDrawRibbonButtonBorder(pDC, &b, b.rect);
    Label(pDC, b.rect, c.menu ? "Menu" : "Btn", clr);
  }
  // Edit boxes: idle, focused, highlighted, disabled.
  for (int i = 0; i < 4; ++i) {
    SheetElement e;
    e.edit = TRUE;
    e.focused = i == 1;
    e.highlighted = i == 2;
    e.disabled = i == 3;
    e.rect = buttons.Next(40);
    vm->OnDrawRibbonEdit(pDC, &e, e.rect);
  }

  // Caption buttons, default images, check marks, frames and separators.
  Row small(164, 20);
  // The commands pair with the loop index: maximize is drawn highlighted, restore pressed, and
  // close appears twice so that the last argument can be shown both FALSE and TRUE.
  const UINT commands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE, SC_CLOSE};
  for (int i = 0; i < 5; ++i) {
    SheetElement b;
    b.rect = small.Next(22);
    b.highlighted = i == 1;
    b.pressed = i == 2;
    vm->OnDrawRibbonCaptionButton(pDC, &b, b.rect, commands[i], i == 4);
  }
  vm->OnDrawRibbonDefaultImage(pDC, small.Next(18), FALSE);
  vm->OnDrawRibbonDefaultImage(pDC, small.Next(18), TRUE);
  // Its own rect is never set: the three calls sharing it take their rectangles as separate
  // arguments, and all its state flags stay off.
  SheetElement pane;
  vm->OnDrawRibbonDefaultPaneButton(pDC, &pane, small.Next(20));
  vm->OnDrawRibbonCheckBoxOnList(pDC, &pane, small.Next(16));
  vm->OnDrawRibbonMenuCheckFrame(pDC, &pane, small.Next(20));
  CRect rectSep = small.Next(8);
  // The line is 2 pixels wide in the middle of an 8 pixel cell, with one pixel left free above and
  // below.
  vm->OnDrawRibbonSeparatorLine(pDC, CRect(rectSep.left + 3, rectSep.top + 1, rectSep.left + 5, rectSep.bottom - 1));
  // Also serves as the element for all the colour cells below, so it must stay in scope until they
  // are drawn.
  SheetElement palette;
  palette.rect = small.Next(30);
  vm->OnDrawRibbonPaletteBorder(pDC, &palette, palette.rect);
  SheetElement paletteHot;
  paletteHot.rect = small.Next(16);
  paletteHot.highlighted = TRUE;
  vm->OnDrawRibbonPaletteButton(pDC, &paletteHot, paletteHot.rect);
  SheetElement qatLaunch;
  qatLaunch.qat = TRUE;
  qatLaunch.highlighted = TRUE;
  qatLaunch.rect = small.Next(24);
  vm->OnDrawRibbonLaunchButton(pDC, &qatLaunch, nullptr);
  SheetElement plainLaunch;
  plainLaunch.rect = small.Next(24);
  vm->OnDrawRibbonLaunchButton(pDC, &plainLaunch, nullptr);
  SheetElement captionText;
  captionText.rect = small.Next(40);
  vm->OnDrawRibbonCaptionText(pDC, &captionText, captionText.rect, TRUE, FALSE, TRUE);

  // Colour cells: the seven category colours as one column each, and the cell states.
  Row colors(192, 14);
  // The colour index runs from 1 to 7, not from 0.
  for (int i = 1; i <= 7; ++i) {
    const CRect r = colors.Next(14);
    for (int k = 0; k < 3; ++k) {
      // Cells are 14 high at a pitch of 13, so neighbours share one pixel row: they run from y 192
      // to 206, 205 to 219 and 218 to 232. The column therefore reaches well below the row's own
      // height of 14. The k tests mark the top and the bottom cell, and the middle one gets
      // neither flag.
      const CRect cell(r.left, r.top + k * 13, r.right, r.top + k * 13 + 14);
      vm->OnDrawRibbonColorPaletteBox(pDC, &palette, cell, vm->GetRibbonPaletteColor(i), k == 0, k == 2, FALSE, FALSE,
                                      FALSE);
    }
  }
  for (int s = 0; s < 3; ++s) {
    const CRect r = colors.Next(16);
    // Each round sets exactly one of the last three flags, so the three cells show one state each.
    // The cell is made 16 high to be square, instead of the row's 14.
    vm->OnDrawRibbonColorPaletteBox(pDC, &palette, CRect(r.left, r.top, r.right, r.top + 16), RGB(200, 40, 40), TRUE,
                                    TRUE, s == 0, s == 1, s == 2);
  }

  // Zoom slider, ribbon status bar and progress frames.
  Row slider(240, 16);
  vm->OnDrawRibbonSliderZoomButton(pDC, nullptr, slider.Next(16), TRUE, FALSE, FALSE, FALSE);
  const CRect rectChannel = slider.Next(80);
  vm->OnDrawRibbonSliderChannel(pDC, nullptr, CRect(rectChannel.left, 246, rectChannel.right, 250), FALSE);
  // Drawn over the channel, so it must follow it. The channel spans y 246 to 250, which centres it
  // in the thumb's 240 to 256.
  vm->OnDrawRibbonSliderThumb(pDC, nullptr, CRect(rectChannel.left + 30, 240, rectChannel.left + 38, 256), FALSE,
                              FALSE, FALSE);
  vm->OnDrawRibbonSliderThumb(pDC, nullptr, slider.Next(10), TRUE, FALSE, FALSE);
  vm->OnDrawRibbonSliderThumb(pDC, nullptr, slider.Next(10), TRUE, TRUE, FALSE);
  vm->OnDrawRibbonSliderZoomButton(pDC, nullptr, slider.Next(16), FALSE, TRUE, FALSE, FALSE);
  const CRect rectVert = slider.Next(8);
  // Stands 8 pixels above and below the row, from y 232 to 264, and needs that space kept free in
  // the bands around it.
  vm->OnDrawRibbonSliderChannel(pDC, nullptr, CRect(rectVert.left + 2, 232, rectVert.left + 6, 264), TRUE);
  const CRect rectStatus = slider.Next(200);
  // The second rectangle is the right 70 pixels of the bar: x 312 to 382 of a bar from 182 to 382.
  vm->OnFillRibbonStatusBar(pDC, nullptr, rectStatus, CRect(rectStatus.right - 70, rectStatus.top, rectStatus.right,
                                                             rectStatus.bottom));
  SheetElement statusPane;
  // The pane keeps one pixel clear of the bar's top and bottom, and is drawn after the bar's fill,
  // which would otherwise cover it.
  vm->OnDrawRibbonStatusBarPane(pDC, &statusPane, CRect(rectStatus.left + 4, 241, rectStatus.left + 60, 255));
  vm->OnDrawRibbonProgressBarFrame(pDC, slider.Next(50), RGB(0, 160, 0), RGB(0, 80, 0));
  // The same frame with (COLORREF)-1 in place of the first colour, to be compared with the one
  // before it.
  vm->OnDrawRibbonProgressBarFrame(pDC, slider.Next(50), (COLORREF)-1, RGB(0, 80, 0));
}

void DrawPlannerPart(CDC* pDC, CKitVisualManager* vm) {
  // Each view differs from day in one field only, so a difference between two cells with equal
  // flags comes from that field.
  uitest::FakePlannerView day, month, days3, colored;
  month.month = TRUE;
  days3.columns = 3;
  colored.color = RGB(120, 200, 120);

  Row captions(276, 18);
  struct CaptionCase {
    CKitLookPlannerView* view;
    BOOL today, selected, noBorder, horz;
    const char* text;
  } cases[] = {{&day, FALSE, FALSE, FALSE, TRUE, "Mon"},  {&day, TRUE, FALSE, TRUE, TRUE, "Today"},
               {&day, FALSE, TRUE, FALSE, TRUE, "Sel"},   {&day, FALSE, FALSE, TRUE, TRUE, "NoLn"},
               {&month, FALSE, FALSE, FALSE, TRUE, "M"},  {&month, TRUE, FALSE, FALSE, TRUE, "M td"},
               {&day, FALSE, FALSE, FALSE, FALSE, "Vert"}};
  for (const CaptionCase& c : cases) {
    const CRect r = captions.Next(40);
    const COLORREF clr = vm->OnFillPlannerCaption(pDC, c.view, r, c.today, c.selected, c.noBorder, c.horz);
    Label(pDC, r, c.text, clr);
  }
  const UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  // Four cells share three alignments: i % 3 wraps, so the last is left-aligned again. Left
  // alignment thus appears both with the i > 0 flag off (first cell) and on (last cell).
  for (int i = 0; i < 4; ++i) {
    const CRect r = captions.Next(56);
    // This outline is the sheet's own, not the look's; it shows the cell's extent so that the
    // text's alignment can be judged.
    pDC->Draw3dRect(&r, RGB(100, 100, 100), RGB(100, 100, 100));
    vm->OnDrawPlannerAppointment(pDC, r, CString("9:00"), aligns[i % 3], i > 0, RGB(0, 0, 0));
  }

  Row bars(300, 40);
  // Three pairs of bars, one each for the plain, coloured and three-column views. Within a pair
  // only the last argument changes.
  vm->OnDrawPlannerTimeBar(pDC, &day, bars.Next(8), TRUE);
  vm->OnDrawPlannerTimeBar(pDC, &day, bars.Next(8), FALSE);
  vm->OnDrawPlannerTimeBar(pDC, &colored, bars.Next(8), TRUE);
  vm->OnDrawPlannerTimeBar(pDC, &colored, bars.Next(8), FALSE);
  vm->OnDrawPlannerTimeBar(pDC, &days3, bars.Next(8), TRUE);
  vm->OnDrawPlannerTimeBar(pDC, &days3, bars.Next(8), FALSE);
  COLORREF clrLine = (COLORREF)-1;
  const CRect rectDay = bars.Next(40);
  const COLORREF clrDay = vm->OnDrawPlannerDayCaption(pDC, &day, rectDay, FALSE, clrLine);
  Label(pDC, rectDay, "8am", clrDay);
  vm->OnFillPlannerWorkingHours(pDC, &day, bars.Next(40));
  const CRect rectHeader = bars.Next(120);
  vm->OnDrawPlannerMonthDayCaption(pDC, &month, rectHeader);
  // The marker goes over the caption just drawn: 2 pixels wide in the middle of its 120, x 241 to
  // 243, and 2 pixels short of its top and bottom.
  vm->OnDrawPlannerMonthDayMarker(pDC, &month,
                                  CRect(rectHeader.left + 59, rectHeader.top + 2, rectHeader.left + 61,
                                        rectHeader.bottom - 2));
  vm->OnDrawPlannerTimeLine(pDC, &day, bars.Next(40));
  vm->OnDrawPlannerAllDayArea(pDC, &day, bars.Next(40), TRUE);
  vm->OnDrawPlannerAllDayArea(pDC, &day, bars.Next(40), FALSE);
}

void DrawGridPart(CDC* pDC, CKitVisualManager* vm) {
  // grid keeps the defaults and every other one changes a single field, so it is the cell to
  // compare the others with.
  uitest::FakeGrid grid, barGrid, focused, highlight, readOnly, own;
  barGrid.barColors = TRUE;
  focused.focused = TRUE;
  highlight.highlightHeader = TRUE;
  readOnly.readOnly = TRUE;
  own.color = RGB(255, 240, 200);

  Row top(350, 20);
  vm->OnFillGridBackground(pDC, top.Next(40));
  const CRect rectHeader = top.Next(80);
  // The header is filled once over its full width, then each 40 pixel half gets its own border and
  // a sort arrow, as two columns would.
  vm->OnFillGridHeader(&grid, pDC, rectHeader);
  vm->OnDrawGridHeaderBorder(&grid, pDC, CRect(rectHeader.left, rectHeader.top, rectHeader.left + 40,
                                               rectHeader.bottom));
  vm->OnDrawGridHeaderBorder(&grid, pDC, CRect(rectHeader.left + 40, rectHeader.top, rectHeader.right,
                                               rectHeader.bottom));
  vm->OnDrawGridSortArrow(&grid, pDC, CRect(rectHeader.left + 26, 356, rectHeader.left + 34, 363), TRUE);
  vm->OnDrawGridSortArrow(&grid, pDC, CRect(rectHeader.left + 66, 356, rectHeader.left + 74, 363), FALSE);
  const CRect rectGroup = top.Next(60);
  // The fill runs while the arguments are evaluated, before Label starts, so the text lands on top
  // of it. The loops below rely on the same order.
  Label(pDC, rectGroup, "Group", vm->OnFillGridGroupRow(&grid, pDC, rectGroup));
  vm->OnFillGridSelection(&grid, pDC, top.Next(40));
  const CRect rectItem = top.Next(40);
  vm->OnFillGridItem(&grid, pDC, rectItem, FALSE, FALSE, FALSE);
  vm->OnDrawGridItemBorder(&grid, pDC, rectItem, FALSE);
  const CRect rectBarItem = top.Next(40);
  vm->OnFillGridItem(&barGrid, pDC, rectBarItem, FALSE, FALSE, FALSE);
  vm->OnDrawGridItemBorder(&barGrid, pDC, rectBarItem, TRUE);
  vm->OnDrawGridFrame(pDC, top.Next(11), TRUE, RGB(128, 128, 128));
  vm->OnDrawGridFrame(pDC, top.Next(11), FALSE, RGB(128, 128, 128));

  Row rows(378, 18);
  // Shared by the three tables below. The selected flag goes to a different manager call in each,
  // and text is only the label the sheet writes.
  struct RowCase {
    CKitLookGridCtrl* grid;
    BOOL selected;
    const char* text;
  } headers[] = {{&grid, FALSE, "1"}, {&grid, TRUE, "2"}, {&highlight, TRUE, "3"}, {&readOnly, FALSE, "4"},
                 {&barGrid, FALSE, "5"}};
  for (const RowCase& c : headers) {
    const CRect r = rows.Next(22);
    Label(pDC, r, c.text, vm->OnFillGridRowHeader(c.grid, pDC, r, c.selected));
  }
  // Foc and Sel are both selected and differ only in the grid's focus; Own and Itm are both
  // unselected and differ only in its background colour.
  const RowCase boxes[] = {{&focused, TRUE, "Foc"}, {&grid, TRUE, "Sel"}, {&own, FALSE, "Own"}, {&grid, FALSE, "Itm"}};
  for (const RowCase& c : boxes) {
    const CRect r = rows.Next(40);
    Label(pDC, r, c.text, vm->OnDrawGridExpandBox(c.grid, pDC, r, c.selected));
  }
  const RowCase texts[] = {{&focused, TRUE, "Txt"}, {&grid, TRUE, "Txt"}, {&grid, FALSE, "Hot"}};
  for (int i = 0; i < 3; ++i) {
    const CRect r = rows.Next(40);
    // This call supplies just the text colour; the loop makes no fill call of its own. Only the
    // third case, Hot, passes TRUE as the last argument.
    Label(pDC, r, texts[i].text, vm->GetGridItemTextColor(texts[i].grid, pDC, r, texts[i].selected, i == 2));
  }
}

}  // namespace

// The canvas comes straight from new and no pointer to it is kept here, so it is the caller's to
// delete.
uitest::KitCanvas* NewRibbonCanvas() { return new uitest::KitCanvas(kSheetWidth, kSheetHeight, kSheetBack); }

void DrawRibbonPlannerGridSheet(CDC* pDC, CKitVisualManager* vm) {
  // Saves the font, background mode and text colour in one go. Restoring by this number also drops
  // any save that a draw call left open above it.
  const int nSaved = pDC->SaveDC();
  // The flag is a global that SaveDC does not cover, so it is kept and put back by hand. A return
  // added between here and the end would leave it changed for later drawing.
  const BOOL bAlphaOld = g_bKitAlphaDrawing;
  g_bKitAlphaDrawing = FALSE;
  // Without this, each label would paint a background box over the look's fill.
  pDC->SetBkMode(TRANSPARENT);
  // When the font has no handle, the device context's current font is kept.
  if (g_KitGlobalData.fontRegular.GetSafeHandle() != nullptr) pDC->SelectObject(&g_KitGlobalData.fontRegular);

  DrawRibbonPart(pDC, vm);
  DrawPlannerPart(pDC, vm);
  DrawGridPart(pDC, vm);

  // The same status pane and button frames in alpha-drawing mode, at the sheet's bottom right.
  g_bKitAlphaDrawing = TRUE;
  SheetElement hot;
  // Clear of the grid cells, whose last label on this band ends at x 462.
  hot.rect = CRect(520, 380, 552, 404);
  hot.highlighted = TRUE;
  vm->OnFillRibbonButton(pDC, &hot, hot.rect);
  vm->OnDrawRibbonButtonBorder(pDC, &hot, hot.rect);
  vm->OnDrawRibbonStatusBarPane(pDC, &hot, CRect(558, 381, 594, 403));
  g_bKitAlphaDrawing = bAlphaOld;

  pDC->RestoreDC(nSaved);
}

}  // namespace looksheets
