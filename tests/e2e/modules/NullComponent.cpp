// A module whose entry point answers no component, as a broken module may: a host must refuse it.
#include "host/component/IVelorCmn_Component.h"

extern "C" IVelorCmn_Component* CreateVelorComponent() {
    return nullptr;
}
