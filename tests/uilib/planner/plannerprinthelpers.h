// Helpers of the planner's printing tests: a PDF printer context at a chosen resolution, a job
// record with a drawing rectangle, and a control in a host to print from.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/printer.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerprint.h"

namespace plannertest {

// Deletes the printer context a CDC holds, then the CDC.
struct PrinterDCDeleter {
  void operator()(CDC* dc) const {
    HDC hdc = dc->Detach();
    if (hdc != nullptr) ::DeleteDC(hdc);
    delete dc;
  }
};
using PrinterDCPtr = std::unique_ptr<CDC, PrinterDCDeleter>;

// A context of the built-in PDF printer at dpiX by dpiY (nothing is drawn onto paper unless a
// document is started).
inline PrinterDCPtr PrinterDC(int dpiX, int dpiY) {
  DEVMODEA dm{};
  HANDLE printer = nullptr;
  EXPECT_TRUE(OpenPrinterA(const_cast<LPSTR>(gdi::PdfPrinterName()), &printer, nullptr));
  EXPECT_EQ(IDOK, DocumentPropertiesA(nullptr, printer, nullptr, &dm, nullptr, DM_OUT_BUFFER));
  ClosePrinter(printer);
  dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
  dm.dmPrintQuality = (short)dpiX;
  dm.dmYResolution = (short)dpiY;
  HDC hdc = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, &dm, false);
  EXPECT_NE(nullptr, hdc);
  PrinterDCPtr dc(new CDC);
  dc->Attach(hdc);
  dc->m_bPrinting = TRUE;
  return dc;
}

// The printable page of the context as the framework hands it to OnPrint.
inline void PageRect(CDC& dc, CPrintInfo& info) {
  info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
}

// A planner control in the fixture's host, with the control's font set.
class PrintFixture : public PlannerFixture {
 protected:
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 1));
    ctrl.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    HeadlessRunUntilIdle();
    host.Take();
  }
  void TearDown() override {
    if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    PlannerFixture::TearDown();
  }
  void Add(const COleDateTime& start, const COleDateTime& finish, const char* text, BOOL allDay = FALSE) {
    CKitAppointment* appointment = NewAppointment(start, finish, text);
    appointment->SetAllDay(allDay);
    ASSERT_TRUE(ctrl.AddAppointment(appointment, TRUE, FALSE));
  }
  // Begins a job of the printer on the context and prints its page once.
  void PrintOnce(CKitPlannerPrint& printer, CDC& dc, CPrintInfo& info) {
    printer.OnPreparePrinting(&info);
    PageRect(dc, info);
    printer.OnBeginPrinting(&dc, &info, &ctrl);
    printer.OnPrint(&dc, &info);
  }
  CKitAppointment* Printed(CKitPlannerPrint& printer, const char* text) {
    const auto& all = printer.GetAppointments();
    for (int i = 0; i < (int)all.GetSize(); i++)
      if (all[i]->GetDescription() == text) return all[i];
    return nullptr;
  }
  CKitPlannerManagerCtrl ctrl;
};

}  // namespace plannertest
