// SPDX-License-Identifier: MIT
// Standard output and error as byte streams: a line end is the one byte the program writes, on
// every machine (Windows would otherwise write CR LF for it).
#pragma once

void UseBinaryStandardStreams();
