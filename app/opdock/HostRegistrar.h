#pragma once

#include "host/component/IRegistrar.h"

#include <vector>

class BasePropertyEditor;

namespace opdock {

/// The registrar the host offers other modules (GetRegistrar): the component's own, seen through
/// the host so that it knows, and can trace, which editors registered.
class HostRegistrar final : public ObjectProperties::IRegistrar {
public:
    explicit HostRegistrar(ObjectProperties::IRegistrar& component) : component_(component) {}

    void Register(ObjectProperties::IPropertyEditor* editor) override;
    DataContext* GetDataContext() override { return component_.GetDataContext(); }

    /// The registered editor that edits the category, or null.
    BasePropertyEditor* EditorOf(const wchar_t* category) const;

private:
    ObjectProperties::IRegistrar& component_;
    std::vector<ObjectProperties::IPropertyEditor*> editors_;
};

} // namespace opdock
