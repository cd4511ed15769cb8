// SPDX-License-Identifier: MIT
#include "TypeUses.h"

#include "TypeJson.h"

// Gives the same uses in two forms, tab-separated lines and a JSON document, both in the order
// received and both leaving out an empty member.
std::string TypeUsesText(const std::vector<TypeUse>& uses) {
  std::string text;
  for (const TypeUse& use : uses) {
    text.append(use.User).append("\t").append(use.How);
    if (!use.Member.empty()) text.append("\t").append(use.Member);
    text.push_back('\n');
  }
  return text;
}

nlohmann::ordered_json TypeUsesJson(std::string_view name, const std::vector<TypeUse>& uses) {
  // Made an array at the start, so that no uses give [] and not null.
  nlohmann::ordered_json usedBy = nlohmann::ordered_json::array();
  for (const TypeUse& use : uses) {
    nlohmann::ordered_json item = {{"type", std::string(use.User)}, {"how", std::string(use.How)}};
    if (!use.Member.empty()) item["member"] = std::string(use.Member);
    usedBy.push_back(std::move(item));
  }
  return {{"$schema", std::string(kDocumentSchema)}, {"name", std::string(name)}, {"usedBy", std::move(usedBy)}};
}
