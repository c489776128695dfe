// The object property sheet as the engine's dialog hooks run it (CEditorDialogs forwards its
// property-sheet entries here).
#pragma once

class CDrawObject;
class CWnd;

// Runs pKeptSheet (a CDlgProperty kept after a pick; it starts on its return page) or a new
// CDlgProperty for the object. *ppSheet receives the sheet, which belongs to the caller. The
// result: IDOK, IDCANCEL, PROPERTY_SHEET_PICK, or PROPERTY_SHEET_CANCELLED_CHANGED when the
// sheet ended without OK after some pages had been written back.
int RunObjectPropertySheetDialog(CDrawObject* pObject, CWnd* pKeptSheet, CWnd** ppSheet);
// The object of a property sheet; null when the window is no CDlgProperty.
CDrawObject* GetObjectOfPropertySheet(CWnd* pSheet);
