// SPDX-License-Identifier: MIT
// How a type name too long for its place is cut.
#pragma once

#include <QFontMetrics>
#include <QString>

// `name` cut in the middle to at most `width` pixels: a qualified name keeps its last part from
// the last "::" on whole where that part fits, so that the names of one scope stay apart.
QString NameCut(const QFontMetrics& metrics, const QString& name, int width);
