#include "uilib/planner/kitplannerarchive.h"

CObject* ReadOwnedPlannerObject(CArchive& ar, const CRuntimeClass* pClass) {
  const DWORD nLoadedBefore = ar.GetLoadedCount();
  CObject* pObject = ar.ReadObject(pClass);
  if (pObject != nullptr && ar.GetLoadedCount() == nLoadedBefore)
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return pObject;
}

int ReadPlannerCount(CArchive& ar) {
  int count = 0;
  ar >> count;
  if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return count;
}

void DeleteReadPlannerObject(CArchive& ar, CObject* pObject) {
  ar.ForgetLoadedObject(pObject);
  delete pObject;
}
