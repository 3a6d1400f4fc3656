/*
 * Passes editor registrations on to the component and keeps the host's own record of them, in
 * order of arrival and in sort order. An editor that arrives between BeginModule and EndModule is
 * replaced by a proxy owned here, so the component is given no pointer into a module that may be
 * unloaded. Proxies and scripted editors go inert rather than being destroyed, because the
 * component goes on holding them.
 */
#include "app/opdock/host/HostRegistrar.h"

#include "host/component/BasePropertyEditor.h"
#include "platform/trace/HostCallTrace.h"
#include "platform/utils/Counted.h"
#include "platform/utils/Text.h"

#include "host/document/IDazoAppComponent.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/ISelectionState.h"

#include <algorithm>

namespace opdock {

void HostRegistrar::Register(ObjectProperties::IPropertyEditor* editor) {
    if (editor && !module_.name.empty())
        editor = ProxyOf(editor);
    component_.Register(editor);
    // The component has had the call by now, null and repeats included; only the host's lists skip
    // them. Repeats from a loading module are caught because ProxyOf gives back the same proxy.
    if (!editor || std::find(editors_.begin(), editors_.end(), editor) != editors_.end())
        return;
    editors_.push_back(editor);
    // As the component places it, by the value it has now.
    const std::int32_t value = editor->GetSortOrderValue();
    // upper_bound finds the first larger value, so equals keep their order of arrival: with 10,
    // 20, 20, 30 placed, a new 20 goes in before the 30. The stored values stay sorted even if an
    // editor later answers another one.
    const auto place =
        std::upper_bound(ordered_.begin(), ordered_.end(), value,
                         [](std::int32_t v, const auto& placed) { return v < placed.first; });
    ordered_.insert(place, {value, editor});
    std::string line = "editor registered";
    if (auto* base = dynamic_cast<BasePropertyEditor*>(editor))
        line += ' ' + velor::ToUtf8(base->GetEditorGuid()) + " (" +
                velor::ToUtf8(base->GetCategoryKey().Text()) + ')';
    else if (auto* scripted = dynamic_cast<ScriptedEditor*>(editor))
        line += ' ' + scripted->Name() + " (" + scripted->Category() + ')';
    else if (auto* extension = dynamic_cast<ExtensionEditor*>(editor))
        line += ' ' + extension->Name() + " (module " + extension->File() + ')';
    line += " sort " + std::to_string(editor->GetSortOrderValue());
    velor::trace::ReportHostCall(line);
}

BasePropertyEditor* HostRegistrar::EditorOf(const wchar_t* category) const {
    for (ObjectProperties::IPropertyEditor* editor : editors_)
        if (auto* base = dynamic_cast<BasePropertyEditor*>(editor))
            if (base->GetCategoryKey().Text() == category)
                return base;
    return nullptr;
}

std::vector<ObjectProperties::IPropertyEditor*> HostRegistrar::Ordered() const {
    std::vector<ObjectProperties::IPropertyEditor*> editors;
    for (const auto& [value, editor] : ordered_)
        editors.push_back(editor);
    return editors;
}

HostRegistrar::ScriptedEditor& HostRegistrar::AddScripted(std::string name, std::int32_t sort,
                                                          std::string category, Sink sink) {
    // The component and the host's lists keep the bare address, which holds when this vector grows
    // because the editor lives on the heap.
    scripted_.push_back(std::make_unique<ScriptedEditor>(std::move(name), sort, std::move(category),
                                                         std::move(sink)));
    ScriptedEditor& editor = *scripted_.back();
    Register(&editor);
    return editor;
}

// Inert editors stay in the list but are skipped, so a name can be used again once its editor is
// removed.
HostRegistrar::ScriptedEditor* HostRegistrar::FindScripted(const std::string& name) const {
    for (const auto& editor : scripted_)
        if (editor->Name() == name && !editor->Inert())
            return editor.get();
    return nullptr;
}

void HostRegistrar::MakeScriptedInert() {
    for (const auto& editor : scripted_)
        editor->MakeInert();
}

void HostRegistrar::BeginModule(std::string name, std::string file) {
    module_ = {std::move(name), std::move(file)};
}

// An inert proxy's Editor() is null, so a new editor at an address used before an unload still
// gets a proxy of its own.
ObjectProperties::IPropertyEditor*
HostRegistrar::ProxyOf(ObjectProperties::IPropertyEditor* editor) {
    std::size_t ofModule = 0;
    for (const auto& proxy : extensions_) {
        if (proxy->Editor() == editor)
            return proxy.get();
        if (proxy->Module() == module_.name)
            ++ofModule;
    }
    // A module's second editor is told from its first.
    std::string name = module_.name;
    // With one proxy of module "grid" present, ofModule is 1 and the next is named "grid#2".
    if (ofModule > 0)
        name += '#' + std::to_string(ofModule + 1);
    // The proxy refers to extensionSink_ itself, not to a copy, so a sink set or cleared later
    // reaches proxies already made.
    extensions_.push_back(std::make_unique<ExtensionEditor>(std::move(name), module_.name,
                                                            module_.file, *editor, extensionSink_));
    return extensions_.back().get();
}

// Must run while the module is still loaded: afterwards its proxies no longer call into it and
// answer the sort value taken when they were made.
void HostRegistrar::MakeModuleInert(const std::string& name) {
    for (const auto& proxy : extensions_)
        if (proxy->Module() == name)
            proxy->MakeInert();
}

void HostRegistrar::SetExtensionSink(const void* owner, Sink sink) {
    extensionSinkOwner_ = owner;
    extensionSink_ = std::move(sink);
}

// If a second session has set its sink since, the first one's clearing must leave that alone. The
// owner is only compared, never dereferenced.
void HostRegistrar::ClearExtensionSink(const void* owner) {
    if (owner != extensionSinkOwner_)
        return;
    extensionSinkOwner_ = nullptr;
    extensionSink_ = nullptr;
}

// Needs a non-null editor. A removed scripted one with sort 5, name "x" and no category reads "5 x
// (removed)".
std::string HostRegistrar::Describe(ObjectProperties::IPropertyEditor* editor) {
    std::string text = std::to_string(editor->GetSortOrderValue()) + ' ';
    if (auto* base = dynamic_cast<BasePropertyEditor*>(editor))
        return text + velor::ToUtf8(base->GetEditorGuid()) + " (" +
               velor::ToUtf8(base->GetCategoryKey().Text()) + ')';
    if (auto* scripted = dynamic_cast<ScriptedEditor*>(editor))
        return text + scripted->Name() +
               (scripted->Category().empty() ? "" : " (" + scripted->Category() + ')') +
               (scripted->Inert() ? " (removed)" : "");
    if (auto* extension = dynamic_cast<ExtensionEditor*>(editor))
        return text + extension->Name() + " (module " + extension->File() + ')' +
               (extension->Editor() ? "" : " (unloaded)");
    return text + "(an editor of another module)";
}

namespace {

// Whether the styles are those the selection state gives when nothing of the document's own
// is at stake.
bool AreDefaults(const std::vector<Styles::Style*>& styles) {
    // With no application, document or selection state the answer is false. Otherwise both lists
    // must hold the same pointers in the same order.
    IDazoAppComponent* app = DAZOGetAppInterface();
    IDazoDocComponent* document = app ? app->GetActiveDocument() : nullptr;
    ISelectionState* state = document ? document->GetSelectionState() : nullptr;
    return state && styles == state->GetDefaultStyles(true, false);
}

// What an editor reports of the styles the docker hands it, one line a call.
std::string ObjectStylesLine(const std::string& name, std::size_t objects) {
    return "editor " + name + " SetObjectStyles " + velor::Counted(objects, "node");
}

std::string TargetStyleLine(const std::string& name, const std::vector<Styles::Style*>& styles) {
    return "editor " + name + " SetTargetStyle " + velor::Counted(styles.size(), "style") +
           (styles.empty()        ? ""
            : AreDefaults(styles) ? " (the defaults)"
                                  : " (not the defaults)");
}

} // namespace

// The sink doubles as the sign of life: without it the nodes are refused, with it they are
// accepted though only their number is used.
bool HostRegistrar::ScriptedEditor::SetObjectStyles(IDazoDocComponent*, DataContext*,
                                                    std::span<WNodeHandle* const> objects) {
    if (!sink_)
        return false;
    sink_(ObjectStylesLine(name_, objects.size()));
    return true;
}

void HostRegistrar::ScriptedEditor::SetTargetStyle(
    DataContext*, const std::vector<Styles::Style*>& styles, bool,
    const std::vector<Styles::PropertyKey>&, const std::set<std::vector<Styles::PropertyKey>>&) {
    if (!sink_)
        return;
    sink_(TargetStyleLine(name_, styles));
}

// Here editor_ decides whether the proxy is live, and the sink is optional. The line goes out
// before the call, so it precedes anything the module's editor reports itself.
bool HostRegistrar::ExtensionEditor::SetObjectStyles(IDazoDocComponent* document,
                                                     DataContext* context,
                                                     std::span<WNodeHandle* const> objects) {
    if (!editor_)
        return false;
    if (sink_)
        sink_(ObjectStylesLine(name_, objects.size()));
    return editor_->SetObjectStyles(document, context, objects);
}

void HostRegistrar::ExtensionEditor::SetTargetStyle(
    DataContext* context, const std::vector<Styles::Style*>& styles, bool update,
    const std::vector<Styles::PropertyKey>& keys,
    const std::set<std::vector<Styles::PropertyKey>>& keySets) {
    if (!editor_)
        return;
    if (sink_)
        sink_(TargetStyleLine(name_, styles));
    editor_->SetTargetStyle(context, styles, update, keys, keySets);
}

} // namespace opdock
