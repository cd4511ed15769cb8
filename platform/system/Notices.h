// SPDX-License-Identifier: MIT
// The simple message box, behind a replaceable hook so that tests capture it and the GUI shows
// it in a real box.
#pragma once

#include <functional>
#include <string_view>

using TMessageHook = std::function<void(std::string_view text)>;

// Shows `text` through the installed hook; without one, writes it to stderr.
void ShowMessage(std::string_view text);
// Installs `hook` (empty for the default) and returns the one installed before.
TMessageHook SetMessageHook(TMessageHook hook);
