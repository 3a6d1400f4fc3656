#pragma once

#include "host/component/IObjectPropertiesDS.h"
#include "host/component/IPropertyEditor.h"
#include "host/component/IRegistrar.h"
#include "host/component/IVelorCmn_Component.h"

#include <vector>

/// The module's one component object: the host's view of the module, the registry of property
/// editors, and the docker operations other modules may call.
class ObjectPropertiesComponent final : public IVelorCmn_Component,
                                        public ObjectProperties::IRegistrar,
                                        public IObjectPropertiesDS {
public:
    /// The single instance, made at first use.
    static ObjectPropertiesComponent& Instance();

    // IVelorGeneric / IVelorCmn_Component
    bool FindInterfaceByIID(const GUID& iid, void** out) override;
    std::int32_t Initialize(IVelorCmn_App* app) override;
    std::int32_t Uninitialize() override;
    GUID GetComponentID() const override;
    std::wstring GetComponentName() const override;
    ResourceHandle GetResourceHandle() const override;

    // ObjectProperties::IRegistrar
    void Register(ObjectProperties::IPropertyEditor* editor) override;
    DataContext* GetDataContext() override;

    // IObjectPropertiesDS
    bool ScrollToObjectSpecificProperties(bool first, bool second) override;
    bool DockerRequest(std::int64_t value, bool flag) override;

    /// Registered editors in their order. Callers that may register while walking walk a copy.
    const std::vector<ObjectProperties::IPropertyEditor*>& Editors() const { return editors_; }

private:
    ObjectPropertiesComponent() = default;
    ~ObjectPropertiesComponent() override = default;

    IVelorCmn_App* application_ = nullptr;
    std::vector<ObjectProperties::IPropertyEditor*> editors_;
    /// Each editor's sort value as it was when placed, in the registry's order.
    std::vector<std::int32_t> placedValues_;
};
