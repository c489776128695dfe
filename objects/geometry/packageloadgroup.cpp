/*
 * Fills a group holder from a package entry instead of a file the user picked. InitAfterInsert
 * asks the derived class for the package and entry names, loads the entry into memory and passes
 * it to the inherited LoadGroupFromStream; from then on the objects are held and unpacked as for
 * any other group. The chemistry base class supplies the package name, and each set adds just its
 * type id and entry name.
 */
#include "objects/geometry/packageloadgroup.h"

#include "model/samplesetup.h"
#include "objects/geometry/objectpackage.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CDrawObject_Geometry_Package_LoadGroup, CDrawObject_Geometry_LoadGroup)
IMPLEMENT_DYNAMIC(CDrawObject_Geometry_Chemistry_Package_LoadGroup, CDrawObject_Geometry_Package_LoadGroup)

BOOL CDrawObject_Geometry_Package_LoadGroup::InitAfterInsert(const int*) {
  if (IsSampleSetup()) return FALSE;
  // The group is read from the entry's own bytes, so that a damaged group cannot read on into
  // the entries after it.
  DWORD nLength = 0;
  BYTE* pData = LoadProgramPackageEntry(GetPackageFileName(), GetPackageEntryName(), nLength);
  // No message here: OpenPackageEntry has already reported a file that does not open or has a
  // wrong header, and a missing entry stays silent.
  if (pData == nullptr) return FALSE;
  CString strError;
  BOOL bLoaded = FALSE;
  {
    // The memory file reads directly from pData and does not own it. The inner block ends its life
    // before the delete[] below frees the buffer.
    CMemFile entry(pData, nLength);
    try {
      bLoaded = LoadGroupFromStream(&entry, GetPackageEntryName(), strError);
    } catch (CException* e) {
      e->Delete();
      bLoaded = FALSE;
    }
  }
  delete[] pData;
  if (!bLoaded) {
    // An exception can arrive without a text, so the box falls back on the general message with
    // the entry name. A text set by the reader is kept.
    if (strError.IsEmpty()) strError.Format("%s不是有效的Sorvanta图形文件！", GetPackageEntryName());
    MessageBoxA(nullptr, strError, "错误", MB_OK | MB_ICONSTOP);
  }
  return bLoaded;
}

// Taken relative to the program's directory by LoadProgramPackageEntry.
LPCSTR CDrawObject_Geometry_Chemistry_Package_LoadGroup::GetPackageFileName() const { return "chemistry.dat"; }

// ---- The sets ----

// One line a set: the class name after CDrawObject_Chemistry_WholeSet_ (its type id is the type
// table's of that name) and the entry.
#define CHEMISTRY_PACKAGE_SET(Name, Entry)                                                                      \
  class CDrawObject_Chemistry_WholeSet_##Name final : public CDrawObject_Geometry_Chemistry_Package_LoadGroup { \
    DECLARE_DYNCREATE(CDrawObject_Chemistry_WholeSet_##Name)                                                    \
   public:                                                                                                      \
    int GetObjectType() const override { return ObjectTypeId::Chemistry_WholeSet_##Name; }                      \
    LPCSTR GetPackageEntryName() const override { return Entry; }                                               \
  };                                                                                                            \
  IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_WholeSet_##Name, CDrawObject_Geometry_Chemistry_Package_LoadGroup)

// This line defines CDrawObject_Chemistry_WholeSet_Make_Oxygen with the type id
// ObjectTypeId::Chemistry_WholeSet_Make_Oxygen, so a new set needs a type table entry of the
// matching name first. The entry text must equal the directory name byte for byte apart from ASCII
// letter case, so ".SVO" also finds ".svo". The Chinese literals therefore have to reach the
// program as GBK, and a name longer than 41 bytes could not be found, as the directory field holds
// 42 with the NUL.
CHEMISTRY_PACKAGE_SET(Make_Oxygen, "装置制取氧气.SVO")
CHEMISTRY_PACKAGE_SET(Make_Hydrogen_Drain, "装置排水法收集氢气.SVO")
CHEMISTRY_PACKAGE_SET(Make_Hydrogen_Exhaust, "装置向下排空气法收集氢气.SVO")
CHEMISTRY_PACKAGE_SET(Reduce_H2_CuO, "装置氢气还原CuO.SVO")
CHEMISTRY_PACKAGE_SET(Make_CO2, "装置制取二氧化碳.SVO")
CHEMISTRY_PACKAGE_SET(Reduce_CO_CuO, "装置CO还原CuO.SVO")
CHEMISTRY_PACKAGE_SET(Check_CO3, "装置碳酸根离子检验.SVO")
CHEMISTRY_PACKAGE_SET(Differ_Na2CO3_NaHCO3, "装置鉴别Na2CO3和NAHCO3.SVO")
CHEMISTRY_PACKAGE_SET(Heat_NaHCO3, "装置加热NaHCO3.SVO")
CHEMISTRY_PACKAGE_SET(Make_Cl2, "装置制取氯气.SVO")
CHEMISTRY_PACKAGE_SET(Reduce_CO_Fe2O3, "装置CO还原氧化铁.SVO")
CHEMISTRY_PACKAGE_SET(Make_Ethene, "装置乙烯的实验室制法.SVO")
CHEMISTRY_PACKAGE_SET(Distil_Petrol, "装置实验室蒸馏石油.SVO")
CHEMISTRY_PACKAGE_SET(Make_Acetic_Acid_Fat, "装置乙酸乙脂的制取.SVO")
CHEMISTRY_PACKAGE_SET(Gascollect_Vessel, "集气装置集气瓶.SVO")
CHEMISTRY_PACKAGE_SET(Gascollect_Vessel_Plus, "集气装置集气瓶带塞子.SVO")
CHEMISTRY_PACKAGE_SET(Gascollect_Vessel_Beaker, "集气装置集气瓶带液体烧杯.SVO")
CHEMISTRY_PACKAGE_SET(Gascollect_Tube, "集气装置试管带液体.SVO")
CHEMISTRY_PACKAGE_SET(Gascollect_Tube_Plus, "集气装置试管带塞子.SVO")
CHEMISTRY_PACKAGE_SET(Gascollect_Beaker, "集气装置烧杯带液体.SVO")
CHEMISTRY_PACKAGE_SET(Gascollect_Channel_Tube, "集气装置水槽带试管.SVO")
CHEMISTRY_PACKAGE_SET(Gascollect_Channel_Vessel, "集气装置水槽加集气瓶.SVO")
