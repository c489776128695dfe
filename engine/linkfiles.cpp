// Hyperlinks: the hyperlink command for objects and text ranges, the document's embedded
// link-target files (shared by size, extension and bytes), their copies in the temporary
// folder, and following a link. A link is only followed after the user agreed, and never
// when its target would run a program.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/dialoghooks.h"
#include "engine/docfile.h"
#include "engine/exports.h"
#include "engine/macromodifydrawobject.h"
#include "engine/macrotexthyperlink.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "engine/undoreplaycontext.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/process.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

namespace {

BOOL OpenWithShell(LPCSTR pszTarget) {
  return (INT_PTR)ShellExecuteA(nullptr, "open", pszTarget, nullptr, nullptr, SW_SHOWNORMAL) > 32;
}

PFN_OPEN_LINK_TARGET g_pfnOpenLinkTarget = &OpenWithShell;

void LinkMessage(CWnd* pOwner, LPCSTR pszText) {
  HWND hOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
  MessageBoxA(hOwner, pszText, "错误", MB_OK | MB_ICONINFORMATION);
}

// The extension after the file name's last "." (not crossing a folder separator).
CString FileNameExtension(const CString& strPath) {
  const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
  const int nDot = strPath.ReverseFind('.');
  if (nDot <= nSlash) return CString();
  return strPath.Mid(nDot + 1);
}

BOOL StartsWithNoCase(const CString& str, LPCSTR pszPrefix) {
  const int n = (int)strlen(pszPrefix);
  return str.GetLength() >= n && str.Left(n).CompareNoCase(pszPrefix) == 0;
}

// A copy of an embedded file's bytes, kept by the undo record of an object's link.
struct tagLinkFileBytes {
  BOOL bHas = FALSE;
  CString strExtension;
  std::vector<BYTE> bytes;
};

tagLinkFileBytes SnapshotLinkFile(const CPelmoraFiles& files, const tagHyperLink* pLink) {
  tagLinkFileBytes file;
  const int nIndex = pLink != nullptr ? files.FindLinkTargetFile(pLink) : -1;
  if (nIndex < 0) return file;
  const tagEmbedHyperLinkMedia* pEntry = files.GetLinkFile(nIndex);
  file.bHas = TRUE;
  file.strExtension = pEntry->strExtension;
  if (pEntry->pData != nullptr) file.bytes.assign(pEntry->pData, pEntry->pData + pEntry->nSize);
  return file;
}

}  // namespace

PFN_OPEN_LINK_TARGET SetLinkTargetOpener(PFN_OPEN_LINK_TARGET pfn) {
  PFN_OPEN_LINK_TARGET pOld = g_pfnOpenLinkTarget;
  g_pfnOpenLinkTarget = pfn != nullptr ? pfn : &OpenWithShell;
  return pOld;
}

BOOL IsWebLinkTarget(LPCSTR pszTarget) {
  if (pszTarget == nullptr) return FALSE;
  const CString str(pszTarget);
  for (const char* pszScheme : {"http://", "https://", "ftp://", "mailto:"}) {
    if (!StartsWithNoCase(str, pszScheme)) continue;
    // Nothing that a shell or the opener could read as more than one argument.
    for (int i = 0; i < str.GetLength(); ++i)
      if ((BYTE)str[i] < 0x20) return FALSE;
    return str.GetLength() > (int)strlen(pszScheme);
  }
  return FALSE;
}

BOOL IsProgramLinkTarget(LPCSTR pszTarget) {
  if (pszTarget == nullptr || *pszTarget == '\0') return FALSE;
  const CString str(pszTarget);
  static const char* const kProgramExtensions[] = {
      "exe", "com", "bat", "cmd",     "pif",      "scr", "msi", "vbs", "vbe", "js",  "jse",
      "wsf", "wsh", "ps1", "sh",      "bash",     "zsh", "csh", "ksh", "run", "bin", "jar",
      "py",  "pl",  "rb",  "desktop", "appimage", "lnk", "cpl", "reg", "hta", "elf", "out"};
  const CString strExt = FileNameExtension(str);
  for (const char* pszExt : kProgramExtensions)
    if (strExt.CompareNoCase(pszExt) == 0) return TRUE;
  if (AfxIsExecutableFile(pszTarget)) return TRUE;
  // What the file starts with: an ELF program, a script, a desktop launcher.
  CFile file;
  if (!file.Open(pszTarget, CFile::modeRead | CFile::shareDenyNone)) return FALSE;
  char head[64] = {};
  UINT nRead = 0;
  try {
    nRead = file.Read(head, sizeof(head) - 1);
  } catch (CException* e) {
    e->Delete();
  }
  file.Close();
  if (nRead >= 4 && std::memcmp(head,
                                "\x7f"
                                "ELF",
                                4) == 0)
    return TRUE;
  if (nRead >= 2 && head[0] == '#' && head[1] == '!') return TRUE;
  if (std::strstr(head, "[Desktop Entry]") != nullptr) return TRUE;
  return FALSE;
}

// ---- The table of embedded files ----

int CPelmoraFiles::RegisterLinkTargetFile(tagHyperLink* pLink) {
  if (pLink == nullptr) return -1;
  std::vector<BYTE> bytes;
  CString strError;
  if (ReadWholeFile(pLink->m_strPath, bytes, strError) != WHOLE_FILE_READ) return -1;
  return AttachByBytes(pLink, FileNameExtension(pLink->m_strPath), bytes.data(), (DWORD)bytes.size());
}

BOOL CPelmoraFiles::WriteLinkTargetToTemp(tagHyperLink* pLink, CWnd* pOwner, CString& strPath) {
  strPath.Empty();
  const int nIndex = FindLinkTargetFile(pLink);
  if (nIndex < 0) {
    LinkMessage(pOwner, "无法找到链接文件");
    return FALSE;
  }
  const tagEmbedHyperLinkMedia* pEntry = GetLinkFile(nIndex);
  if (pEntry->pData == nullptr) {
    LinkMessage(pOwner, "尚未加载链接文件");
    return FALSE;
  }
  CString strName;
  if (!MakeLinkTempFileName(strName, nIndex, pEntry->strExtension)) {
    LinkMessage(pOwner, "无法创建链接文件");
    return FALSE;
  }
  // The name is made empty the first time; a file that already holds the bytes is reused.
  CFileStatus status;
  const BOOL bWritten = CFile::GetStatus(strName, status) && (DWORD)status.m_size == pEntry->nSize && pEntry->nSize > 0;
  if (!bWritten) {
    BOOL bDone = FALSE;
    CFile file;
    if (file.Open(strName, CFile::modeWrite | CFile::modeCreate)) {
      try {
        file.Write(pEntry->pData, pEntry->nSize);
        file.Close();
        bDone = TRUE;
      } catch (CException* e) {
        e->Delete();
        file.Abort();
      }
    }
    if (!bDone) {
      LinkMessage(pOwner, "无法创建链接文件");
      return FALSE;
    }
  }
  strPath = strName;
  return TRUE;
}

BOOL CPelmoraFiles::OpenLinkTarget(tagHyperLink* pLink, CWnd* pOwner) {
  if (pLink == nullptr) return FALSE;
  CString strTarget = pLink->m_strPath;
  if (pLink->m_nType == HYPERLINK_EMBEDDED && !WriteLinkTargetToTemp(pLink, pOwner, strTarget)) return FALSE;
  HWND hOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
  const BOOL bWeb = IsWebLinkTarget(strTarget);
  CFileStatus status;
  const BOOL bFile = !bWeb && !strTarget.IsEmpty() && CFile::GetStatus(strTarget, status);
  // A missing file, a bare name the shell would look up among the programs, or a scheme
  // the desktop might hand to any program: nothing to open.
  if (!bWeb && !bFile) {
    LinkMessage(pOwner, "未找到链接文件");
    return FALSE;
  }
  if (bFile && IsProgramLinkTarget(strTarget)) {
    CString strFormat;
    if (!strFormat.LoadString(IDS_LINK_PROGRAM_REFUSED)) strFormat = "链接目标“%s”是可执行的程序，为安全起见不能打开。";
    CString strText;
    strText.Format(strFormat, (LPCSTR)strTarget);
    MessageBoxA(hOwner, strText, "错误", MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  CString strFormat;
  if (!strFormat.LoadString(IDS_LINK_OPEN_QUESTION)) strFormat = "是否打开链接目标“%s”？";
  CString strQuestion;
  strQuestion.Format(strFormat, (LPCSTR)strTarget);
  if (MessageBoxA(hOwner, strQuestion, "超级链接", MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  return g_pfnOpenLinkTarget(strTarget);
}

// ---- The hyperlink command ----

namespace {

// The undo record of an object's link: the object's state as CMacroModifyDrawObject keeps
// it, and the bytes of the embedded file of the other state, so that undo and redo give the
// link its file back even after the file's entry left the table.
class CMacroObjectHyperLink : public CMacroModifyDrawObject {
 public:
  CMacroObjectHyperLink(CPelmora* pEngine, CDrawObject* pCopy, CDrawObject* pObject, tagLinkFileBytes file)
      : CMacroModifyDrawObject(pEngine, pCopy, pObject), m_file(std::move(file)) {}

  void Remove(CUndoReplayContext& context) override {
    CGeometryObject* pObject = dynamic_cast<CGeometryObject*>(m_pObject);
    if (pObject == nullptr) return;
    tagLinkFileBytes now = SnapshotLinkFile(context.files, pObject->m_pHyperLink);
    if (pObject->m_pHyperLink != nullptr) context.files.UnregisterLinkTargetFile(pObject->m_pHyperLink);
    CMacroModifyDrawObject::Remove(context);
    if (pObject->m_pHyperLink != nullptr && m_file.bHas)
      context.files.AttachByBytes(pObject->m_pHyperLink, m_file.strExtension, m_file.bytes.data(),
                                  (DWORD)m_file.bytes.size());
    m_file = std::move(now);
  }

 private:
  tagLinkFileBytes m_file;
};

// The undo record of a text link that also keeps the bytes of the embedded file of the
// state not shown, so that undo and redo give the link its file back.
class CMacroTextLinkFile : public CMacroTextHyperLink {
 public:
  CMacroTextLinkFile(CParaPaibanArea* pArea, SHORT nKind, int nIndex, const tagHyperLink& link, tagLinkFileBytes file)
      : CMacroTextHyperLink(pArea, pArea->m_nCaret, nKind, 1, nIndex, link.m_nType, link.m_nStart, link.m_nEnd,
                            link.m_strPath, link.m_strText),
        m_file(std::move(file)) {}

  // Takes the link out (or, for a change, exchanges its fields).
  void Remove(CUndoReplayContext& context) override {
    tagHyperLink* pLink = RecordedLink(m_nKind == MACRO_KIND_CHANGED);
    if (pLink == nullptr) return CMacroTextHyperLink::Remove(context);
    tagLinkFileBytes now = SnapshotLinkFile(context.files, pLink);
    context.files.UnregisterLinkTargetFile(pLink);
    CMacroTextHyperLink::Remove(context);
    if (m_nKind == MACRO_KIND_CHANGED && m_file.bHas)
      context.files.AttachByBytes(pLink, m_file.strExtension, m_file.bytes.data(), (DWORD)m_file.bytes.size());
    m_file = std::move(now);
  }
  // Puts the link back with its file.
  void Restore(CUndoReplayContext& context) override {
    if (m_nKind == MACRO_KIND_CHANGED) return Remove(context);
    CMacroTextHyperLink::Restore(context);
    tagHyperLink* pLink = RecordedLink(FALSE);
    if (pLink != nullptr && m_file.bHas && context.files.FindLinkTargetFile(pLink) < 0)
      context.files.AttachByBytes(pLink, m_file.strExtension, m_file.bytes.data(), (DWORD)m_file.bytes.size());
  }

 private:
  // The link at the record's index when it is the record's own (any link there for a change).
  tagHyperLink* RecordedLink(BOOL bAny) const {
    CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
    if (pPara == nullptr || m_nIndex < 0 || m_nIndex >= pPara->GetHyperLinkCount()) return nullptr;
    tagHyperLink* pLink = pPara->GetHyperLink(m_nIndex);
    if (bAny) return pLink;
    if (pLink->m_nType != m_nType || pLink->m_nStart != m_nStart || pLink->m_nEnd != m_nEnd ||
        pLink->m_strPath != m_strPath || pLink->m_strText != m_strText)
      return nullptr;
    return pLink;
  }
  tagLinkFileBytes m_file;
};

}  // namespace

void EditHyperlinkWithDialog(CPelmora& engine) {
  CEngineDialogs* pDialogs = GetEngineDialogs();
  if (CGeometryObject* pObject = dynamic_cast<CGeometryObject*>(engine.GetSelection().GetSelected())) {
    tagHyperLinkValues values;
    if (tagHyperLink* pLink = pObject->m_pHyperLink; pLink != nullptr) {
      values.bEnabled = TRUE;
      values.bEmbedded = pLink->m_nType == HYPERLINK_EMBEDDED;
      values.strPath = pLink->m_strPath;
      values.strText = pLink->m_strText;
    }
    if (!pDialogs->RunHyperlinkDialog(engine.GetView().GetOwner(), values)) return;
    CDrawObject* pCopy = dynamic_cast<CDrawObject*>(pObject->GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr) return;
    pCopy->CopyFrom(pObject);
    tagLinkFileBytes oldFile = SnapshotLinkFile(engine.GetFiles(), pObject->m_pHyperLink);
    if (values.bEnabled) {
      if (pObject->m_pHyperLink != nullptr)
        engine.GetFiles().UnregisterLinkTargetFile(pObject->m_pHyperLink);
      else
        pObject->m_pHyperLink = new tagHyperLink;
      pObject->m_pHyperLink->m_nType = values.bEmbedded ? HYPERLINK_EMBEDDED : HYPERLINK_PATH;
      pObject->m_pHyperLink->m_strPath = values.strPath;
      pObject->m_pHyperLink->m_strText = values.strText;
      engine.RegisterLinkTargetFile(pObject->m_pHyperLink);
    } else if (pObject->m_pHyperLink != nullptr) {
      engine.GetFiles().UnregisterLinkTargetFile(pObject->m_pHyperLink);
      delete pObject->m_pHyperLink;
      pObject->m_pHyperLink = nullptr;
    }
    engine.PushUndoRecord(new CMacroObjectHyperLink(&engine, pCopy, pObject, std::move(oldFile)));
    engine.SetModifiedFlag(1);
    RedrawOwner(&engine, FALSE);
    return;
  }

  // A link of the text of a paragraph area.
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(engine.GetCaret().GetCurArea());
  if (pPara == nullptr) return;
  LONG nLow = pPara->m_nCaret;
  LONG nHigh = pPara->m_nCaret;
  int nIndex = -1;
  if (engine.GetTyping().GetEditAnchor() >= 0 && engine.GetTyping().GetEditAnchor() != pPara->m_nCaret) {
    nLow = std::min<LONG>(engine.GetTyping().GetEditAnchor(), pPara->m_nCaret);
    nHigh = std::max<LONG>(engine.GetTyping().GetEditAnchor(), pPara->m_nCaret);
    // As the command's enable rule: a range reaching the protected range is refused.
    if (pPara == &engine && engine.GetTyping().GetProtectStart() >= 0 && nLow < engine.GetTyping().GetProtectEnd() &&
        nHigh >= engine.GetTyping().GetProtectStart())
      return;
    for (int i = 0; i < pPara->GetHyperLinkCount(); ++i)
      if (pPara->GetHyperLink(i)->m_nStart == nLow && pPara->GetHyperLink(i)->m_nEnd == nHigh) nIndex = i;
  } else {
    for (int i = 0; i < pPara->GetHyperLinkCount() && nIndex < 0; ++i) {
      const tagHyperLink* pLink = pPara->GetHyperLink(i);
      if (pLink->m_nStart <= nLow && nLow < pLink->m_nEnd) nIndex = i;
    }
    if (nIndex < 0) return;
    nLow = pPara->GetHyperLink(nIndex)->m_nStart;
    nHigh = pPara->GetHyperLink(nIndex)->m_nEnd;
  }
  tagHyperLinkValues values;
  if (nIndex >= 0) {
    const tagHyperLink* pLink = pPara->GetHyperLink(nIndex);
    values.bEnabled = TRUE;
    values.bEmbedded = pLink->m_nType == HYPERLINK_EMBEDDED;
    values.strPath = pLink->m_strPath;
    values.strText = pLink->m_strText;
  }
  if (!pDialogs->RunHyperlinkDialog(engine.GetView().GetOwner(), values)) return;
  const BYTE nType = values.bEmbedded ? HYPERLINK_EMBEDDED : HYPERLINK_PATH;
  if (nIndex < 0) {
    if (!values.bEnabled) return;
    tagHyperLink* pLink = new tagHyperLink;
    pLink->m_nType = nType;
    pLink->m_nStart = nLow;
    pLink->m_nEnd = nHigh;
    pLink->m_strPath = values.strPath;
    pLink->m_strText = values.strText;
    const int nNew = pPara->AddHyperLink(pLink);
    engine.RegisterLinkTargetFile(pLink);
    engine.PushUndoRecord(new CMacroTextLinkFile(pPara, MACRO_KIND_LINK_ADDED, nNew, *pLink, tagLinkFileBytes()));
  } else if (!values.bEnabled) {
    tagHyperLink* pLink = pPara->GetHyperLink(nIndex);
    engine.PushUndoRecord(
        new CMacroTextLinkFile(pPara, MACRO_KIND_REMOVED, nIndex, *pLink, SnapshotLinkFile(engine.GetFiles(), pLink)));
    pPara->m_arrHyperLinks.RemoveAt(nIndex);
    engine.GetFiles().UnregisterLinkTargetFile(pLink);
    delete pLink;
  } else {
    tagHyperLink* pLink = pPara->GetHyperLink(nIndex);
    engine.PushUndoRecord(
        new CMacroTextLinkFile(pPara, MACRO_KIND_CHANGED, nIndex, *pLink, SnapshotLinkFile(engine.GetFiles(), pLink)));
    engine.GetFiles().UnregisterLinkTargetFile(pLink);
    pLink->m_nType = nType;
    pLink->m_strPath = values.strPath;
    pLink->m_strText = values.strText;
    engine.RegisterLinkTargetFile(pLink);
  }
  engine.SetModifiedFlag(1);
  RedrawOwner(&engine, FALSE);
}
