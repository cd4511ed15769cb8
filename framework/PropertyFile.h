// Saving and loading an object's published properties as a plain text file: one line
// "Name=value" per stored property, in the object's order. In values, '%', CR and LF are written
// as %25, %0D and %0A.
#pragma once

#include "TPersistent.h"

#include <string>

// Raises EInOutError naming the file.
void SavePublishedProperties(const TPersistent& object, const std::string& fileName);
// Writes each property of the file, in the file's order. A line that names no published
// property, or a value that the property refuses, raises EInOutError naming the file and line.
void LoadPublishedProperties(TPersistent& object, const std::string& fileName);
