// SPDX-License-Identifier: MIT
// Used By: the types of the shown library whose records refer to the shown type.
#include "Unit1.h"

#include "Beep.h"
#include "TypeUsers.h"
#include "UsedByDialog.h"

void TForm1::UsedBy1Click(QObject*) {
  const int selected = SelectedTypeIndex();
  if (selected < 0) {
    MessageBeep();  // no type shown: nobody to ask about
    return;
  }
  const QByteArray name = TypeItem(selected).data(TypeNameRole).toByteArray();
  const std::vector<TypeUse> uses = TypeUses(
      typeModel_->Types().Entries(), std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
  UsedByDialog1->ShowUses(QString::fromLatin1(name), uses);
}
