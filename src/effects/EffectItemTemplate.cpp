/*
 * Builds one XML template for effect rows and stamps out a filled copy for each row. The
 * constructor prepares the paths to the parts, Build creates those parts, and ItemFor clones the
 * template and finds them again through the paths. Build therefore has to run before ItemFor, and
 * the ids it writes must match the ids in the constructor's paths.
 */
#include "effects/EffectItemTemplate.h"

#include "effects/EffectKeys.h"
#include "effects/EffectRow.h"
#include "host/effects/EffectDialogs.h"
#include "host/framework/XmlContainer.h"
#include "host/xml/WXmlDoc.h"

#include <string_view>

namespace {

// Image resources of the visibility toggle (hidden, shown) and of the settings button.
constexpr std::wstring_view kHiddenImage = L"fb357014-07a3-4057-86f0-ea078dd79e04";
constexpr std::wstring_view kShownImage = L"a533b45c-d20f-4d8a-9610-eeecc2e00285";
constexpr std::wstring_view kSettingsImage = L"ff19aa8e-3209-4e41-9c4e-ad87e51738d0";

} // namespace

EffectItemTemplate::EffectItemTemplate()
    : container_(L"container"), caption_(L"container/itemData[@id='caption']"),
      visibility_(L"container/itemData[@id='visibility']"),
      settings_(L"container/itemData[@id='settings']") {}

void EffectItemTemplate::Build(const WXmlDoc& doc) {
    // A later call with another document changes nothing: the template stays the one created from
    // the first.
    if (IsBuilt())
        return;
    template_ = doc.CreateNode(L"navComposite");
    XmlContainer container(template_.CreateChild(L"container"));

    const WXmlNode toggle = container.CreateItem({}, kHiddenImage, L"checkButton").Node();
    toggle.Attribute(L"@id").SetString(L"visibility");
    toggle.Attribute(L"@uncheckedResource").SetString(kHiddenImage);
    toggle.Attribute(L"@checkedResource").SetString(kShownImage);
    toggle.Attribute(L"@dock").SetString(L"right");
    toggle.Attribute(L"@check").SetBool(false);
    toggle.Attribute(L"@scaleLayout").SetDouble(0.9);
    toggle.Attribute(L"@fixedHeight").SetInt(18);

    const WXmlNode settings = container.CreateItem({}, kSettingsImage, L"button").Node();
    settings.Attribute(L"@id").SetString(L"settings");
    settings.Attribute(L"@icon").SetString(kSettingsImage);
    settings.Attribute(L"@dock").SetString(L"right");
    settings.Attribute(L"@showOnHot").SetBool(true);
    settings.Attribute(L"@scaleLayout").SetDouble(0.9);
    settings.Attribute(L"@fixedHeight").SetInt(18);

    const WXmlNode spacer = container.CreateItem({}, {}, L"spacer").Node();
    spacer.Attribute(L"@id").SetString(L"spacerItem");
    spacer.Attribute(L"@dock").SetString(L"left");
    spacer.Attribute(L"@fixedHeight").SetInt(0);

    const WXmlNode caption = container.CreateItem({}, {}, L"caption").Node();
    caption.Attribute(L"@id").SetString(L"caption");
    caption.Attribute(L"@dock").SetString(L"fill");
    caption.Attribute(L"@scale_y").SetDouble(0.65);
}

WXmlNode EffectItemTemplate::ItemFor(const EffectRow& row, std::uint64_t index) const {
    // The copy includes the child items, which the path lookups below rely on; all changes go to
    // the copy.
    const WXmlNode item = template_.Clone(true);
    const NDEModel::EffectTreeKey& key = row.key;
    // A key without a style has no name of its own to show, so the name of the stack category
    // stands in.
    const std::wstring caption =
        key.style ? key.style->GetCategoryUIName() : EffectKeys::StackedBitmapEffects().GetString();

    const WXmlNode captionItem = item.GetNode(caption_);
    captionItem.Attribute(L"@text").SetString(caption);
    captionItem.Attribute(L"@check").SetBool(row.selected);

    // A hidden effect's toggle is always drawn, with its second image; a shown one's only while
    // the pointer is over the row.
    const WXmlNode toggle = item.GetNode(visibility_);
    // The check means hidden: visible = false gives @check true and @showOnHot false, while
    // visible = true gives the reverse.
    toggle.Attribute(L"@check").SetBool(!key.visible);
    toggle.Attribute(L"@showOnHot").SetBool(!toggle.Attribute(L"@check").GetBool());

    // An effect that has no dialog loses its settings button, in this copy only.
    if (key.style && VlrFX::IsEffectDialogless(key.style->GetCategoryName()))
        item.DeleteNodes(settings_);

    item.Attribute(L"@index").SetInt(static_cast<int>(index));
    const WXmlNode container = item.GetNode(container_);
    container.Attribute(L"@type").SetString(L"listItemComposite");
    // The selected state is written twice, on the caption part above and on the container here; a
    // change to one should be matched in the other.
    container.Attribute(L"@check").SetBool(row.selected);
    return item;
}
