/*
 * Adds one event type, whose const Value the handler can read but not replace.
 */
#include "ClassLibraryUnits.h"

void DeclareGridsUnit(TypeInfoBuilder& b) {
  b.Method("TSetEditEvent", "procedure(Sender: TObject; ACol, ARow: Longint; const Value: string) of object");
}
