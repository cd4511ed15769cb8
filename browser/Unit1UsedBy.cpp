// SPDX-License-Identifier: MIT
// Used By: the types of the shown library whose records refer to the shown type.
#include "Unit1.h"

#include "Beep.h"
#include "TypeUsers.h"
#include "ErrorReport.h"
#include "UsedByDialog.h"

void TForm1::UsedBy1Click(QObject*) {
  // The shown type, also while the filter hides it.
  if (shownName_.isEmpty()) {
    MessageBeep();  // no type shown: nobody to ask about
    return;
  }
  const std::vector<TypeUse> uses =
      TypeUses(typeModel_->Types().Entries(),
               std::string_view(shownName_.constData(), static_cast<std::size_t>(shownName_.size())));
  if (UsedByDialog1 == nullptr) {
    UsedByDialog1 = new TUsedByDialog(this);
    connect(UsedByDialog1, &TUsedByDialog::TypeChosen, this, [this](const QString& chosen) {
      RunHandler([this, &chosen] {
        UsedByDialog1->close();
        SelectTypeByName(chosen);
      });
    });
  }
  UsedByDialog1->ShowUses(QString::fromLatin1(shownName_), uses);
}
