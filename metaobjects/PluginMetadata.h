// SPDX-License-Identifier: MIT
// What a Qt 6 plugin says of itself in its metadata note (section .note.qt.metadata, owner
// "qt-project!"): the Qt it was built with, its IID, its class and the metadata its author
// wrote, decoded from CBOR without running anything of the file.
#pragma once

#include "ElfImage.h"

#include <optional>
#include <string>

struct PluginMetadata {
  int QtMajor = 0, QtMinor = 0;
  std::string IID;
  std::string ClassName;
  // The author's metadata as compact JSON with its keys A to Z, as Qt hands it out; empty when
  // the plugin has none.
  std::string MetaDataJson;
};

// The plugin's metadata; nullopt when the file has no such note. A note that is cut short or
// not well-formed CBOR is a broken-file error.
std::optional<PluginMetadata> ReadPluginMetadata(const ElfImage& image);
