// The module's component: the host loads the module, calls its one export and initialises what
// it answers. On initialisation the component registers its property editor with the docker.
#include "OutlineEditor.h"

#include "host/component/GetRegistrar.h"
#include "host/component/IRegistrar.h"
#include "host/component/IVelorCmn_Component.h"

namespace outline_editor {
namespace {

class OutlineEditorComponent final : public IVelorCmn_Component {
public:
    bool FindInterfaceByIID(const GUID&, void**) override { return false; }

    std::int32_t Initialize(IVelorCmn_App*) override {
        // Without the docker there is nowhere to register; the module then does nothing.
        if (auto* registrar = GetRegistrar(GUID::Parse(ObjectProperties::RegistrarKey)))
            registrar->Register(&editor_);
        return 0;
    }
    // The docker's registry cannot let an editor go: the host stops calling it before it
    // unloads the module.
    std::int32_t Uninitialize() override { return 0; }
    GUID GetComponentID() const override {
        return GUID::Parse(L"5b0f3c1e-8a47-4d2b-9c61-0e7d2a94f3b8");
    }
    std::wstring GetComponentName() const override { return L"Outline editor"; }
    ResourceHandle GetResourceHandle() const override { return nullptr; }

private:
    OutlineEditor editor_;
};

} // namespace
} // namespace outline_editor

extern "C" IVelorCmn_Component* CreateVelorComponent() {
    static outline_editor::OutlineEditorComponent component;
    return &component;
}
