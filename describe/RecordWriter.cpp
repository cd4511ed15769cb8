// SPDX-License-Identifier: MIT
// The builder's last step: each declaration as its record's bytes, packed and little-endian,
// references as distances from the reference field to the record they name.
#include "BuilderSteps.h"

#include <algorithm>

namespace builder {

// Writes the records in one pass: a reference to a record is filled in once every record's
// place is known.
class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) { U8(v & 0xFF), U8(v >> 8); }
  void U16(std::size_t count) { U16(static_cast<std::uint16_t>(count)); }
  void S32(std::int32_t v) { Little(static_cast<std::uint32_t>(v), 4); }
  void U64(std::uint64_t v) { Little(v, 8); }
  void Zeros(int n) { bytes_.insert(bytes_.end(), n, 0); }
  void Short(std::string_view s) {
    U8(static_cast<std::uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  // A reference to the record named `target`, which must outlive the writer.
  void Reference(std::string_view target) {
    references_.push_back({bytes_.size(), target});
    S32(0);
  }
  // Fills in every reference from the records' places by name.
  void ResolveReferences(const std::unordered_map<std::string_view, std::size_t>& offsets) {
    for (const auto& [at, target] : references_) {
      const auto it = offsets.find(target);
      if (it == offsets.end()) throw TypeInfoError("a record refers to " + std::string(target) + ", which is not declared");
      PutS32(at, static_cast<std::int32_t>(static_cast<std::int64_t>(it->second) - static_cast<std::int64_t>(at)));
    }
  }
  void NoReference() { S32(0); }
  // A reference to a place of the same record that is written later: Patch() sets it.
  std::size_t PlaceholderReference() {
    const std::size_t here = bytes_.size();
    S32(0);
    return here;
  }
  void Patch(std::size_t at) { PutS32(at, static_cast<std::int32_t>(bytes_.size() - at)); }
  std::size_t Size() const { return bytes_.size(); }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  void Little(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void PutS32(std::size_t at, std::int32_t v) {
    const auto bits = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  std::vector<std::uint8_t> bytes_;
  std::vector<std::pair<std::size_t, std::string_view>> references_;  // where, to which record
};

}  // namespace builder

using builder::ByteWriter;

namespace {

void WriteOrdinal(ByteWriter& out, const builder::Decl& decl) {
  out.U8(decl.Storage);
  out.S32(decl.Low);
  out.S32(decl.High);
  if (decl.Kind != tkEnumeration) return;
  out.Reference(decl.Base.empty() ? decl.Name : decl.Base);
  for (const std::string& value : decl.Values) out.Short(value);
}

void WriteMethodType(ByteWriter& out, const builder::MethodSignature& signature) {
  out.U8(signature.Kind);
  out.U8(static_cast<std::uint8_t>(signature.Parameters.size()));
  for (const auto& p : signature.Parameters) {
    out.U8(p.Flags);
    out.Short(p.Name);
    out.Short(p.TypeName);
  }
  if (signature.Kind == mkFunction) out.Short(signature.Result);
}

void WriteEnumeratorList(ByteWriter& out, const std::vector<std::string>& enumerators) {
  out.U16(enumerators.size());
  for (const std::string& e : enumerators) out.Reference(e);
}

void WriteEnumerator(ByteWriter& out, const builder::Decl& decl) {
  out.Reference(decl.Scope);
  out.U8(decl.EnumeratorFlags);
  out.Short(decl.EnumName);
  out.U16(decl.Keys.size());
  for (const TypeInfoBuilder::EnumeratorKey& key : decl.Keys) {
    out.S32(key.Value);
    out.Short(key.Key);
  }
}

void WriteMetaMethod(ByteWriter& out, const TypeInfoBuilder::ClassDecl::MetaMethodDecl& m) {
  out.U8(m.Kind);
  out.U8(m.Access);
  out.U8(m.Flags);
  out.U16(m.Revision);
  out.U8(m.DefaultCount);
  out.Short(m.Name);
  out.Short(m.ReturnTypeName);
  out.U8(static_cast<std::uint8_t>(m.Parameters.size()));
  for (const auto& [type, name] : m.Parameters) {
    out.Short(type);
    out.Short(name);
  }
}

// The order of a class's own property table: a meta-object class keeps it in the order its
// description lists it, by name A to Z ignoring case and one name's in index order, so that a
// description reads it straight through; the class library's keeps declaration order.
std::vector<const builder::ResolvedProperty*> OwnTableOrder(const builder::ResolvedClass& resolved, bool meta) {
  std::vector<const builder::ResolvedProperty*> order;
  order.reserve(resolved.Own.size());
  for (const builder::ResolvedProperty& p : resolved.Own) order.push_back(&p);
  if (meta)
    std::stable_sort(order.begin(), order.end(), [](const builder::ResolvedProperty* a, const builder::ResolvedProperty* b) {
      return CompareTextAscii(a->Name, b->Name) < 0;
    });
  return order;
}

}  // namespace

TypeInfoBuilder::RecordWriter::RecordWriter(const Resolver::Decls& decls, const Resolver& resolver)
    : decls_(decls), resolver_(resolver) {}

builder::Layout TypeInfoBuilder::RecordWriter::LayOut() const {
  builder::Layout layout;
  layout.Offsets.reserve(decls_.size());
  std::unordered_map<std::string_view, std::size_t> byName;
  byName.reserve(decls_.size());
  ByteWriter out;
  for (const auto& owned : decls_) {
    layout.Offsets.push_back(out.Size());
    byName.emplace(owned->Name, out.Size());
    Write(out, *owned);
  }
  out.ResolveReferences(byName);
  layout.Bytes = std::move(out.Bytes());
  return layout;
}

void TypeInfoBuilder::RecordWriter::Write(ByteWriter& out, const Decl& declared) const {
  const Decl& decl = resolver_.Resolved(declared);
  out.U8(decl.Kind);
  out.Short(decl.Name);
  switch (decl.Kind) {
    case tkInteger: case tkChar: case tkWChar: case tkEnumeration: WriteOrdinal(out, decl); break;
    case tkFloat: out.U8(decl.FloatFormat); break;
    case tkString: out.U8(decl.MaxLength); break;
    case tkSet:
      out.U8(decl.Storage);
      out.Reference(decl.Element);
      break;
    case tkClass: WriteClass(out, decl); break;
    case tkNamespace:
      out.Short(decl.Unit);
      WriteEnumeratorList(out, decl.Enumerators);
      break;
    case tkEnumerator: case tkFlags: WriteEnumerator(out, decl); break;
    case tkValueType:
      out.S32(decl.MetaTypeId);
      out.S32(decl.Size);
      break;
    case tkInt64:
      out.U8(decl.Storage);
      out.U64(decl.LowBits);
      out.U64(decl.HighBits);
      break;
    case tkMethod: WriteMethodType(out, decl.Signature); break;
    default: break;
  }
}

void TypeInfoBuilder::RecordWriter::WriteClass(ByteWriter& out, const Decl& decl) const {
  const ClassDecl& cls = *decl.Class;
  const builder::ResolvedClass& resolved = resolver_.ResolvedClassOf(decl);
  // The class library leaves the class reference at 0; a meta-object class refers to its
  // meta data there.
  const std::size_t metaReference = cls.meta_ ? out.PlaceholderReference() : (out.NoReference(), 0);
  if (cls.parent_.empty())
    out.NoReference();
  else
    out.Reference(cls.parent_);
  out.U16(resolved.All.size());
  out.Short(cls.unit_);
  out.U16(resolved.Own.size());
  const std::vector<const builder::ResolvedProperty*> order = OwnTableOrder(resolved, cls.meta_);
  for (const builder::ResolvedProperty* p : order) {
    out.Reference(p->TypeName);
    out.Zeros(typeinfo::kPropertyAccessSize);
    out.U16(p->Index);
    out.Short(p->Name);
  }
  if (!cls.meta_) return;
  out.Patch(metaReference);
  WriteMetaData(out, cls, resolved, order);
}

void TypeInfoBuilder::RecordWriter::WriteMetaData(ByteWriter& out, const ClassDecl& cls,
                                                  const builder::ResolvedClass& resolved,
                                                  const std::vector<const builder::ResolvedProperty*>& order) const {
  out.U16(resolved.DeclaredAgainCount);
  out.U16(resolved.EnumeratorCount);
  out.U16(cls.classInfos_.size());
  out.U16(resolved.MethodCount);
  out.U16(cls.methods_.size());
  const std::size_t classInfos = out.PlaceholderReference(), methods = out.PlaceholderReference();
  WriteEnumeratorList(out, cls.enumerators_);
  for (const builder::ResolvedProperty* p : order) {
    out.U16(p->Attributes);
    out.U16(p->Revision);
    out.Short(p->NotifySignal);
  }
  out.Patch(classInfos);
  for (const auto& [name, value] : cls.classInfos_) {
    out.Short(name);
    out.Short(value);
  }
  out.Patch(methods);
  for (const auto& m : cls.methods_) WriteMetaMethod(out, m);
}
