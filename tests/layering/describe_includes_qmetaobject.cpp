// Must not compile: the describer is standard C++ only, Qt is out of its sight.
#include <qmetaobject.h>
