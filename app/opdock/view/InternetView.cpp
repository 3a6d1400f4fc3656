// The web link and bookmark of the selected object: the behaviour list with its icons, the
// behaviour's panels, the alternative text and the bookmark name.
#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "host/framework/DataContext.h"
#include "host/images/ImageList.h"
#include "host/xml/WXmlNode.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/images/ImageRendering.h"
#include "platform/images/StockIcons.h"
#include "platform/layout/PanelResources.h"
#include "platform/utils/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

namespace opdock {
namespace {

// What the host's stock icons picture, for a person reading the rows.
struct IconName {
    // Compared exactly with the keys of StockIcons, so letter case and hyphens count.
    std::wstring_view key;
    const char* name;
};
// A stock icon without an entry here is never searched for, and so never appears in a row's icon
// text.
constexpr IconName kIconNames[] = {
    {L"e7ede7e9-1a95-428c-b5e1-3ba6a75252c5", "link"},
    {L"2ee23e91-ba30-42b4-b2e6-5dfdd530560a", "bookmark"},
    {L"7411ad7a-3121-4cad-ab8f-114152280667", "tick"},
};

/// The column where the icon's pixels appear, unchanged, in the image; nothing when they do not.
std::optional<std::int32_t> Where(const velor::images::RgbaRaster& image,
                                  const velor::images::RgbaRaster& icon) {
    // Tries each position where the icon fits whole, upper rows first and left to right within a
    // row. The <= admits the last fit: an icon 16 wide in an image 40 wide is tried at columns 0
    // to 24. An icon larger than the image is never compared and gives nothing.
    for (std::int32_t top = 0; top + icon.Height() <= image.Height(); ++top)
        for (std::int32_t left = 0; left + icon.Width() <= image.Width(); ++left) {
            bool same = true;
            // Testing the flag in both loop headers ends the comparison at the first differing
            // pixel.
            for (std::int32_t y = 0; same && y < icon.Height(); ++y)
                for (std::int32_t x = 0; same && x < icon.Width(); ++x)
                    same = image.At(left + x, top + y) == icon.At(x, y);
            if (same)
                return left;
        }
    return std::nullopt;
}

/// A row's icon as what it pictures, left to right ("tick + link"): the list's image of the key
/// drawn as the list control draws it at 96 dpi, with the stock icons found in it. An image that
/// shows none of them is named by its key.
std::string IconText(const VlrUtils::Any& images, const std::wstring& key) {
    // The value may be of another type or hold an empty pointer. The type test must come first,
    // since Get is meant for a value known to be an image list.
    if (!images.Is<Framework::ImageList>() || !images.Get<Framework::ImageList>())
        return "icon " + velor::ToUtf8(key);
    const auto raster =
        velor::images::RenderListEntry(*images.Get<Framework::ImageList>(), key, 96);
    // "no icon" means that the key gave no image, whereas "icon" with the key means there was no
    // list to draw from or nothing in the image was recognised.
    if (!raster)
        return "no icon";
    std::vector<std::pair<std::int32_t, std::string>> found; // by where they start
    for (const auto& [iconKey, pixels] : velor::images::StockIcons()) {
        for (const IconName& icon : kIconNames) {
            if (icon.key != iconKey)
                continue;
            // Where reports one position, so an icon drawn twice in the image is still named once.
            if (const auto column = Where(*raster, pixels))
                found.emplace_back(*column, icon.name);
        }
    }
    if (found.empty())
        return "icon " + velor::ToUtf8(key);
    // Pairs sort by column and, on equal columns, by name, so the order of the stock icons does
    // not matter. A link found at column 20 and a tick at column 2 give "tick + link".
    std::sort(found.begin(), found.end());
    std::string text;
    for (const auto& [column, name] : found)
        text += (text.empty() ? "" : " + ") + name;
    return text;
}

// A reference without a resource gets an empty title, and Print then shows the reference alone.
PanelRef PanelOf(const std::wstring& reference) {
    const auto* resource = velor::layout::FindPanelResource(reference);
    const std::string guid = velor::ToUtf8(reference);
    return {resource ? velor::ToUtf8(resource->title) : std::string(), guid};
}

} // namespace

// Copies the bound properties into a view that can be printed or serialised without going back to
// the source. The text and flag helpers both go through read, so a property is converted in one
// place per type.
InternetView ReadInternet(Session& session) {
    InternetView view;
    IDataSource* internet = session.GetHost().Docker().GetDataSource(L"InternetPropertiesDS");
    // This check must stay ahead of the helpers, which dereference the pointer at each call. The
    // view returned here has open false and Print writes just one line for it.
    if (!internet)
        return view;
    view.open = true;
    const auto read = [internet](const wchar_t* property) {
        return velor::binding::ReadProperty(*internet, property);
    };
    const auto text = [&read](const wchar_t* property) {
        return velor::ToUtf8(read(property).Get<std::wstring>());
    };
    // These properties are read as 32-bit integers, not as bool; a nonzero value counts as true.
    const auto flag = [&read](const wchar_t* property) {
        return read(property).Get<std::int32_t>() != 0;
    };
    view.behaviour = text(L"Behaviour");
    const WXmlNode current = read(L"CurrentBehaviour").Get<WXmlNode>();
    // Read once ahead of the loop because all rows take their icons from the same list.
    const VlrUtils::Any images = read(L"BehaviourImageList");
    for (const WXmlNode& row : read(L"BehaviourItems").Get<WXmlNode>().GetChildren()) {
        const std::wstring icon = row.Attribute(L"@icon").GetString();
        // The values must keep the member order of BehaviourView. The current row is found by
        // comparing nodes, not captions, so no row is marked when CurrentBehaviour equals none of
        // the items.
        view.behaviours.push_back({velor::ToUtf8(row.Attribute(L"@text").GetString()),
                                   velor::ToUtf8(icon), IconText(images, icon), row == current,
                                   velor::ToUtf8(row.GetXml())});
    }
    for (const WXmlNode& item : read(L"BehaviorPropertiesContent").Get<WXmlNode>().GetChildren())
        view.panels.push_back(PanelOf(item.Attribute(L"@guid").GetString()));
    view.altText = text(L"AltComments");
    view.altTextCue = text(L"AltCommentsCue");
    view.bookmarkName = text(L"AnchorName");
    view.bookmarkNameEmpty = text(L"AnchorNameEmpty");
    view.internetObject = flag(L"IsInternetObject");
    view.bookmarkNameEditable = flag(L"AnchorNameEnabled");
    return view;
}

void Print(const InternetView& view, std::ostream& out) {
    if (!view.open) {
        out << "internet: (not open)\n";
        return;
    }
    out << "internet:\n";
    out << "  behaviour: " << view.behaviour << '\n';
    // The current row is marked "(*)", and the brackets hold the icon in words, as in "(*) Text
    // [tick + link]".
    for (const BehaviourView& row : view.behaviours)
        out << "  " << (row.current ? "(*) " : "( ) ") << row.text << "  [" << row.iconText
            << "]\n";
    out << "  panels:\n";
    for (const PanelRef& panel : view.panels)
        out << "    "
            << (panel.title.empty() ? panel.reference : panel.title + " (" + panel.reference + ")")
            << '\n';
    // Text that is set goes through Quote, while an empty field shows its cue in parentheses. The
    // bookmark name below follows the same scheme.
    out << "  alternative text: "
        << (view.altText.empty() ? "(" + view.altTextCue + ")" : Quote(view.altText)) << '\n';
    out << "  bookmark name: "
        << (view.bookmarkName.empty() ? "(" + view.bookmarkNameEmpty + ")"
                                      : Quote(view.bookmarkName))
        << '\n';
    out << "  internet object: " << YesNo(view.internetObject) << '\n';
    out << "  bookmark name editable: " << YesNo(view.bookmarkNameEditable) << '\n';
}

void to_json(nlohmann::json& json, const BehaviourView& view) {
    json = {{"text", view.text},
            {"icon", view.icon},
            {"iconText", view.iconText},
            {"current", view.current},
            {"value", view.value}};
}

void to_json(nlohmann::json& json, const InternetView& view) {
    // A list of pairs that each begin with a string becomes a JSON object in nlohmann, and so does
    // the nested iconList. That entry is constant: it names the source and property the row icons
    // come from, and must change together with the names used in ReadInternet.
    json = {{"open", view.open},
            {"behaviour", view.behaviour},
            {"behaviours", view.behaviours},
            {"iconList", {{"source", "InternetPropertiesDS"}, {"list", "BehaviourImageList"}}},
            {"panels", view.panels},
            {"altText", view.altText},
            {"altTextCue", view.altTextCue},
            {"bookmarkName", view.bookmarkName},
            {"bookmarkNameEmpty", view.bookmarkNameEmpty},
            {"internetObject", view.internetObject},
            {"bookmarkNameEditable", view.bookmarkNameEditable}};
}

} // namespace opdock
