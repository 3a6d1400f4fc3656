#include "component/ObjectPropertiesComponent.h"

extern "C" __attribute__((visibility("default"))) IVelorCmn_Component* CreateVelorComponent() {
    return &ObjectPropertiesComponent::Instance();
}
