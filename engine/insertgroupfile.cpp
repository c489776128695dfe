// Inserting an object-group file or a picture, chosen with the file dialog or from the
// classified resource library: the file becomes the pending object, floating in front of the
// text, and the next click places it.
#include "engine/dialoghooks.h"
#include "engine/docfile.h"
#include "engine/inputmodes.h"
#include "engine/insertgroupfile.h"
#include "engine/pelmora.h"
#include "model/drawobject.h"
#include "objects/geometry/objectgroupholder.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"
#include "platform/win/winuser.h"

namespace {

// The reader the object-group holders read with: the group goes into the holder's document.
BOOL ReadGroupForHolder(CDrawObject* pHolder, CFile* pFile, LPCSTR lpszName, CObArray& objects, CString& strError) {
  CPelmora* pEngine = pHolder != nullptr ? dynamic_cast<CPelmora*>(pHolder->GetDocument()) : nullptr;
  if (pEngine == nullptr) {
    strError.Format("%s不是有效的Sorvanta图形文件！", (LPCSTR)AfxDisplayPath(lpszName));
    return FALSE;
  }
  return ReadObjectGroupFromStream(*pEngine, pFile, lpszName, pHolder->m_pParent, objects, strError);
}

const bool g_bObjectGroupReaderInstalled = (SetObjectGroupReader(&ReadGroupForHolder), true);

// An object still waiting for its click is dropped before the chooser opens, as Esc drops it:
// the file's object would replace it without freeing it. Esc ends a mouse mode (the rubber
// band, the screenshot) before it drops the waiting object: a second one drops it.
void DropWaitingBeforeChooser(CPelmora& engine) {
  if (engine.GetSelection().GetPending() == nullptr) return;
  if (g_nMouseMode != MOUSE_MODE_NORMAL) engine.OnKeyDown(VK_ESCAPE, 1, 0);
  engine.OnKeyDown(VK_ESCAPE, 1, 0);
}

}  // namespace

void InsertObjectGroupFileWithDialog(CPelmora& engine) {
  DropWaitingBeforeChooser(engine);
  CString strPath;
  if (!GetEngineDialogs()->RunObjectGroupFileDialog(engine.GetView().GetOwner(), strPath)) return;
  engine.GetSelection().BeginInsertObjectFile(strPath);
}

void InsertResourceFileWithDialog(CPelmora& engine, int nCommand) {
  DropWaitingBeforeChooser(engine);
  CString strPath;
  if (!GetEngineDialogs()->RunResourceDialog(engine.GetView().GetOwner(), nCommand, strPath)) return;
  engine.GetSelection().BeginInsertObjectFile(strPath);
}
