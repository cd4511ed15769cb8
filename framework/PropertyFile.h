// SPDX-License-Identifier: MIT
// Saving and loading an object's published properties as a plain text file: one line
// "Name=value" per stored property, in the object's order. In values, '%', CR and LF are written
// as %25, %0D and %0A. Lines end with LF or CR LF.
#pragma once

#include "TPersistent.h"

#include <string>
#include <string_view>

// The name, beside the settings file, under which a save writes the new file: the file's name
// and ".$$$", its name cut where both would not fit in one path component.
std::string TemporarySettingsFileName(const std::string& fileName);
// The same with ".$$2", used when the first one is the settings file itself (a link to it).
std::string AlternateTemporarySettingsFileName(const std::string& fileName);

// Writes a new file and puts it in the place of the old one in one step (ReplaceFile), so the
// file holds the old or the new settings at every moment. Raises EInOutError naming the file.
void SavePublishedProperties(const TPersistent& object, const std::string& fileName);
// Checks the whole file, then writes each property of it, in the file's order. A file that is no
// regular file or larger than 1 MiB, a line that names no published property or names one a
// second time, a value that the property refuses or a NUL byte raise EInOutError naming the
// file and line, and then nothing has been written; the first faulty line ends the reading.
// A write that fails (a file the setting names cannot load) puts back the object's saved state
// (SavedState) and raises EInOutError naming the file, the line and the cause.
void LoadPublishedProperties(TPersistent& object, const std::string& fileName);
// The same for a file's text already read; `fileName` names it in errors.
void LoadPublishedPropertiesFromText(TPersistent& object, std::string_view text, const std::string& fileName);
