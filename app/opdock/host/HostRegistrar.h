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

    /// An editor of another module, registered while the host loads that module: the component
    /// holds this proxy of the host's instead, which reports the styles it is handed as a
    /// stand-in does and goes inert before the module is unloaded (the component cannot let an
    /// editor go).
    class ExtensionEditor;
    /// Until EndModule, the editors registered are those of the module: its name, unique among
    /// the host's modules, and its file name.
    void BeginModule(std::string name, std::string file);
    void EndModule() { module_ = {}; }
    /// Makes the module's editors inert, as when it is about to be unloaded.
    void MakeModuleInert(const std::string& name);
    /// Where the editors of other modules report, for as long as owner (a session) says.
    void SetExtensionSink(const void* owner, Sink sink);
    void ClearExtensionSink(const void* owner);

private:
    struct LoadingModule {
        std::string name;
        std::string file;
    };

    ObjectProperties::IPropertyEditor* ProxyOf(ObjectProperties::IPropertyEditor* editor);

    ObjectProperties::IRegistrar& component_;
    std::vector<ObjectProperties::IPropertyEditor*> editors_;
    std::vector<std::pair<std::int32_t, ObjectProperties::IPropertyEditor*>> ordered_;
    std::vector<std::unique_ptr<ScriptedEditor>> scripted_;
    LoadingModule module_;
    std::vector<std::unique_ptr<ExtensionEditor>> extensions_;
    const void* extensionSinkOwner_ = nullptr;
    Sink extensionSink_;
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

class HostRegistrar::ExtensionEditor final : public ObjectProperties::IPropertyEditor {
public:
    ExtensionEditor(std::string name, std::string module, std::string file,
                    ObjectProperties::IPropertyEditor& editor, const Sink& sink)
        : name_(std::move(name)), module_(std::move(module)), file_(std::move(file)),
          editor_(&editor), sort_(editor.GetSortOrderValue()), sink_(sink) {}
    ExtensionEditor(const ExtensionEditor&) = delete;
    ExtensionEditor& operator=(const ExtensionEditor&) = delete;
    ~ExtensionEditor() = default;

    bool SetObjectStyles(IDazoDocComponent* document, DataContext* context,
                         std::span<WNodeHandle* const> objects) override;
    void SetTargetStyle(DataContext* context, const std::vector<Styles::Style*>& styles,
                        bool update, const std::vector<Styles::PropertyKey>& keys,
                        const std::set<std::vector<Styles::PropertyKey>>& keySets) override;
    std::int32_t GetSortOrderValue() const override {
        return editor_ ? editor_->GetSortOrderValue() : sort_;
    }

    const std::string& Name() const { return name_; }
    /// The name the host knows the module by, and the module's file name.
    const std::string& Module() const { return module_; }
    const std::string& File() const { return file_; }
    /// The module's own editor; null once inert.
    ObjectProperties::IPropertyEditor* Editor() const { return editor_; }
    void MakeInert() { editor_ = nullptr; }

private:
    std::string name_;
    std::string module_;
    std::string file_;
    ObjectProperties::IPropertyEditor* editor_;
    std::int32_t sort_;
    const Sink& sink_;
};

} // namespace opdock
