// Must not compile: TObject.h sits above describe.
#include "TObject.h"
