// The persistent base class: an object that publishes properties by name, so that its settings
// can be saved and loaded as text.
#pragma once

#include "TObject.h"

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

class TPersistent : public TObject {
 public:
  // In the order in which they are saved and loaded; none by default.
  virtual std::span<const TPublishedProperty> PublishedProperties() const;
};
