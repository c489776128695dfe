/*
 * Implements the copying, comparing, converting and archiving of property values. The base class
 * carries no data; the two derived kinds hold a variant and a list of integers. Copying and
 * comparing take a base reference or pointer and check the runtime class before casting, so a
 * property of a different kind is ignored by CopyFrom and unequal in IsEqual. The typed getters of
 * the variant kind all go through Converted, which leaves the stored value as it is.
 */
#include "uilib/planner/kitappointmentproperty.h"

#include "platform/core/exceptions.h"
#include "uilib/planner/kitplannerarchive.h"

// The runtime class set up here serves IsKindOf, the archive and the property list, which creates
// its copies through it. A new kind needs its own entry and a default constructor.
IMPLEMENT_SERIAL(CKitAppointmentBaseProperty, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitAppointmentProperty, CKitAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitAppointmentPropertyImages, CKitAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)

void CopyPlannerImageList(CList<int, int>& dest, const CList<int, int>& src) {
  // Without this check a list copied onto itself would be emptied before it is read.
  if (&dest == &src) return;
  dest.RemoveAll();
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) dest.AddTail(src.GetNext(pos));
}

// ---- Base -----------------------------------------------------------------------------------

void CKitAppointmentBaseProperty::Serialize(CArchive& ar) { CObject::Serialize(ar); }

const CKitAppointmentBaseProperty& CKitAppointmentBaseProperty::CopyFrom(const CKitAppointmentBaseProperty&) {
  return *this;
}

// ---- Automation value -------------------------------------------------------------------------

CKitAppointmentProperty::CKitAppointmentProperty() = default;

CKitAppointmentProperty::CKitAppointmentProperty(const COleDateTime& value) {
  // Just the day number is kept; the status of the date is not stored.
  m_value.vt = VT_DATE;
  m_value.date = value.m_dt;
}

CKitAppointmentProperty::CKitAppointmentProperty(const COleDateTimeSpan& value) {
  // The span is a plain number of days: 36 hours become 1.5.
  m_value.vt = VT_R8;
  m_value.dblVal = value.m_span;
}

CKitAppointmentProperty::CKitAppointmentProperty(bool value) {
  m_value.vt = VT_BOOL;
  m_value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CKitAppointmentProperty::CKitAppointmentProperty(const CString& value) : m_value(value) {}

CKitAppointmentProperty::CKitAppointmentProperty(int value) {
  m_value.vt = VT_I4;
  m_value.lVal = value;
}

void CKitAppointmentProperty::Serialize(CArchive& ar) {
  CKitAppointmentBaseProperty::Serialize(ar);
  if (ar.IsStoring())
    ar << m_value;
  else
    ar >> m_value;
}

const CKitAppointmentBaseProperty& CKitAppointmentProperty::CopyFrom(const CKitAppointmentBaseProperty& other) {
  // A property of another kind leaves the present value in place, with no error to the caller.
  if (&other != this && other.IsKindOf(RUNTIME_CLASS(CKitAppointmentProperty)))
    m_value = static_cast<const CKitAppointmentProperty&>(other).m_value;
  return *this;
}

BOOL CKitAppointmentProperty::IsEqual(const CKitAppointmentBaseProperty* other) const {
  if (other == this) return TRUE;
  if (other == nullptr || !other->IsKindOf(RUNTIME_CLASS(CKitAppointmentProperty))) return FALSE;
  // The variants are compared as stored, without first converting them to a common type.
  return m_value == static_cast<const CKitAppointmentProperty*>(other)->m_value ? TRUE : FALSE;
}

COleVariant CKitAppointmentProperty::Converted(VARTYPE vt) const {
  COleVariant result;
  // The result goes into a separate variant, so reading a number as text does not turn the stored
  // value into text. Text such as "abc" asked for as a number fails here and raises the exception.
  HRESULT hr = VariantChangeType(&result, &m_value, 0, vt);
  if (FAILED(hr)) AfxThrowComErrorException(hr);
  return result;
}

// An automation date is itself a count of days from 30 December 1899, so dates, spans and numbers
// can all be read through VT_R8: 2.5 is noon on 1 January 1900.
COleDateTime CKitAppointmentProperty::GetDateTime() const { return COleDateTime(Converted(VT_R8).dblVal); }

COleDateTimeSpan CKitAppointmentProperty::GetDateTimeSpan() const { return COleDateTimeSpan(Converted(VT_R8).dblVal); }

BOOL CKitAppointmentProperty::GetBool() const { return Converted(VT_BOOL).boolVal == VARIANT_TRUE ? TRUE : FALSE; }

int CKitAppointmentProperty::GetInt() const { return (int)Converted(VT_I4).lVal; }

// The converted variant owns the string and lives until the end of this expression, long enough
// for the CString to be made from it.
CString CKitAppointmentProperty::GetString() const { return AfxMbcsFromBstr(Converted(VT_BSTR).bstrVal); }

// ---- Image indices ------------------------------------------------------------------------------

CKitAppointmentPropertyImages::CKitAppointmentPropertyImages() : m_images(10) {}

CKitAppointmentPropertyImages::CKitAppointmentPropertyImages(const CList<int, int>& images) : m_images(10) {
  CopyPlannerImageList(m_images, images);
}

void CKitAppointmentPropertyImages::Serialize(CArchive& ar) {
  CKitAppointmentBaseProperty::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (int)m_images.GetCount();
    for (POSITION pos = m_images.GetHeadPosition(); pos != nullptr;) ar << m_images.GetNext(pos);
  } else {
    // The old indices go before the first read, so a read that throws leaves the list with the
    // indices read so far.
    m_images.RemoveAll();
    // One index at a time: a count larger than the data ends with the archive's end-of-file
    // exception before it costs memory.
    for (int n = ReadPlannerCount(ar); n > 0; n--) {
      int index = 0;
      ar >> index;
      m_images.AddTail(index);
    }
  }
}

const CKitAppointmentBaseProperty& CKitAppointmentPropertyImages::CopyFrom(const CKitAppointmentBaseProperty& other) {
  if (other.IsKindOf(RUNTIME_CLASS(CKitAppointmentPropertyImages)))
    CopyPlannerImageList(m_images, static_cast<const CKitAppointmentPropertyImages&>(other).m_images);
  return *this;
}

BOOL CKitAppointmentPropertyImages::IsEqual(const CKitAppointmentBaseProperty* other) const {
  if (other == this) return TRUE;
  if (other == nullptr || !other->IsKindOf(RUNTIME_CLASS(CKitAppointmentPropertyImages))) return FALSE;
  const CList<int, int>& theirs = static_cast<const CKitAppointmentPropertyImages*>(other)->m_images;
  // Equal counts let the loop below test one position for both lists. Order matters: 1, 2 differs
  // from 2, 1.
  if (theirs.GetCount() != m_images.GetCount()) return FALSE;
  POSITION a = m_images.GetHeadPosition();
  POSITION b = theirs.GetHeadPosition();
  while (a != nullptr)
    if (m_images.GetNext(a) != theirs.GetNext(b)) return FALSE;
  return TRUE;
}

void CKitAppointmentPropertyImages::GetImages(CList<int, int>& images) const { CopyPlannerImageList(images, m_images); }
