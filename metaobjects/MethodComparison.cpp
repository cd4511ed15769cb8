// SPDX-License-Identifier: MIT
// Methods matched as Qt finds them: by name and parameter types. One that is not found so is
// the same method changed when a defaulted parameter was added, or when it is the only one of
// its name on each side.
#include "ComparisonSteps.h"

#include "LineWriter.h"
#include "MemberListings.h"
#include "MetaWords.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace comparison {
namespace {

// Reports how a class's own methods differ between an older and a newer record. CompareMethods
// lists both sides, then pairs them in two passes: MatchSignatures takes equal keys, and
// MatchChangedSignatures looks for a changed form of what is left. The Matched marks carry the
// result from pass to pass, so the exact pass has to run first, or a changed form could claim a
// method that has an exact partner. What stays unmatched at the end becomes a removed or an added
// row.
struct Method {
  MetaMethod Meta;
  std::string Key;  // name(type,type)
  std::vector<std::string_view> Types;
  bool Matched = false;

  std::string_view Name() const { return Meta.Name; }
  int Least() const { return Meta.ParameterCount - Meta.DefaultCount; }  // arguments a call needs
};

std::vector<Method> OwnMethods(const TypeInfoRecord* classRecord) {
  std::vector<Method> methods;
  ForEachOwnMethod(ReadClassMetaData(classRecord), [&](const MetaMethod& meta) {
    Method method{meta, std::string(meta.Name) + '(', {}};
    ForEachParameter(meta, [&](const MetaParameter& parameter) {
      // Types still lacks this parameter here, so the first one gets no comma: "move(" grows to
      // "move(int", then "move(int,int".
      if (!method.Types.empty()) method.Key += ',';
      method.Key += parameter.TypeName;
      method.Types.push_back(parameter.TypeName);
    });
    method.Key += ')';
    methods.push_back(std::move(method));
  });
  return methods;
}

std::string MethodText(const MetaMethod& method) {
  // The sink drops whatever it is handed; the text is taken from the writer's own buffer.
  describer::LineWriter line([](void*, std::string_view) {}, nullptr);
  describer::AppendMetaMethod(line, method);
  return std::string(line.Text());
}

std::string_view KindLabel(const Method& method) { return MethodKindWordsOf(method.Meta.MethodKind).Label; }

// Every call the old method takes, the new one takes too.
bool Extends(const Method& older, const Method& newer) {
  // From f(int) to f(int, int = 0) the least count stays 2 - 1 = 1, so old calls still fit;
  // without the default it would be 2 and the test fails. The size test comes first because
  // std::equal reads as many new types as there are old ones.
  return newer.Types.size() > older.Types.size() && newer.Least() <= older.Least() &&
         std::equal(older.Types.begin(), older.Types.end(), newer.Types.begin());
}

void CompareAspects(const Method& older, const Method& newer, ChangeList& changes) {
  const std::string member = MethodText(older.Meta);
  const MetaMethod &was = older.Meta, &is = newer.Meta;
  if (was.MethodKind != is.MethodKind)
    changes.Add(was.MethodKind == mtMethod && is.MethodKind == mtSlot ? ChangeRow::MethodBecameSlot
                                                                      : ChangeRow::MethodKindChanged,
                KindLabel(older), member, KindLabel(older), KindLabel(newer));
  if (was.ReturnTypeName != is.ReturnTypeName)
    changes.Add(ChangeRow::ResultTypeChanged, KindLabel(older), member, was.ReturnTypeName, is.ReturnTypeName);
  // Relies on access values that grow from narrow to wide.
  if (was.Access != is.Access)
    changes.Add(is.Access < was.Access ? ChangeRow::AccessNarrowed : ChangeRow::AccessWidened, KindLabel(older), member,
                AccessWord(was.Access), AccessWord(is.Access));
  if (was.Revision != is.Revision)
    changes.Add(ChangeRow::MethodRevisionChanged, KindLabel(older), member, RevisionWords(was.Revision),
                RevisionWords(is.Revision));
}

void CompareSameSignature(const Method& older, const Method& newer, ChangeList& changes) {
  CompareAspects(older, newer, changes);
  // From f(int, int = 0) to f(int, int) the count drops from 1 to 0: a default lost.
  if (older.Meta.DefaultCount != newer.Meta.DefaultCount)
    changes.Add(newer.Meta.DefaultCount < older.Meta.DefaultCount ? ChangeRow::DefaultLost : ChangeRow::DefaultAdded,
                KindLabel(older), older.Name(), MethodText(older.Meta), MethodText(newer.Meta));
}

std::ptrdiff_t Unmatched(const std::vector<Method>& methods, std::string_view name) {
  return std::ranges::count_if(methods, [&](const Method& m) { return !m.Matched && m.Name() == name; });
}

// The unmatched new method that is the old one changed, or nullptr.
Method* ChangedFrom(const Method& older, const std::vector<Method>& olds, std::vector<Method>& news) {
  Method* single = nullptr;
  for (Method& newer : news) {
    if (newer.Matched || newer.Name() != older.Name()) continue;
    // An extension wins at once, even among several overloads. A mere namesake is only remembered,
    // and counts if it is the sole unmatched one on both sides; the old method is itself still
    // unmatched, so it makes up the 1 on its side.
    if (Extends(older, newer)) return &newer;
    single = &newer;
  }
  return single && Unmatched(olds, older.Name()) == 1 && Unmatched(news, older.Name()) == 1 ? single : nullptr;
}

// Lets a method that moved up to an ancestor pass as still there. Constructors do not count, since
// a class does not offer its ancestor's.
bool AncestorHasMethod(const TypeInfoRecord* classRecord, const std::string& key) {
  for (const TypeInfoRecord* ancestor : MetaAncestors(classRecord))
    for (const Method& method : OwnMethods(ancestor))
      if (method.Key == key && method.Meta.MethodKind != mtConstructor) return true;
  return false;
}

void MatchSignatures(std::vector<Method>& olds, std::vector<Method>& news, ChangeList& changes) {
  // The keys are views into the strings of news, and the values point to its elements, so news
  // must not grow or be reordered while the map lives.
  std::map<std::string_view, Method*> byKey;
  for (Method& newer : news) byKey.emplace(newer.Key, &newer);
  for (Method& older : olds) {
    const auto found = byKey.find(older.Key);
    // Of several old methods with one key only the first gets the partner; the others stay
    // unmatched.
    if (found == byKey.end() || found->second->Matched) continue;
    older.Matched = found->second->Matched = true;
    CompareSameSignature(older, *found->second, changes);
  }
}

void MatchChangedSignatures(std::vector<Method>& olds, std::vector<Method>& news, ChangeList& changes) {
  for (Method& older : olds) {
    if (older.Matched) continue;
    Method* newer = ChangedFrom(older, olds, news);
    if (!newer) continue;
    changes.Add(Extends(older, *newer) ? ChangeRow::DefaultedParameterAdded : ChangeRow::ParametersChanged,
                KindLabel(older), older.Name(), MethodText(older.Meta), MethodText(newer->Meta));
    CompareAspects(older, *newer, changes);
    // Marking the pair also lowers the counts ChangedFrom takes for later methods, so a remaining
    // overload can become the only one of its name.
    older.Matched = newer->Matched = true;
  }
}

}  // namespace

void CompareMethods(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes) {
  std::vector<Method> olds = OwnMethods(older), news = OwnMethods(newer);
  MatchSignatures(olds, news, changes);
  MatchChangedSignatures(olds, news, changes);
  for (const Method& method : olds)
    if (!method.Matched && !AncestorHasMethod(newer, method.Key))
      changes.Add(ChangeRow::MethodRemoved, KindLabel(method), MethodText(method.Meta), {}, {});
  for (const Method& method : news)
    if (!method.Matched) changes.Add(ChangeRow::MethodAdded, KindLabel(method), MethodText(method.Meta), {}, {});
}

}  // namespace comparison
