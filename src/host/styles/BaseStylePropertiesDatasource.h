#pragma once

#include "host/document/DocumentRef.h"
#include "host/styles/IModifyStyleOverrides.h"
#include "host/styles/PropertyKey.h"
#include "host/styles/PropertyPath.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Styles {
class Style;
} // namespace Styles

/// The host's base of a data source that edits one style category of its target styles: it holds
/// the targets, changes them as one undoable step, and knows its sibling data sources in other
/// contexts.
///
/// The derived class must also be a DataSourceImpl: PostConstruct registers the base's bound
/// properties ("PropertyIcon", "ActiveIdentifier", "PropertyTooltip", "RevertToParentEnable",
/// "ApplyToParentEnable") on it.
///
/// Targets die with their document: once it is closed the data source has no targets (the first
/// target is null, there are none to count, a modification changes nothing).
class BaseStylePropertiesDatasource {
public:
    using PathSet = std::set<Styles::PropertyPath>;

    /// Custom data under this key on a provider marks a context whose style data sources are
    /// siblings of the docker's.
    static constexpr std::wstring_view SiblingMarker = L"862381EB-DEBB-E6A9-4EC1-6CD9548C91DA";

    BaseStylePropertiesDatasource();
    BaseStylePropertiesDatasource(const BaseStylePropertiesDatasource&) = delete;
    BaseStylePropertiesDatasource& operator=(const BaseStylePropertiesDatasource&) = delete;
    /// Leaves every sibling.
    virtual ~BaseStylePropertiesDatasource();

    /// Brings the listed paths of every target to what style holds there, as one undo step.
    /// Takes ownership of style.
    virtual void ModifyStyles(Styles::Style* style, const std::vector<Styles::PropertyPath>& paths);
    virtual Styles::Style* GetTargetStyle(std::size_t index) const;
    virtual std::size_t GetNumTargetStyles() const;
    virtual bool HasTargets() const;
    /// The display name of the category being edited.
    virtual std::wstring GetSectionTitle() const;
    /// Points the data source at these styles; update asks for the user interface to follow at
    /// once; path is where the category lives below the styles' owners.
    virtual void SetTargetStyle(const std::vector<Styles::Style*>& styles, bool update,
                                const Styles::PropertyPath& path, const PathSet& paths);
    virtual Styles::PropertyKey PresetCategoryName() const { return GetCategoryKey(); }

    /// The category the data source edits.
    virtual Styles::PropertyKey GetCategoryKey() const = 0;
    /// A new undo record for the next change; the caller owns it.
    virtual Styles::IModifyStyleOverrides* CreateModifyStyleOverrides() = 0;

    /// Makes the two data sources siblings (a data source that finds itself is skipped).
    void RegisterSiblingDS(BaseStylePropertiesDatasource* sibling);
    const std::vector<BaseStylePropertiesDatasource*>& Siblings() const { return siblings_; }

    /// Makes a style from the current target: a copy the data source keeps as its last made style.
    void OnCreateStyleFrom();
    const Styles::Style* LastCreatedStyle() const { return created_.get(); }

    /// The base's own post-construction: registers its bound properties.
    virtual void PostConstruct();

protected:
    /// The change itself, which takes ownership of style: extra, when not null, lists further
    /// paths to bring along. The document raises its style events before this returns, and their
    /// handlers may re-target this data source: the caller must not rely on rows, keys or style
    /// pointers it took before the call.
    virtual void ModifyStyles(const std::vector<Styles::PropertyPath>& paths, Styles::Style* style,
                              const std::vector<Styles::PropertyPath>* extra);

private:
    int GetPropertyIcon() const;
    std::wstring GetActiveIdentifier() const;
    std::wstring GetPropertyTooltip() const { return GetSectionTitle(); }
    int GetRevertToParentEnable() const { return 0; }
    int GetApplyToParentEnable() const { return 0; }
    /// The targets, or none once their document is closed.
    const std::vector<Styles::Style*>& LiveTargets() const;

    std::vector<Styles::Style*> targets_;
    /// Where the targets live; null for styles of no document.
    DocumentRef targetsDocument_;
    bool update_ = false;
    Styles::PropertyPath path_;
    PathSet paths_;
    std::vector<BaseStylePropertiesDatasource*> siblings_;
    std::unique_ptr<Styles::Style> created_;
};
