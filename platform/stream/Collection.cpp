#include "platform/stream/Collection.h"

void RegisterObjects() {
    RegisterType<TCollection>(50, "TCollection");
    RegisterType<TStringCollection>(51, "TStringCollection");
}
