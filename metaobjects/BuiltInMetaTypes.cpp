// SPDX-License-Identifier: MIT
#include "BuiltInMetaTypes.h"

#include "TypeInfoBuilder.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

namespace {

// Holds a table of Qt's built-in meta types sorted by id, with a smaller table of aliases, and
// answers lookups by id or by name. A lookup by id is a binary search; a lookup by name compares
// text through both tables, and an alias leads to an id that goes through the same search. An
// entry of the describer's own kinds carries a function that declares its record on a
// TypeInfoBuilder, and the others leave it null, which is how FindBasicMetaType tells them apart.
// The tables are constants of static storage, so the pointers handed out stay valid for the whole
// run and nobody frees them.
constexpr std::uint64_t kAllBits = std::numeric_limits<std::uint64_t>::max();
// The cast keeps the bits: the lowest value becomes 0x8000000000000000, which as an unsigned
// number is greater than kInt64High. The two make a range only when read as signed, so they go
// with otSQWord.
constexpr std::uint64_t kInt64Low = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min());
constexpr std::uint64_t kInt64High = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
// long has 8 bytes on 64-bit Linux and 4 on 64-bit Windows, so the records of long and ulong
// follow the build's own long.
constexpr bool kWideLong = sizeof(long) == 8;

// A 4-byte long gets the same kind and range as int; an 8-byte one gets those of qlonglong.
void SignedLong(TypeInfoBuilder& b, std::string_view name) {
  if (kWideLong)
    b.WideOrdinal(name, otSQWord, kInt64Low, kInt64High);
  else
    b.Ordinal(name, tkInteger, otSLong, INT_MIN, INT_MAX);
}

// Both widths go through WideOrdinal, as uint does: UINT_MAX, 4294967295, is past what a signed
// 32-bit bound can hold.
void UnsignedLong(TypeInfoBuilder& b, std::string_view name) {
  b.WideOrdinal(name, kWideLong ? otUQWord : otULong, 0, kWideLong ? kAllBits : UINT_MAX);
}

using B = TypeInfoBuilder&;
using N = std::string_view;

// From Qt 6's QMetaType: id, name, type flags, size in bytes, and for a type of the describer's
// own kinds how its record is declared. Ordered by id, so that a search halves. qfloat16 is Qt
// 6.5's.
constexpr BuiltInMetaType kBuiltIn[] = {
    {1, "bool", 0x4, 1, [](B b, N n) { b.Enumeration(n, "(false, true)"); }},
    {2, "int", 0x4, 4, [](B b, N n) { b.Ordinal(n, tkInteger, otSLong, INT_MIN, INT_MAX); }},
    {3, "uint", 0x4, 4, [](B b, N n) { b.WideOrdinal(n, otULong, 0, UINT_MAX); }},
    {4, "qlonglong", 0x4, 8, [](B b, N n) { b.WideOrdinal(n, otSQWord, kInt64Low, kInt64High); }},
    {5, "qulonglong", 0x4, 8, [](B b, N n) { b.WideOrdinal(n, otUQWord, 0, kAllBits); }},
    {6, "double", 0x4, 8, [](B b, N n) { b.Float(n, ftDouble); }},
    {7, "QChar", 0x4, 2, [](B b, N n) { b.Ordinal(n, tkWChar, otUWord, 0, 0xFFFF); }},
    {8, "QVariantMap", 0x7, 8},
    {9, "QVariantList", 0x7, 24},
    {10, "QString", 0x7, 24, [](B b, N n) { b.KindOnly(n, tkLWString); }},
    {11, "QStringList", 0x7, 24},
    {12, "QByteArray", 0x7, 24, [](B b, N n) { b.KindOnly(n, tkLString); }},
    {13, "QBitArray", 0x7, 24},
    {14, "QDate", 0x7, 8},
    {15, "QTime", 0x7, 4},
    {16, "QDateTime", 0x7, 8},
    {17, "QUrl", 0x7, 8},
    {18, "QLocale", 0x207, 8},
    {19, "QRect", 0x7, 16},
    {20, "QRectF", 0x7, 32},
    {21, "QSize", 0x7, 8},
    {22, "QSizeF", 0x7, 16},
    {23, "QLine", 0x4, 16},
    {24, "QLineF", 0x4, 32},
    {25, "QPoint", 0x4, 8},
    {26, "QPointF", 0x4, 16},
    {28, "QVariantHash", 0x7, 8},
    {29, "QEasingCurve", 0x207, 8},
    {30, "QUuid", 0x4, 16},
    {31, "void*", 0x804, 8},
    {32, "long", 0x4, 8, SignedLong},
    {33, "short", 0x4, 2, [](B b, N n) { b.Ordinal(n, tkInteger, otSWord, SHRT_MIN, SHRT_MAX); }},
    {34, "char", 0x4, 1, [](B b, N n) { b.Ordinal(n, tkChar, CHAR_MIN < 0 ? otSByte : otUByte, CHAR_MIN, CHAR_MAX); }},
    {35, "ulong", 0x4, 8, UnsignedLong},
    {36, "ushort", 0x4, 2, [](B b, N n) { b.Ordinal(n, tkInteger, otUWord, 0, USHRT_MAX); }},
    {37, "uchar", 0x4, 1, [](B b, N n) { b.Ordinal(n, tkInteger, otUByte, 0, UCHAR_MAX); }},
    {38, "float", 0x4, 4, [](B b, N n) { b.Float(n, ftSingle); }},
    {39, "QObject*", 0x80c, 8},
    {40, "signed char", 0x4, 1, [](B b, N n) { b.Ordinal(n, tkInteger, otSByte, SCHAR_MIN, SCHAR_MAX); }},
    {41, "QVariant", 0x7, 32, [](B b, N n) { b.KindOnly(n, tkVariant); }},
    {42, "QModelIndex", 0x7, 24},
    {43, "void", 0x0, 0},
    {44, "QRegularExpression", 0x7, 8},
    {45, "QJsonValue", 0x7, 24},
    {46, "QJsonObject", 0x7, 8},
    {47, "QJsonArray", 0x7, 8},
    {48, "QJsonDocument", 0x7, 8},
    {49, "QByteArrayList", 0x7, 24},
    {50, "QPersistentModelIndex", 0x7, 8},
    {51, "std::nullptr_t", 0x4, 8},
    {52, "QCborSimpleType", 0x114, 1},
    {53, "QCborValue", 0x207, 24},
    {54, "QCborArray", 0x7, 8},
    {55, "QCborMap", 0x7, 8},
    {56, "char16_t", 0x4, 2, [](B b, N n) { b.Ordinal(n, tkWChar, otUWord, 0, 0xFFFF); }},
    {57, "char32_t", 0x4, 4, [](B b, N n) { b.WideOrdinal(n, otULong, 0, UINT_MAX); }},
    {58, "QVariantPair", 0x7, 64},
    {63, "qfloat16", 0x4, 2},
    {4096, "QFont", 0x207, 16},
    {4097, "QPixmap", 0x7, 24},
    {4098, "QBrush", 0x7, 8},
    {4099, "QColor", 0x7, 16},
    {4100, "QPalette", 0x207, 16},
    {4101, "QIcon", 0x7, 8},
    {4102, "QImage", 0x207, 24},
    {4103, "QPolygon", 0x7, 24},
    {4104, "QRegion", 0x7, 8},
    {4105, "QBitmap", 0x7, 24},
    {4106, "QCursor", 0x7, 8},
    {4107, "QKeySequence", 0x207, 8},
    {4108, "QPen", 0x7, 8},
    {4109, "QTextLength", 0x4, 16},
    {4110, "QTextFormat", 0x207, 16},
    {4112, "QTransform", 0x7, 80},
    {4113, "QMatrix4x4", 0x4, 68},
    {4114, "QVector2D", 0x4, 8},
    {4115, "QVector3D", 0x4, 12},
    {4116, "QVector4D", 0x4, 16},
    {4117, "QQuaternion", 0x4, 16},
    {4118, "QPolygonF", 0x7, 24},
    {4119, "QColorSpace", 0x207, 8},
    {8192, "QSizePolicy", 0x204, 4},
};

// Qt's other names of built-in types, and the compiler's spellings of them.
constexpr std::pair<std::string_view, std::int32_t> kAliases[] = {
    {"unsigned long", 35}, {"unsigned int", 3}, {"unsigned short", 36}, {"unsigned char", 37},
    {"long long", 4}, {"unsigned long long", 5}, {"qint8", 40}, {"quint8", 37}, {"qint16", 33},
    {"quint16", 36}, {"qint32", 2}, {"quint32", 3}, {"qint64", 4}, {"quint64", 5},
    {"QList<QVariant>", 9}, {"QMap<QString,QVariant>", 8}, {"QHash<QString,QVariant>", 28},
    {"QPair<QVariant,QVariant>", 58}, {"std::pair<QVariant,QVariant>", 58}, {"QList<QByteArray>", 49},
    {"QList<QString>", 11}, {"decltype(nullptr)", 51},
};

}  // namespace

// The search finds the first entry whose id is not less than the one asked for, and ids have gaps,
// so the id must be compared again: 27 lands on QVariantHash, 28, and gives nullptr. An entry put
// into kBuiltIn out of order could be missed without any error.
const BuiltInMetaType* BuiltInMetaTypeOf(std::int32_t id) {
  const auto* found = std::lower_bound(std::begin(kBuiltIn), std::end(kBuiltIn), id,
                                       [](const BuiltInMetaType& type, std::int32_t key) { return type.Id < key; });
  // The end is tested first, since an id above the last entry's lands there and must not be read.
  return found != std::end(kBuiltIn) && found->Id == id ? found : nullptr;
}

// A non-null result has a Declare that can be called without a test. 2 gives the entry of int; 8,
// QVariantMap, is built in but has no Declare, so it gives nullptr like an unknown id.
const BuiltInMetaType* FindBasicMetaType(std::int32_t id) {
  const BuiltInMetaType* type = BuiltInMetaTypeOf(id);
  return type != nullptr && type->Declare != nullptr ? type : nullptr;
}

// Own names are tried before aliases, and apart from blanks after commas the match is exact, case
// included. "quint8" is no entry's own name, so it is found as an alias of 37 and gives the entry
// of uchar.
const BuiltInMetaType* BuiltInMetaTypeNamed(std::string_view name) {
  std::string compact;  // "QMap<QString, QVariant>" as Qt writes it, without the blank
  // Only a blank straight after a comma goes, so "unsigned int" and "signed char" keep theirs and
  // can match. The character before is looked up in name, not in compact: of two blanks after a
  // comma the second stays.
  for (std::size_t i = 0; i < name.size(); ++i)
    if (!(name[i] == ' ' && i > 0 && name[i - 1] == ',')) compact += name[i];
  // The loop variable has to be a reference, because its address is returned and must be that of
  // the table's entry.
  for (const BuiltInMetaType& type : kBuiltIn)
    if (type.Name == compact) return &type;
  // Several spellings can share one id. Each id here must be in kBuiltIn, or an alias that matches
  // would still give nullptr.
  for (const auto& [alias, id] : kAliases)
    if (alias == compact) return BuiltInMetaTypeOf(id);
  return nullptr;
}
