#include "component/ObjectPropertiesComponent.h"
#include "host/component/IVelorCmn_Component.h"

// Exported through its declaration in the component protocol; everything else here is hidden.
extern "C" IVelorCmn_Component* CreateVelorComponent() {
    return &ObjectPropertiesComponent::Instance();
}
