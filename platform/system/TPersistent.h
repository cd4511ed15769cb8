// SPDX-License-Identifier: MIT
// The persistent base class: an object that publishes properties by name, so that its settings
// can be saved and loaded as text.
#pragma once

#include "TObject.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

class TPersistent;

struct TPublishedProperty {
  const char* Name;
  std::string (*Read)(const TPersistent& object);
  // Raises std::invalid_argument for a text that is no value of the property.
  void (*Write)(TPersistent& object, std::string_view value);
  // Whether the property is saved with the object; null means always.
  bool (*Stored)(const TPersistent& object);
  // Raises std::invalid_argument for a text that Write would refuse, changing nothing; null when
  // Write takes every text. Lets a loader check a whole file before it writes anything.
  void (*Check)(std::string_view value) = nullptr;
};

// A copy of what an object's properties stand for, taken before a load writes them.
class TPersistentState {
 public:
  virtual ~TPersistentState() = default;
  // Puts the copy back whole, as if the writes since it was taken had never happened.
  virtual void Restore() = 0;
};

class TPersistent : public TObject {
 public:
  // In the order in which they are saved and loaded; none by default.
  virtual std::span<const TPublishedProperty> PublishedProperties() const;
  // What a load puts back when a write fails part way through the file; null (the default) for
  // an object that cannot go back.
  virtual std::unique_ptr<TPersistentState> SavedState() const;
};
