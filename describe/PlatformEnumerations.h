// Records of the four enumerations of the type-information system itself, whose value names
// the describer prints in "Kind", "Type" and "MethodKind" lines.
#pragma once

#include "TypeInfoBuilder.h"

const TypeInfoBlock& PlatformEnumerationTypes();
const TypeInfoRecord* TypeKindRecord();
const TypeInfoRecord* OrdTypeRecord();
const TypeInfoRecord* FloatTypeRecord();
const TypeInfoRecord* MethodKindRecord();
