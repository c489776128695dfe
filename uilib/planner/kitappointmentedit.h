// The in-place editor of an appointment's description: an edit child of the planner control.
// Enter and Tab apply the text, Esc keeps the old one, and losing the focus applies it too. The
// window deletes its object when it is destroyed.
#pragma once

#include "platform/controls/ctlwrap.h"

class CKitAppointment;

class CKitAppointmentEdit : public CEdit {
  DECLARE_DYNAMIC(CKitAppointmentEdit)

 public:
  explicit CKitAppointmentEdit(CKitAppointment* appointment) : m_appointment(appointment) {}

  BOOL PreTranslateMessage(MSG* msg) override;
  CKitAppointment* GetAppointment() const { return m_appointment; }

 protected:
  void PostNcDestroy() override { delete this; }
  void OnKillFocusReflect();

  CKitAppointment* m_appointment;

  DECLARE_MESSAGE_MAP()
};
