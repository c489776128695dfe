#include "uilib/planner/kitappointmentedit.h"

#include "platform/controls/controls.h"
#include "platform/win/winuser.h"
#include "uilib/planner/kitappointment.h"

IMPLEMENT_DYNAMIC(CKitAppointmentEdit, CEdit)

BEGIN_MESSAGE_MAP(CKitAppointmentEdit, CEdit)
  ON_CONTROL_REFLECT(EN_KILLFOCUS, &CKitAppointmentEdit::OnKillFocusReflect)
END_MESSAGE_MAP()

BOOL CKitAppointmentEdit::PreTranslateMessage(MSG* msg) {
  if (CEdit::PreTranslateMessage(msg)) return TRUE;
  if (msg->message >= WM_KEYFIRST && msg->message <= 0x108) {
    const WPARAM key = msg->wParam;
    if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
      // Ending the edit destroys this window and object: nothing of it is touched afterwards.
      CKitAppointment* appointment = m_appointment;
      appointment->EndEdit(key == VK_ESCAPE);
      return TRUE;
    }
  }
  return FALSE;
}

void CKitAppointmentEdit::OnKillFocusReflect() {
  // The focus also goes when the editor is destroyed at the end of an edit; by then the
  // appointment no longer holds it and the text is not applied twice.
  CKitAppointment* appointment = m_appointment;
  if (appointment->GetEditWnd() == this) appointment->EndEdit(FALSE);
}
