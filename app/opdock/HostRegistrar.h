#pragma once

#include "host/component/IPropertyEditor.h"
#include "host/component/IRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

    /// The registered editors in the component's order: ascending by the value each had when it
    /// registered, a later one behind those of equal value.
    std::vector<ObjectProperties::IPropertyEditor*> Ordered() const;

    /// A stand-in editor a session registers; it reports what the docker hands it through a
    /// sink. The registrar keeps it: the component holds it as long as the module runs.
    class ScriptedEditor;
    using Sink = std::function<void(const std::string&)>;
    ScriptedEditor& AddScripted(std::string name, std::int32_t sort, std::string category,
                                Sink sink);
    ScriptedEditor* FindScripted(const std::string& name) const;
    /// Makes every stand-in inert, as when their host goes.
    void MakeScriptedInert();
    /// A description of an editor for listing: `SORT NAME (CATEGORY)`.
    static std::string Describe(ObjectProperties::IPropertyEditor* editor);

private:
    ObjectProperties::IRegistrar& component_;
    std::vector<ObjectProperties::IPropertyEditor*> editors_;
    std::vector<std::pair<std::int32_t, ObjectProperties::IPropertyEditor*>> ordered_;
    std::vector<std::unique_ptr<ScriptedEditor>> scripted_;
};

class HostRegistrar::ScriptedEditor final : public ObjectProperties::IPropertyEditor {
public:
    ScriptedEditor(std::string name, std::int32_t sort, std::string category, Sink sink)
        : name_(std::move(name)), category_(std::move(category)), sort_(sort),
          sink_(std::move(sink)) {}
    ScriptedEditor(const ScriptedEditor&) = delete;
    ScriptedEditor& operator=(const ScriptedEditor&) = delete;
    ~ScriptedEditor() = default;

    bool SetObjectStyles(IDazoDocComponent* document, DataContext* context,
                         std::span<WNodeHandle* const> objects) override;
    void SetTargetStyle(DataContext* context, const std::vector<Styles::Style*>& styles,
                        bool update, const std::vector<Styles::PropertyKey>& keys,
                        const std::set<std::vector<Styles::PropertyKey>>& keySets) override;
    std::int32_t GetSortOrderValue() const override { return sort_; }

    const std::string& Name() const { return name_; }
    const std::string& Category() const { return category_; }
    /// An inert editor takes nothing and reports nothing: the component cannot let it go.
    void MakeInert() { sink_ = nullptr; }
    bool Inert() const { return !sink_; }

private:
    std::string name_;
    std::string category_;
    std::int32_t sort_;
    Sink sink_;
};

} // namespace opdock
