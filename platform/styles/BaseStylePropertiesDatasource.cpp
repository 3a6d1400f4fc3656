/*
 * Connects a property editor to the styles it edits. SetTargetStyle stores the targets with a
 * reference to their document, and the getters reach them through LiveTargets, which hides them
 * once that document is gone. ModifyStyles gathers the changed paths and passes them with the new
 * content to ModifyStyleOverrides::Record, which applies them and makes them undoable. Targets and
 * siblings are plain pointers that this class does not own.
 */
#include "host/styles/BaseStylePropertiesDatasource.h"

#include "host/binding/IReflectable.h"
#include "host/document/IDazoAppComponent.h"
#include "host/styles/ModifyStyleOverrides.h"
#include "host/styles/Style.h"
#include "platform/document/Document.h"
#include "platform/trace/HostCallTrace.h"
#include "platform/utils/Text.h"

#include <algorithm>

namespace {

/// The document a target style belongs to: its top style's owner object's; the active document
/// for a style of no object (a default style, or one made in code).
IDazoDocComponent* DocumentOf(const std::vector<Styles::Style*>& targets) {
    // The first target whose top style has an owner node decides; later targets are not looked at,
    // and null entries are skipped.
    for (const Styles::Style* style : targets) {
        if (!style)
            continue;
        while (style->GetContainer())
            style = style->GetContainer();
        if (WNodeHandle* owner = style->GetOwnerNode())
            return &velor::Node::Of(owner).GetDocument();
    }
    IDazoAppComponent* app = DAZOGetAppInterface();
    return app ? app->GetActiveDocument() : nullptr;
}

template <class R, class C>
void AddGetter(IReflectable& map, const std::wstring& name, C* self, R (C::*getter)() const) {
    // The name "PropertyIcon" is registered as delegate "get_PropertyIcon", while its type, taken
    // from the getter's return type, goes under the plain name.
    map._AddDelegate(L"get_" + name, VlrUtils::Delegate::Bind(self, getter));
    map._AddType(name, runtime_type{typeid(R), true, false});
}

} // namespace

BaseStylePropertiesDatasource::BaseStylePropertiesDatasource() = default;

// Sibling links run both ways, so each sibling must drop its pointer to this object or it would be
// left dangling.
BaseStylePropertiesDatasource::~BaseStylePropertiesDatasource() {
    for (BaseStylePropertiesDatasource* sibling : siblings_)
        std::erase(sibling->siblings_, this);
}

// Must run after construction: inside the constructor the cast could not see an IReflectable
// brought in by a derived class. Without that interface nothing is registered.
void BaseStylePropertiesDatasource::PostConstruct() {
    auto* map = dynamic_cast<IReflectable*>(this);
    if (!map)
        return;
    using Self = BaseStylePropertiesDatasource;
    AddGetter(*map, L"PropertyIcon", this, &Self::GetPropertyIcon);
    AddGetter(*map, L"ActiveIdentifier", this, &Self::GetActiveIdentifier);
    AddGetter(*map, L"PropertyTooltip", this, &Self::GetPropertyTooltip);
    AddGetter(*map, L"RevertToParentEnable", this, &Self::GetRevertToParentEnable);
    AddGetter(*map, L"ApplyToParentEnable", this, &Self::GetApplyToParentEnable);
}

void BaseStylePropertiesDatasource::ModifyStyles(Styles::Style* style,
                                                 const std::vector<Styles::PropertyPath>& paths) {
    ModifyStyles(paths, style, nullptr);
}

void BaseStylePropertiesDatasource::ModifyStyles(const std::vector<Styles::PropertyPath>& paths,
                                                 Styles::Style* style,
                                                 const std::vector<Styles::PropertyPath>* extra) {
    // Takes ownership of style at once, so it is freed on every early return.
    std::unique_ptr<Styles::Style> modification(style);
    std::vector<Styles::PropertyPath> all = paths;
    if (extra)
        all.insert(all.end(), extra->begin(), extra->end());
    if (!modification || all.empty())
        return;
    std::unique_ptr<Styles::IModifyStyleOverrides> overrides(CreateModifyStyleOverrides());
    // Record needs the concrete class; if the factory gives another implementation, the call ends
    // with the targets unchanged.
    auto* record = dynamic_cast<ModifyStyleOverrides*>(overrides.get());
    if (!record)
        return;
    overrides.release();
    // The change's events may re-target this data source while it runs: work on a copy.
    const std::vector<Styles::Style*> targets = LiveTargets();
    if (targets.empty())
        return;
    ModifyStyleOverrides::Record(std::unique_ptr<ModifyStyleOverrides>(record), DocumentOf(targets),
                                 targets, all, std::move(modification));
}

// A reference that was set but no longer resolves means the document is gone and the stored style
// pointers with it, so an empty list is answered. Targets set without a document pass through. The
// empty list is static because the result is a reference.
const std::vector<Styles::Style*>& BaseStylePropertiesDatasource::LiveTargets() const {
    static const std::vector<Styles::Style*> none;
    return !targetsDocument_.IsNull() && !targetsDocument_.Get() ? none : targets_;
}

Styles::Style* BaseStylePropertiesDatasource::GetTargetStyle(std::size_t index) const {
    const std::vector<Styles::Style*>& targets = LiveTargets();
    return index < targets.size() ? targets[index] : nullptr;
}

std::size_t BaseStylePropertiesDatasource::GetNumTargetStyles() const {
    return LiveTargets().size();
}

// Entries may be null: a list of two nulls has GetNumTargetStyles of 2 but no targets here.
bool BaseStylePropertiesDatasource::HasTargets() const {
    const std::vector<Styles::Style*>& targets = LiveTargets();
    return std::any_of(targets.begin(), targets.end(), [](auto* s) { return s != nullptr; });
}

std::wstring BaseStylePropertiesDatasource::GetSectionTitle() const {
    if (const Styles::Style* first = GetTargetStyle(0))
        return first->GetCategoryUIName();
    return GetCategoryKey().GetString();
}

void BaseStylePropertiesDatasource::SetTargetStyle(const std::vector<Styles::Style*>& styles,
                                                   bool update, const Styles::PropertyPath& path,
                                                   const PathSet& paths) {
    targets_ = styles;
    const bool anyStyle = std::any_of(styles.begin(), styles.end(), [](auto* s) { return s; });
    // DocumentOf falls back to the active document, so it is asked only when there is a style; a
    // list of nulls must not be tied to whatever document is active.
    targetsDocument_ = DocumentRef(anyStyle ? DocumentOf(styles) : nullptr);
    update_ = update;
    path_ = path;
    paths_ = paths;
}

// Links both objects in one call. Since links are made and removed in pairs, looking in this list
// alone is enough to detect a repeated registration, also one from the other side.
void BaseStylePropertiesDatasource::RegisterSiblingDS(BaseStylePropertiesDatasource* sibling) {
    if (!sibling || sibling == this ||
        std::find(siblings_.begin(), siblings_.end(), sibling) != siblings_.end())
        return;
    siblings_.push_back(sibling);
    sibling->siblings_.push_back(this);
    velor::trace::ReportHostCall("sibling " + velor::ToUtf8(GetCategoryKey().Text()));
}

void BaseStylePropertiesDatasource::OnCreateStyleFrom() {
    const Styles::Style* first = GetTargetStyle(0);
    // The clone stays usable when the target changes or goes away. Without a target an earlier
    // clone is dropped.
    created_ = first ? first->CreateStyleCloneWithNoDependencyOnOwner() : nullptr;
    velor::trace::ReportHostCall(std::string("style created from ") +
                                 (first ? "the target" : "nothing"));
}

int BaseStylePropertiesDatasource::GetPropertyIcon() const {
    // 0: nothing to edit; 1: the target sets the category; 2: it does not.
    const Styles::Style* first = GetTargetStyle(0);
    if (!first)
        return 0;
    // IsEmpty looks through substyles, so a target that holds nothing but empty substyles still
    // gives 2.
    return first->IsEmpty() ? 2 : 1;
}

std::wstring BaseStylePropertiesDatasource::GetActiveIdentifier() const {
    return GetCategoryKey().GetString();
}
