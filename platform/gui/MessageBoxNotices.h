// SPDX-License-Identifier: MIT
// Shows the platform's simple message (ShowMessage) in a Qt message box.
#pragma once

// Installs the message-box hook of ShowMessage.
void InstallMessageBoxNotices();
