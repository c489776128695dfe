/*
 * Establishes who owns an object read from an archive by comparing the archive's loaded count
 * before and after the read; the same two counts later mark the range to forget when the object is
 * deleted.
 */
#include "uilib/planner/kitplannerarchive.h"

PlannerReadObject ReadOwnedPlannerObject(CArchive& ar, const CRuntimeClass* pClass) {
  PlannerReadObject read;
  read.first = ar.GetLoadedCount();
  read.object = ar.ReadObject(pClass);
  read.end = ar.GetLoadedCount();
  // An object without a new index is a back reference; accepting it would give it two owners and a
  // double delete.
  if (read.object != nullptr && read.end == read.first)
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return read;
}

void DeleteReadPlannerObject(CArchive& ar, const PlannerReadObject& read) {
  ar.ForgetLoadedObjects(read.first, read.end);
  delete read.object;
}

int ReadPlannerCount(CArchive& ar) {
  int count = 0;
  ar >> count;
  if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return count;
}
