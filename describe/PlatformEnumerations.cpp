#include "PlatformEnumerations.h"

const TypeInfoBlock& PlatformEnumerationTypes() {
  static const TypeInfoBlock block = [] {
    TypeInfoBuilder b;
    b.Enumeration("TTypeKind",
                  "(tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, "
                  "tkMethod, tkWChar, tkLString, tkLWString, tkVariant)");
    b.Enumeration("TOrdType", "(otSByte, otUByte, otSWord, otUWord, otSLong)");
    b.Enumeration("TFloatType", "(ftSingle, ftDouble, ftExtended, ftComp, ftCurr)");
    b.Enumeration("TMethodKind", "(mkProcedure, mkFunction)");
    return b.Build();
  }();
  return block;
}

// Looked up once each: the describer asks for them on every line.
const TypeInfoRecord* TypeKindRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TTypeKind");
  return record;
}
const TypeInfoRecord* OrdTypeRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TOrdType");
  return record;
}
const TypeInfoRecord* FloatTypeRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TFloatType");
  return record;
}
const TypeInfoRecord* MethodKindRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TMethodKind");
  return record;
}
