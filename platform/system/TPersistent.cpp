// SPDX-License-Identifier: MIT
#include "TPersistent.h"

// An empty span, so a class without an override saves nothing.
std::span<const TPublishedProperty> TPersistent::PublishedProperties() const { return {}; }

std::unique_ptr<TPersistentState> TPersistent::SavedState() const { return nullptr; }
