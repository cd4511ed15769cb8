// SPDX-License-Identifier: MIT
#include "PluginMetadata.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <string_view>

namespace {

// Finds Qt's metadata note in an ELF image and turns the CBOR map in it into plain fields and JSON
// text. FindNote walks the notes of the section, and ReadPluginMetadata takes the Qt version from
// the header and hands the rest to a CborReader. The reader is a cursor over the bytes: each read
// moves it on, so an item's head and its content have to be read in order and in full. Malformed
// input ends in the image's broken-file error.
constexpr std::uint32_t kNoteType = 0x74510001;
// The explicit length keeps the closing NUL, which the note's name size counts: 11 characters and
// the NUL make 12.
constexpr std::string_view kNoteOwner("qt-project!\0", 12);
// Bounds the recursion of Json. Arrays, maps, keys and tags each pass on a depth one higher, so
// even a long chain of tags ends in an error and not in an exhausted stack.
constexpr int kDeepestNesting = 64;
// Qt's keys of the plugin's CBOR map.
constexpr std::int64_t kIIDKey = 2, kClassNameKey = 3, kMetaDataKey = 4;

// Rounds up to a multiple of 4, as note fields are aligned: 12 stays 12, 13 becomes 16.
std::size_t Padded(std::size_t size) { return (size + 3) & ~std::size_t{3}; }

// One CBOR item read from the front of the bytes, as JSON text the way Qt's compact writer
// gives it.
class CborReader {
 public:
  CborReader(const ElfImage& image, std::span<const std::uint8_t> bytes) : image_(image), bytes_(bytes) {}

  struct Head {
    int Major;
    int Info;
    std::uint64_t Value;
  };

  // 0xff closes an item of indefinite length. At the end of the bytes this is false, so a loop
  // waiting for the break goes on to read a head and fails there as cut short.
  bool AtBreak() const { return at_ < bytes_.size() && bytes_[at_] == 0xff; }
  void SkipBreak() { ++at_; }

  // The top three bits give the major type, the low five the value itself or the size of the
  // number that follows. The bytes 0x19 0x01 0x00 give major 0 and info 25, hence 1 << 1 = 2 bytes
  // and the value 256. Info 31 leaves Value at 0, so callers must test Info before they use it as
  // a length.
  Head ReadHead() {
    const std::uint8_t first = Byte();
    Head head{first >> 5, first & 31, 0};
    if (head.Info < 24) head.Value = static_cast<std::uint64_t>(head.Info);
    else if (head.Info <= 27) head.Value = Number(std::size_t{1} << (head.Info - 24));
    else if (head.Info != 31) Broken("a reserved CBOR head");
    return head;
  }

  std::string Text(const Head& head) {
    if (head.Info == 31) {
      std::string text;
      while (!AtBreak()) {
        const Head chunk = ReadHead();
        // Chunks must have a length of their own, which also keeps this recursion to one level.
        if (chunk.Info == 31) Broken("a string chunk of no length");
        text += Text(chunk);
      }
      SkipBreak();
      return text;
    }
    if (head.Major != 2 && head.Major != 3) Broken("a text that is no string");
    // Compared with what is left, since adding a 64-bit length to at_ could wrap round.
    if (head.Value > bytes_.size() - at_) Broken("a string past the end of the note");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<std::size_t>(head.Value));
    at_ += static_cast<std::size_t>(head.Value);
    return text;
  }

  // The item as JSON text.
  std::string Json(int depth = 0) {
    if (depth > kDeepestNesting) Broken("metadata nested too deep");
    const Head head = ReadHead();
    switch (head.Major) {
      case 0: return std::to_string(head.Value);
      // CBOR stores a negative number as -1 - n, so a stored 9 is "-10". Values from 2^63 up do
      // not fit 64 signed bits and are held at the lowest one.
      case 1: return head.Value < (std::uint64_t{1} << 63) ? "-" + std::to_string(head.Value + 1) : std::string("-9223372036854775808");
      case 2: return Quoted(Base64Url(Text(head)));
      case 3: return Quoted(Text(head));
      case 4: return Array(head, depth);
      case 5: return Object(head, depth);
      case 6: return Json(depth + 1);  // a tag: its value as it is
      default: return Simple(head);
    }
  }

  // The map's entries as keys and undecoded JSON, keys A to Z as Qt's JSON objects keep them.
  std::map<std::string, std::string> Entries(const Head& head, int depth) {
    std::map<std::string, std::string> entries;
    for (std::uint64_t i = 0; head.Info == 31 ? !AtBreak() : i < head.Value; ++i) {
      // The key needs a statement of its own: in an assignment the right side is evaluated first,
      // so reading both in one would take the value before the key. A repeated key keeps its last
      // value.
      std::string key = KeyText(depth);
      entries[std::move(key)] = Json(depth + 1);
    }
    if (head.Info == 31) SkipBreak();
    return entries;
  }

  std::int64_t IntegerKey() {
    const Head head = ReadHead();
    if (head.Major == 0) return static_cast<std::int64_t>(head.Value);
    if (head.Major == 1) return -1 - static_cast<std::int64_t>(head.Value);
    Broken("a plugin metadata key that is no integer");
  }

  [[noreturn]] void Broken(const std::string& detail) const { image_.Broken("plugin metadata: " + detail); }

 private:
  const ElfImage& image_;
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;

  std::uint8_t Byte() {
    if (at_ >= bytes_.size()) Broken("cut short");
    return bytes_[at_++];
  }
  std::uint64_t Number(std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | Byte();
    return value;
  }

  std::string KeyText(int depth) {
    const std::size_t start = at_;
    const Head head = ReadHead();
    if (head.Major == 3) return Text(head);
    // Json reads the head itself, so the cursor goes back to it. An integer key 1 becomes the text
    // 1, which Object then quotes.
    at_ = start;
    return Json(depth + 1);
  }

  std::string Array(const Head& head, int depth) {
    std::string json = "[";
    for (std::uint64_t i = 0; head.Info == 31 ? !AtBreak() : i < head.Value; ++i) json += (i ? "," : "") + Json(depth + 1);
    if (head.Info == 31) SkipBreak();
    return json + "]";
  }

  std::string Object(const Head& head, int depth) {
    std::string json = "{";
    bool first = true;
    for (const auto& [key, value] : Entries(head, depth)) {
      // Only the key is quoted; the value is JSON text already.
      json += (first ? "" : ",") + Quoted(key) + ":" + value;
      first = false;
    }
    return json + "}";
  }

  std::string Simple(const Head& head) {
    if (head.Info == 20) return "false";
    if (head.Info == 21) return "true";
    // Takes in null, undefined and the simple values JSON has no word for; floats start at 25.
    if (head.Info < 25) return "null";
    double value = 0;
    if (head.Info == 27) std::memcpy(&value, &head.Value, sizeof value);
    else if (head.Info == 26) {
      float single = 0;
      const auto bits = static_cast<std::uint32_t>(head.Value);
      std::memcpy(&single, &bits, sizeof single);
      value = single;
    } else {
      value = HalfFloat(static_cast<std::uint16_t>(head.Value));
    }
    // JSON can write neither infinity nor NaN.
    if (!std::isfinite(value)) return "null";
    char text[32];
    // Gives the shortest digits that read back as the same double. It writes no closing NUL, hence
    // the end pointer.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
  }

  // For 0x3e00 the exponent is 15 and the mantissa 512, so 1536 * 2^-10 = 1.5. Exponent 31 yields
  // infinity for NaN as well, which Simple writes as null either way.
  static double HalfFloat(std::uint16_t bits) {
    const int exponent = (bits >> 10) & 31, mantissa = bits & 1023;
    const double magnitude = exponent == 0 ? std::ldexp(mantissa, -24)
                                           : exponent == 31 ? INFINITY : std::ldexp(mantissa + 1024, exponent - 25);
    return bits & 0x8000 ? -magnitude : magnitude;
  }

  // Each group of n bytes gives n + 1 digits, with no padding signs: the single byte 0xff gives
  // "_w".
  static std::string Base64Url(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
      const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
      std::uint32_t group = 0;
      for (std::size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0);
      for (std::size_t k = 0; k <= n; ++k) text += kDigits[(group >> (18 - 6 * k)) & 63];
    }
    return text;
  }

  // A JSON string as Qt's writer escapes it: quote, backslash and control characters.
  static std::string Quoted(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
      switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\b': json += "\\b"; break;
        case '\f': json += "\\f"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
          // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
          // text would be escaped as control characters.
          if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            json += "\\u00";
            json += kHex[(c >> 4) & 15];
            json += kHex[c & 15];
          } else {
            json += c;
          }
      }
    }
    return json + "\"";
  }
};

// The note's description: Qt's header (metadata version, Qt's major and minor version, the
// architecture's requirements), then the CBOR map.
std::optional<std::span<const std::uint8_t>> FindNote(const ElfImage& image) {
  const std::span<const std::uint8_t> section = image.SectionNamed(".note.qt.metadata");
  std::size_t at = 0;
  // at never passes the section's size, so the subtraction cannot wrap.
  while (section.size() - at >= 12) {
    const std::uint64_t nameSize = image.Unsigned(section.subspan(at, 4));
    const std::uint64_t descSize = image.Unsigned(section.subspan(at + 4, 4));
    const std::uint64_t type = image.Unsigned(section.subspan(at + 8, 4));
    at += 12;
    if (nameSize > section.size() - at || Padded(nameSize) > section.size() - at) image.Broken("a note past its section");
    const std::string_view name(reinterpret_cast<const char*>(section.data() + at), nameSize);
    at += Padded(nameSize);
    if (descSize > section.size() - at) image.Broken("a note past its section");
    if (name == kNoteOwner && type == kNoteType) return section.subspan(at, descSize);
    // The last note may lack its padding: with 5 bytes left and a description of 5, the step is 5
    // and not 8.
    at += std::min<std::size_t>(Padded(descSize), section.size() - at);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PluginMetadata> ReadPluginMetadata(const ElfImage& image) {
  const std::optional<std::span<const std::uint8_t>> note = FindNote(image);
  if (!note) return std::nullopt;
  if (note->size() < 4) image.Broken("plugin metadata: cut short");
  PluginMetadata metadata;
  metadata.QtMajor = (*note)[1];
  metadata.QtMinor = (*note)[2];
  CborReader cbor(image, note->subspan(4));
  const CborReader::Head map = cbor.ReadHead();
  if (map.Major != 5) cbor.Broken("no map");
  for (std::uint64_t i = 0; map.Info == 31 ? !cbor.AtBreak() : i < map.Value; ++i) {
    const std::int64_t key = cbor.IntegerKey();
    // Each branch consumes exactly one value, also for a key of no interest; otherwise the next
    // key would be read from the middle of it.
    if (key == kIIDKey) metadata.IID = cbor.Text(cbor.ReadHead());
    else if (key == kClassNameKey) metadata.ClassName = cbor.Text(cbor.ReadHead());
    else if (key == kMetaDataKey) metadata.MetaDataJson = cbor.Json();
    else cbor.Json();
  }
  // Only a JSON object counts as metadata; anything else is treated as none.
  if (metadata.MetaDataJson.size() && metadata.MetaDataJson[0] != '{') metadata.MetaDataJson.clear();
  return metadata;
}
