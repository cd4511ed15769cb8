// SPDX-License-Identifier: MIT
// Records of the enumerations of the type-information system itself, whose value names the
// describer prints in "Kind", "Type" and "MethodKind" lines: the class library's four, and the
// two that name the meta-object system's kinds and wide integer storage.
#pragma once

#include "TypeInfoBuilder.h"

const TypeInfoBlock& PlatformEnumerationTypes();
const TypeInfoRecord* TypeKindRecord();
const TypeInfoRecord* OrdTypeRecord();
const TypeInfoRecord* FloatTypeRecord();
const TypeInfoRecord* MethodKindRecord();
const TypeInfoRecord* MetaTypeKindRecord();
const TypeInfoRecord* WideOrdTypeRecord();

// The name of a Kind byte: TTypeKind's names, and TMetaTypeKind's from kFirstMetaTypeKind on;
// empty for a value that neither names.
std::string_view TypeKindName(std::uint8_t kind);
// The name of a StorageType byte: TOrdType's names, and TWideOrdType's from kFirstWideOrdType on.
std::string_view OrdTypeName(std::uint8_t storage);
