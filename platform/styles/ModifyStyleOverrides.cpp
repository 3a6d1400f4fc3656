/*
 * Applies a style change to a set of targets and records it for undo. Record captures each path
 * before and after Put writes the new content, and keeps the pairs that differ in one
 * StyleChangeRecord on the document's history. Undo and redo find the style again from its Place
 * and put the captured content back through the same Put. Each of the three ends by raising
 * ObjectStyleChanged.
 */
#include "host/styles/ModifyStyleOverrides.h"

#include "host/styles/EffectsModifyStyleOverrides.h"
#include "platform/document/Document.h"
#include "platform/styles/AnyValue.h"

#include <algorithm>
#include <optional>

namespace {

using Styles::PropertyKey;
using Styles::PropertyPath;
using Styles::Style;

/// A style's place: the top-level style (which lives as long as its document) and the keys
/// from there down. Undo finds a substyle again by its place, since the substyle object itself
/// may have been replaced since.
struct Place {
    Style* top = nullptr;
    PropertyPath keys;
};

// Climbing collects the innermost key first, so the keys are reversed: for a style at a/b below
// the top, b, a becomes a, b.
Place PlaceOf(Style* style) {
    Place place;
    while (style->GetContainer()) {
        place.keys.push_back(style->GetKeyInContainer());
        style = style->GetContainer();
    }
    std::reverse(place.keys.begin(), place.keys.end());
    place.top = style;
    return place;
}

// Creates levels that have since been removed, so undo has somewhere to write. Keys in a place are
// never empty, as Style refuses to store a substyle under an empty key, so the result is not null.
Style* Resolve(const Place& place) {
    Style* style = place.top;
    for (const auto& key : place.keys)
        style = style->GetSubstyle(key, true);
    return style;
}

/// What a path holds: a property value, a substyle, both or neither.
struct Content {
    std::optional<VlrUtils::Any> property;
    std::unique_ptr<Style> substyle;
};

// Copies the value and clones the substyle, so later edits of the style do not reach the captured
// content.
Content Capture(const Style& style, const PropertyPath& path) {
    Content content;
    if (const VlrUtils::Any* value = style.FindProperty(path))
        content.property = *value;
    if (const Style* sub = style.FindSubstyle(path))
        content.substyle = sub->CreateStyleCloneWithNoDependencyOnOwner();
    return content;
}

// Stops one key short: for path a, b, c it returns the style at a/b, creating a and b if needed.
// With a single key it is the style itself.
Style* ParentFor(Style& style, const PropertyPath& path) {
    Style* parent = &style;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        parent = parent->GetSubstyle(path[i], true);
    return parent;
}

/// Brings path in style to hold what source's value and substyle are (null: nothing).
void Put(Style& style, const PropertyPath& path, const VlrUtils::Any* value,
         const Style* substyle) {
    // The path must not be empty, because its last key is taken below; Record skips empty paths
    // for this reason.
    Style* parent = ParentFor(style, path);
    const PropertyKey& key = path.back();
    if (value)
        parent->SetProperty(key, *value);
    else
        parent->RemoveProperty(key);
    if (!substyle) {
        parent->SetSubstyle(key, nullptr);
    } else if (Style* existing = parent->GetSubstyle(key, false)) {
        // In place, so whoever holds the substyle keeps a valid pointer.
        existing->AssignContent(*substyle);
    } else {
        parent->SetSubstyle(key, substyle->CreateStyleCloneWithNoDependencyOnOwner());
    }
}

void Put(Style& style, const PropertyPath& path, const Content& content) {
    Put(style, path, content.property ? &*content.property : nullptr, content.substyle.get());
}

// An empty substyle equals a missing one, so a change that merely leaves an empty substyle behind
// does not become an undo step.
bool SameContent(const Content& a, const Content& b) {
    if (a.property.has_value() != b.property.has_value())
        return false;
    if (a.property && !velor::SameValue(*a.property, *b.property))
        return false;
    const bool aEmpty = !a.substyle || a.substyle->IsEmpty();
    const bool bEmpty = !b.substyle || b.substyle->IsEmpty();
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    return a.substyle->SameContent(*b.substyle);
}

struct Change {
    Place place;
    PropertyPath path;
    Content before;
    Content after;
};

// Keeps the overrides object for its undo text; the content to restore is all in changes_.
class StyleChangeRecord final : public velor::UndoRecord {
public:
    StyleChangeRecord(std::unique_ptr<ModifyStyleOverrides> overrides, std::vector<Change> changes)
        : overrides_(std::move(overrides)), changes_(std::move(changes)) {}

    std::wstring Text() const override { return overrides_->GetUndoText(); }

    void Undo() override {
        // Last change first, since paths may overlap: if a was written and then a/b, the "before"
        // of a/b already contains the new a, and restoring a must come last.
        for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
            Put(*Resolve(it->place), it->path, it->before);
        velor::Document::Raise(L"ObjectStyleChanged");
    }

    void Redo() override {
        for (const auto& change : changes_)
            Put(*Resolve(change.place), change.path, change.after);
        velor::Document::Raise(L"ObjectStyleChanged");
    }

private:
    std::unique_ptr<ModifyStyleOverrides> overrides_;
    std::vector<Change> changes_;
};

} // namespace

ModifyStyleOverrides::ModifyStyleOverrides(std::wstring undoText)
    : undoText_(std::move(undoText)) {}

ModifyStyleOverrides::~ModifyStyleOverrides() = default;

EffectsModifyStyleOverrides::~EffectsModifyStyleOverrides() = default;

bool ModifyStyleOverrides::Record(std::unique_ptr<ModifyStyleOverrides> record,
                                  IDazoDocComponent* document,
                                  std::span<Styles::Style* const> targets,
                                  std::span<const Styles::PropertyPath> paths,
                                  std::unique_ptr<Styles::Style> modification) {
    // Everything is checked before the first write, so a refusal here leaves the targets
    // untouched.
    auto* doc = dynamic_cast<velor::Document*>(document);
    if (!record || !doc || !modification)
        return false;
    std::vector<Change> changes;
    bool any = false;
    for (Style* target : targets) {
        if (!target)
            continue;
        any = true;
        const Place place = PlaceOf(target);
        // Targets whose top style the document does not own are still changed, but not recorded: a
        // record keeps a raw pointer to the top style and relies on it living as long as the
        // document.
        const bool logged = doc->OwnsStyle(place.top);
        for (const auto& path : paths) {
            if (path.empty())
                continue;
            Content before = Capture(*target, path);
            Put(*target, path, modification->FindProperty(path), modification->FindSubstyle(path));
            // Read back from the target, so redo restores what it really held after the write.
            Content after = Capture(*target, path);
            if (logged && !SameContent(before, after))
                changes.push_back(Change{place, path, std::move(before), std::move(after)});
        }
    }
    // Tells whether there was a target, not whether something changed: writing equal content still
    // returns true and raises the event, but adds no undo step.
    if (!any)
        return false;
    // All targets and paths share one record, so a single undo takes back the whole change.
    if (!changes.empty())
        doc->History().Push(
            std::make_unique<StyleChangeRecord>(std::move(record), std::move(changes)));
    velor::Document::Raise(L"ObjectStyleChanged");
    return true;
}
