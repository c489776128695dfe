// One piece of an appointment as a planner view or a printed page shows it: its box, whether
// the appointment begins or ends inside it, and whether it is shown. The extended record of the
// screen also keeps where the text went (the in-place editor's and the tooltip's rectangles).
#pragma once

#include "platform/core/geometry.h"

class CKitAppointmentDrawStruct {
 public:
  enum { EdgeBegin = 0x1, EdgeEnd = 0x2 };

  CKitAppointmentDrawStruct() { ResetFields(); }
  virtual ~CKitAppointmentDrawStruct() = default;
  virtual void Reset() { ResetFields(); }

  void SetRect(const RECT& rect) { m_rect = rect; }
  void SetEdges(int edges) { m_edges = edges; }
  void SetVisible(BOOL visible) { m_visible = visible; }
  const CRect& GetRect() const { return m_rect; }
  int GetEdges() const { return m_edges; }
  BOOL IsVisible() const { return m_visible; }

  CRect m_rect;
  int m_edges = 0;
  BOOL m_visible = FALSE;

 private:
  void ResetFields() {
    m_rect.SetRectEmpty();
    m_edges = 0;
    m_visible = FALSE;
  }
};

class CKitAppointmentDrawStructEx : public CKitAppointmentDrawStruct {
 public:
  CKitAppointmentDrawStructEx() { ResetExFields(); }
  void Reset() override {
    CKitAppointmentDrawStruct::Reset();
    ResetExFields();
  }

  void SetToolTipNeeded(BOOL needed) { m_toolTipNeeded = needed; }
  void SetRectEdit(const RECT& rect) { m_rectEdit = rect; }
  void SetRectToolTip(const RECT& rect) { m_rectToolTip = rect; }
  BOOL IsToolTipNeeded() const { return m_toolTipNeeded; }
  const CRect& GetRectEdit() const { return m_rectEdit; }
  const CRect& GetRectToolTip() const { return m_rectToolTip; }

  BOOL m_toolTipNeeded = FALSE;
  CRect m_rectEdit;
  CRect m_rectToolTip;

 private:
  void ResetExFields() {
    m_toolTipNeeded = FALSE;
    m_rectEdit.SetRectEmpty();
    m_rectToolTip.SetRectEmpty();
  }
};
