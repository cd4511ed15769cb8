// SPDX-License-Identifier: MIT
// The class library's run-time type information: one record per type, built once and shared
// for the whole run.
#pragma once

#include "TypeInfoBuilder.h"

#include <string_view>

// Every record of the class library. The first call lays out the block; a declaration that
// names a type nobody declares fails here with a TypeInfoError that names it.
const TypeInfoBlock& ClassLibraryTypes();

// The record whose Name is exactly `name`, or nullptr.
const TypeInfoRecord* TypeInfoOf(std::string_view name);
