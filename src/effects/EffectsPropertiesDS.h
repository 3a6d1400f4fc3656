#pragma once

#include "effects/EffectItemTemplate.h"
#include "effects/EffectRowModel.h"
#include "host/binding/DataSource.h"
#include "host/effects/EffectType.h"
#include "host/framework/DropData.h"
#include "host/framework/KeyEvent.h"
#include "host/framework/ListData.h"
#include "host/geometry/CSize.h"
#include "host/styles/BaseStylePropertiesDatasource.h"
#include "host/utils/Delegate.h"
#include "host/xml/WXmlDoc.h"
#include "host/xml/WXmlNode.h"

#include <cstdint>
#include <memory>
#include <string>

class IDazoDocComponent;
class WNodeHandle;

/// The effects section: the bitmap effects stacked in the "StackedBitmapEffects" category of one
/// target style, as rows the user selects, hides, shows, deletes and reorders by drag and drop,
/// and the commands that add any of the 135 effects.
///
/// In the docker's data context it follows the first selected object; in a style-editing context
/// (editor mode, set by the bitmap property editor) the host sets its target, and its effect
/// commands act on that style.
///
/// The list control keeps the delegates it reads ("Count", "IndexToItem", ...); each holds only a
/// weak claim on its data source and, called after the data source is gone, does nothing and
/// answers no row, an empty item or 0.
class EffectsPropertiesDS : public DataSource<EffectsPropertiesDS>,
                            public BaseStylePropertiesDatasource {
public:
    EffectsPropertiesDS();
    ~EffectsPropertiesDS() override;

    void FillDataSourceMap();
    void PostConstruct() override;

    /// Follows the first selected object (either may be null); the first call in the process
    /// also adds the docker's extra effects data source and registers the bitmap property editor.
    void Update(IDazoDocComponent* document, WNodeHandle* node);

    // BaseStylePropertiesDatasource
    void SetTargetStyle(const std::vector<Styles::Style*>& styles, bool update,
                        const Styles::PropertyPath& path, const PathSet& paths) override;
    Styles::PropertyKey GetCategoryKey() const override;
    Styles::IModifyStyleOverrides* CreateModifyStyleOverrides() override;

    /// Lays the rows out afresh from the stack (null: none) and announces the list.
    void RebuildRows(const Styles::Style* stack);
    /// Asks the effects library for the effect: for the style being edited in editor mode, for
    /// the selection otherwise.
    void OpenEffect(VlrFX::EffectType type);

    void SetEditorMode() { editorMode_ = true; }
    bool IsEditorMode() const { return editorMode_; }
    const EffectRowModel& Model() const { return model_; }

private:
    // Bound properties and commands, in their order.
    int GetRowHeight() const { return 26; }
    void SetRowHeight(const int&) {}
    int GetMinHeight() const { return 216; }
    VlrUtils::Delegate GetCount() const;
    WXmlNode GetEffectsList();
    VlrUtils::Delegate GetKeyToIndex() const;
    VlrUtils::Delegate GetIndexToItem() const;
    VlrUtils::Delegate GetTreeShownRowToIndex() const;
    VlrUtils::Delegate GetTreeIndexToShownRow() const;
    VlrUtils::Delegate GetTreeIndexToNextShownIndex() const;
    const std::wstring& GetVirtualCommand() const { return virtualCommand_; }
    void SetVirtualCommand(const std::wstring& value);
    VlrUtils::Delegate GetNavItemEventHandler() const;
    void OnBeginDrag();
    Framework::DropDataPtr GetDropData() const;
    void OnDragEnter(const Framework::DropDataPtr& data);
    void OnDragOver(const Framework::DropDataPtr& data);
    void OnDragLeave();
    void OnDrop(const Framework::DropDataPtr& data);
    CSize GetDropPosition() const { return CSize{static_cast<std::int32_t>(dropPosition_), 0}; }
    void SetDropPosition(const CSize& size);
    void OnDeleteEffect();
    int GetIsDeleteEffectEnabled() const { return model_.Selection().empty() ? 0 : 1; }
    WXmlNode GetCurrentSelection() const { return WXmlNode(); }
    void SetCurrentSelection(const WXmlNode& item);
    void OnCreateStyle();
    void OnKey(Framework::UI::IPlatformElement::KeyEvent event);
    void WantKey(unsigned int code, bool& want);

    /// A delegate of the list control: f runs while this data source lives; afterwards the
    /// delegate answers gone.
    template <class Signature, class R, class F> VlrUtils::Delegate ListDelegate(R gone, F f) const;
    template <class Signature, class F> VlrUtils::Delegate ListHandler(F f) const;

    /// A click on the row with the Ctrl and Shift states the host reports.
    void SelectRowWithKeys(std::uint64_t row);

    // Editing the stack.
    void NavItemEvent(std::uint64_t row, Framework::ListData::Event event,
                      const Framework::ListData::Item& item);
    void ToggleVisibility(std::uint64_t row);
    bool IsEditableEffect(const EffectRow& row) const;
    static bool IsEffectsDrag(const Framework::DropDataPtr& data);
    void RefreshList();
    void RenumberZIndex();
    static std::wstring DisplayName(const EffectRow& row);

    WXmlDoc doc_;
    EffectRowModel model_;
    std::wstring virtualCommand_;
    EffectItemTemplate itemTemplate_;
    std::uint32_t dropPosition_ = 0;
    bool hasDropPosition_ = false;
    std::wstring undoText_;
    bool editorMode_ = false;
    std::shared_ptr<EffectsPropertiesDS*> life_;
};
