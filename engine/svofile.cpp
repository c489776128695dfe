// Object-group files: the writer, the Save as object-group command and the reading of a
// group file's objects into a document (the part of the group loader that merges the file's
// style tables and remaps the objects).
#include <vector>

#include "engine/dialoghooks.h"
#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "engine/setup.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"

namespace {

const char kGroupTypeName[] = "Sorvanta ObjectGroup";  // 20 characters and the NUL: 21 bytes

BOOL ChooseSavePathWithDialog(CString& strPath) { return GetEngineDialogs()->RunObjectGroupSavePathDialog(strPath); }

PFN_CHOOSE_SAVE_PATH g_pfnChooseSavePath = &ChooseSavePathWithDialog;

void DeleteObjectsFrom(CObArray& objects, int nFirst) {
  for (int i = objects.GetSize() - 1; i >= nFirst; --i) delete static_cast<CDrawObject*>(objects[i]);
  if (objects.GetSize() > nFirst) objects.RemoveAt(nFirst, objects.GetSize() - nFirst);
}

}  // namespace

void SetObjectGroupSavePathChooser(PFN_CHOOSE_SAVE_PATH pfn) {
  g_pfnChooseSavePath = pfn != nullptr ? pfn : &ChooseSavePathWithDialog;
}

CString MakeObjectGroupPath(LPCSTR lpszPath) {
  CString str(lpszPath != nullptr ? lpszPath : "");
  if (str.GetLength() >= 4 && str.Right(4).CompareNoCase(".svo") == 0) return str;
  return str + ".SVO";
}

BOOL WriteObjectGroupFile(CPelmora& engine, CGeometryCombo* pGroup, LPCSTR lpszPath) {
  if (pGroup == nullptr) return FALSE;
  CString strError;
  BOOL bDone = FALSE;
  try {
    CMemFile stream(16 * 1024);
    CChunkWriter::WriteU16(&stream, DOC_HEADER_TYPE_NAME);
    CChunkWriter::WriteU32(&stream, sizeof kGroupTypeName);
    CChunkWriter::WriteBytes(&stream, kGroupTypeName, sizeof kGroupTypeName);
    CChunkWriter::WriteU16(&stream, DOC_HEADER_VERSION);
    CChunkWriter::WriteU32(&stream, 8);
    CChunkWriter::WriteF64(&stream, (double)(DWORD)g_nProgramVersion);
    WriteStyleTables(engine, &stream, TRUE);
    // The members in their order, then the group itself.
    CObArray list;
    for (int i = 0; i < pGroup->GetDependentCount(); ++i) list.Add(pGroup->GetDependent(i));
    list.Add(pGroup);
    // The area the group stands in writes it, so anchors are rebased on its own lines.
    const CPaibanArea* pArea = pGroup->GetParentArea();
    if (pArea == nullptr) pArea = &engine;
    pArea->SaveObjectList(&stream, list, AREA_CHUNK_FRONT_OBJECTS, FALSE);
    CChunkWriter::WriteEndTag(&stream);
    const UINT nSize = (UINT)stream.GetLength();
    BYTE* pData = stream.Detach();
    bDone = WriteFileReplacing(lpszPath, pData, nSize, strError);
    free(pData);
  } catch (CException* e) {
    e->Delete();
  }
  if (!bDone) {
    CString str;
    str.Format("文件%s无法创建！", (LPCSTR)AfxDisplayPath(lpszPath));
    MessageBoxA(nullptr, str, "错误", MB_OK | MB_ICONSTOP);
  }
  return bDone;
}

BOOL OnSaveObjectGroup(CPelmora& engine) {
  CGeometryCombo* pGroup = dynamic_cast<CGeometryCombo*>(engine.GetSelection().GetSelected());
  if (pGroup == nullptr) return FALSE;
  CString strPath;
  if (!g_pfnChooseSavePath(strPath) || strPath.IsEmpty()) return FALSE;
  return WriteObjectGroupFile(engine, pGroup, MakeObjectGroupPath(strPath));
}

BOOL ReadObjectGroupFile(CPelmora& engine, LPCSTR lpszPath, CDrawObject* pParent, CObArray& objects,
                         CString& strError) {
  strError.Empty();
  std::vector<BYTE> bytes;
  switch (ReadWholeFile(lpszPath, bytes, strError)) {
    case WHOLE_FILE_READ: break;
    case WHOLE_FILE_NOT_OPENED: strError.Format("文件%s无法打开！", (LPCSTR)AfxDisplayPath(lpszPath)); return FALSE;
    default: return FALSE;
  }
  CMemFile stream;
  stream.Attach(bytes.empty() ? nullptr : bytes.data(), (UINT)bytes.size(), 0);
  return ReadObjectGroupFromStream(engine, &stream, lpszPath, pParent, objects, strError);
}

BOOL ReadObjectGroupFromStream(CPelmora& engine, CFile* pFile, LPCSTR lpszName, CDrawObject* pParent, CObArray& objects,
                               CString& strError) {
  strError.Empty();
  CString strInvalid;
  strInvalid.Format("%s不是有效的Sorvanta图形文件！", (LPCSTR)AfxDisplayPath(lpszName));
  // The header: type name ignoring case, a version that is not 0.0.
  BOOL bGroup = FALSE;
  try {
    if (CChunkReader::ReadU16(pFile) == DOC_HEADER_TYPE_NAME && CChunkReader::ReadU32(pFile) == sizeof kGroupTypeName) {
      char szName[sizeof kGroupTypeName];
      CChunkReader::ReadBytes(pFile, szName, sizeof szName);
      if (szName[sizeof szName - 1] == '\0' && CString(szName).CompareNoCase(kGroupTypeName) == 0 &&
          CChunkReader::ReadU16(pFile) == DOC_HEADER_VERSION && CChunkReader::ReadU32(pFile) == 8)
        bGroup = CChunkReader::ReadF64(pFile) != 0.0;
    }
  } catch (CFileException* e) {
    e->Delete();
  }
  if (!bGroup) {
    strError = strInvalid;
    return FALSE;
  }

  CPaibanArea* pArea = pParent != nullptr ? pParent->AsPaibanArea() : nullptr;
  if (pArea == nullptr) pArea = &engine;
  const int nFirst = objects.GetSize();
  // The file's own style tables. The objects are read as children of this scratch engine,
  // so that the areas inside them check their font indexes against the file's table; they
  // move to the receiving area once their indexes are remapped.
  CPelmora tables;
  try {
    CChunkReader reader;
    reader.Reset();
    WORD nTag;
    DWORD nLength;
    while (reader.NextChunk(pFile, nTag, nLength)) {
      if (nTag == DOC_CHUNK_STYLES)
        ReadStyleTables(tables, pFile, TRUE);
      else if (nTag == AREA_CHUNK_FRONT_OBJECTS)
        tables.LoadObjectList(pFile, objects);
      else
        g_bUnknownContent = 1;
    }
  } catch (CFileException* e) {
    ReportFileException(e, lpszName, strError);
    e->Delete();
    DeleteObjectsFrom(objects, nFirst);
    return FALSE;
  } catch (CException* e) {
    e->Delete();
    strError.Format("文件 %s 格式不正确，无法读入！", (LPCSTR)AfxDisplayPath(lpszName));
    DeleteObjectsFrom(objects, nFirst);
    return FALSE;
  }
  // A group without objects has nothing to place.
  if (objects.GetSize() == nFirst) {
    strError = strInvalid;
    return FALSE;
  }

  // Indexes inside the objects refer to the file's tables: merge them into the document's.
  CWordArray fontMap;
  CWordArray paraMap;
  CWordArray itemMap;
  for (int i = 0; i < tables.GetStyles().Fonts().GetSize(); ++i)
    fontMap.Add((WORD)engine.FindOrAddFont(*tables.GetStyles().Fonts()[i], TRUE));
  for (int i = 0; i < tables.GetStyles().Paras().GetSize(); ++i)
    paraMap.Add((WORD)engine.FindOrAddParaDescr(*tables.GetStyles().Paras()[i]));
  for (int i = 0; i < tables.GetStyles().Items().GetSize(); ++i) {
    // An item names a font and a paragraph record of its own tables: those move too.
    CItemDescr item(*tables.GetStyles().Items()[i]);
    if (item.m_nFont < fontMap.GetSize()) item.m_nFont = fontMap[item.m_nFont];
    if (item.m_nPara < paraMap.GetSize()) item.m_nPara = paraMap[item.m_nPara];
    int nIndex = -1;
    for (int k = 0; k < engine.GetStyles().Items().GetSize() && nIndex < 0; ++k)
      if (engine.GetStyles().Items()[k]->IsEqual(item)) nIndex = k;
    if (nIndex < 0) nIndex = engine.GetStyles().Items().Add(new CItemDescr(item));
    itemMap.Add((WORD)nIndex);
  }
  for (int i = nFirst; i < objects.GetSize(); ++i) {
    CDrawObject* pObject = static_cast<CDrawObject*>(objects[i]);
    pObject->RemapFontIndexes(fontMap);
    pObject->RemapParaFormats(paraMap, itemMap);
    pObject->m_pParent = pArea;
  }
  return TRUE;
}
