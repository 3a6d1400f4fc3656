#include "docker/ColorResourceLists.h"

#include "host/color/ColorStyleSheet.h"
#include "host/document/IDazoDocComponent.h"
#include "host/framework/WCmnUI_Guid.h"
#include "host/images/IImage.h"
#include "host/images/SwatchPainter.h"
#include "host/resources/Resources.h"

#include <limits>
#include <string>

namespace {

// The entry that opens the colour-style panel; always first.
constexpr std::wstring_view kColorStylesEntry = L"266435b4-6e53-460f-9fa7-f45be187d400";
// The text of the entry standing for the styles beyond the short list.
constexpr std::wstring_view kMoreColorStylesKey = L"d149b464-2d1b-421b-9528-f89d4971ae88";
constexpr std::int32_t kFullListLimit = 18;
constexpr std::int32_t kShortListLimit = 9;

const VlrClr::ColorStyleSheet* SheetOf(IDazoDocComponent* document) {
    return document ? document->GetColorStyleSheet() : nullptr;
}

// Puts the style's swatch into the list under its name; a swatch that cannot be made leaves the
// style without one.
void PutSwatch(Framework::ImageList& images, const std::wstring& name, const CLR_COLORSPEC& color) {
    Framework::IImage* swatch = VlrCui::SwatchPainter::CreateNewSwatch(color, true, 0);
    if (!swatch)
        return;
    if (images)
        images->SetItem(name, swatch);
    swatch->Release();
}

} // namespace

WCmnUI_BaseList<WCmnUI_PlaceholderContentData>
BuildColorResourceList(IDazoDocComponent* activeDocument, Framework::ImageList& colorImages,
                       std::int32_t& colorListLimit, std::int32_t& colorStyleCount) {
    colorListLimit = kFullListLimit;
    WCmnUI_BaseList<WCmnUI_PlaceholderContentData> list;
    list.Add(WCmnUI_PlaceholderContentData(WCmnUI_Guid(kColorStylesEntry)));

    // Without a document there are no styles to list: the panel's entry alone.
    const VlrClr::ColorStyleSheet* sheet = SheetOf(activeDocument);
    if (!sheet) {
        colorStyleCount = 0;
        return list;
    }
    // The map is ordered by name without regard to case (the sheet's own comparison).
    const auto& styles = sheet->GetColorStyles();
    colorStyleCount = styles.size() > std::size_t{std::numeric_limits<std::int32_t>::max()}
                          ? std::numeric_limits<std::int32_t>::max()
                          : static_cast<std::int32_t>(styles.size());
    if (colorStyleCount > kFullListLimit)
        colorListLimit = kShortListLimit;

    std::int32_t listed = 0;
    for (const auto& [name, color] : styles) {
        if (listed >= colorListLimit)
            break;
        PutSwatch(colorImages, name, color);
        // The entry carries the sheet's own index of the name, not its place in the map.
        list.Add(WCmnUI_PlaceholderContentData(sheet->GetIndexOfColorStyleName(name), name, false,
                                               false, true, name, WCmnUI_Guid(), std::wstring()));
        ++listed;
    }
    if (colorStyleCount > colorListLimit) {
        const std::wstring text = Framework::Resources::GetString(kMoreColorStylesKey);
        list.Add(WCmnUI_PlaceholderContentData(colorStyleCount, text, false, false, true, text,
                                               WCmnUI_Guid(), std::wstring()));
    }
    return list;
}

WXmlNode BuildMoreColorResourcesListContent(IDazoDocComponent* activeDocument,
                                            const WXmlDoc& layoutDoc,
                                            Framework::ImageList& colorImages,
                                            std::int32_t colorListLimit) {
    WXmlNode root = layoutDoc.CreateNode(L"placeholderData", nullptr);
    const VlrClr::ColorStyleSheet* sheet = SheetOf(activeDocument);
    if (!sheet)
        return root;
    std::int32_t index = 0;
    for (const auto& [name, color] : sheet->GetColorStyles()) {
        if (index >= colorListLimit) {
            WXmlNode item = root.CreateChild(L"itemData");
            item.Attribute(L"@type").SetString(L"statusText");
            item.Attribute(L"@text").SetString(name);
            item.Attribute(L"@styleName").SetString(name);
            item.Attribute(L"@enable").SetBool(true);
            item.Attribute(L"@guid").SetString(name);
            item.Attribute(L"@icon").SetString(name);
            // The place in the name-ordered map, unlike the short list's sheet index.
            item.Attribute(L"@placeholderCommandID").SetInt(index);
            PutSwatch(colorImages, name, color);
        }
        if (index == std::numeric_limits<std::int32_t>::max())
            break;
        ++index;
    }
    return root;
}
