#pragma once

#include "host/styles/PropertyKey.h"
#include "host/styles/PropertyPath.h"
#include "host/utils/Any.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class WNodeHandle;

namespace Styles {

/// A style: named property values and nested substyles, in one category ("Fill", "Outline",
/// "StackedBitmapEffects", the category of one effect, ...). An object's style holds one
/// substyle per category it sets; the effects stack holds one substyle per effect and, beside
/// each, its side properties ("<category>_Z_Index", "_Visible", "_Deleted", ...).
///
/// Properties and substyles are kept ordered by key text, so two styles with the same content
/// list it the same way whatever the order of the edits that made them.
class Style {
public:
    using PropertyList = std::vector<std::pair<PropertyKey, VlrUtils::Any>>;
    using SubstyleList = std::vector<std::pair<PropertyKey, std::unique_ptr<Style>>>;

    /// A new style with no parent, in the category given.
    explicit Style(PropertyKey category, std::wstring uiName = {});
    Style(const Style&) = delete;
    Style& operator=(const Style&) = delete;
    ~Style();

    const PropertyKey& GetCategoryName() const { return category_; }
    /// The display name; the category's own text when none was given.
    std::wstring GetCategoryUIName() const;
    void SetCategoryUIName(std::wstring name) { uiName_ = std::move(name); }

    /// The own substyle under key; with create, an empty one is made when there is none.
    Style* GetSubstyle(const PropertyKey& key, bool create);
    const Style* FindSubstyle(const PropertyKey& key) const;
    /// Puts style under key (replacing one that is there); a null style removes it.
    void SetSubstyle(const PropertyKey& key, std::unique_ptr<Style> style);
    std::unique_ptr<Style> TakeSubstyle(const PropertyKey& key);

    /// Stores value under key. A value holding a Style* puts that style under key as a substyle;
    /// this style takes ownership of it. An empty value removes the property.
    void SetProperty(const PropertyKey& key, VlrUtils::Any value);
    /// The own value under key, or null.
    const VlrUtils::Any* GetProperty(const PropertyKey& key) const;
    bool RemoveProperty(const PropertyKey& key);

    /// The value or substyle at path below this style, or null.
    const VlrUtils::Any* FindProperty(const PropertyPath& path) const;
    const Style* FindSubstyle(const PropertyPath& path) const;

    /// A deep copy that refers to nothing outside itself: no owner object, no containing style.
    /// The caller owns it.
    std::unique_ptr<Style> CreateStyleCloneWithNoDependencyOnOwner() const;
    /// Makes this style's content (name, properties, substyles) a deep copy of other's; its own
    /// place (container, owner object) stays.
    void AssignContent(const Style& other);

    /// No properties and only empty substyles: such a style is the same as no style at all.
    bool IsEmpty() const;
    bool SameContent(const Style& other) const;

    const PropertyList& Properties() const { return properties_; }
    const SubstyleList& Substyles() const { return substyles_; }

    /// The style this one is a substyle of, and the key it is held under; null and empty for a
    /// top-level style.
    Style* GetContainer() const { return container_; }
    const PropertyKey& GetKeyInContainer() const { return keyInContainer_; }
    /// The object whose style this is (set on an object's top-level style only), or null.
    WNodeHandle* GetOwnerNode() const { return owner_; }
    void SetOwnerNode(WNodeHandle* node) { owner_ = node; }

private:
    PropertyKey category_;
    std::wstring uiName_;
    PropertyList properties_;
    SubstyleList substyles_;
    Style* container_ = nullptr;
    PropertyKey keyInContainer_;
    WNodeHandle* owner_ = nullptr;
};

} // namespace Styles
