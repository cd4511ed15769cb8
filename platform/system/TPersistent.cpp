#include "TPersistent.h"

std::span<const TPublishedProperty> TPersistent::PublishedProperties() const { return {}; }
