// Must not compile: the class library knows nothing of the Qt library beside it.
#include "QtLibrary.h"
