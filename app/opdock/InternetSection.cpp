/*
 * Prints the internet properties of the selection for `show internet` and writes single images of
 * an image list to PNG files for the `image` command. Both read bound properties by name, the
 * section from the docker's context and the command from the session's current one. Row icons are
 * turned into words by rendering them and searching the pixels for known stock icons, so the text
 * reflects what would really be drawn.
 */
#include "app/opdock/InternetSection.h"

#include "app/opdock/Session.h"
#include "host/framework/DataContext.h"
#include "host/framework/WCmnUI_BaseList.h"
#include "host/framework/WCmnUI_PlaceholderContentData.h"
#include "host/images/ImageList.h"
#include "host/xml/WXmlDoc.h"
#include "host/xml/WXmlNode.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/images/ImageRendering.h"
#include "platform/images/PngWriter.h"
#include "platform/images/StockIcons.h"
#include "platform/layout/PanelResources.h"
#include "platform/links/WLinksAndAnchorsDS.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace opdock {
namespace {

// What the host's stock icons picture, for a person reading the rows.
struct IconName {
    // Compared as text with the keys of the stock icons; an icon missing from this table is never
    // named in the output.
    std::wstring_view key;
    const char* name;
};
constexpr IconName kIconNames[] = {
    {L"e7ede7e9-1a95-428c-b5e1-3ba6a75252c5", "link"},
    {L"2ee23e91-ba30-42b4-b2e6-5dfdd530560a", "bookmark"},
    {L"7411ad7a-3121-4cad-ab8f-114152280667", "tick"},
};

/// The column where the icon's pixels appear, unchanged, in the image; nothing when they do not.
std::optional<std::int32_t> Where(const velor::images::RgbaRaster& image,
                                  const velor::images::RgbaRaster& icon) {
    // Tries every position at which the icon fits entirely, top row first and left to right within
    // it. An icon larger than the image in either direction leaves no position and gives nothing.
    for (std::int32_t top = 0; top + icon.Height() <= image.Height(); ++top)
        for (std::int32_t left = 0; left + icon.Width() <= image.Width(); ++left) {
            bool same = true;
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
    // Both a value of another type and an empty image list fall back to the key, so the row is
    // still printed.
    if (!images.Is<Framework::ImageList>() || !images.Get<Framework::ImageList>())
        return "icon " + velor::ToUtf8(key);
    // Drawn at 96 dpi to match the scale of the stock icons, because the search compares pixels
    // without any scaling.
    const auto raster =
        velor::images::RenderListEntry(*images.Get<Framework::ImageList>(), key, 96);
    // The list exists but has no image for the key, which is told apart from an image that is not
    // recognised.
    if (!raster)
        return "no icon";
    std::vector<std::pair<std::int32_t, std::string>> found; // by where they start
    for (const auto& [iconKey, pixels] : velor::images::StockIcons()) {
        for (const IconName& icon : kIconNames) {
            if (icon.key != iconKey)
                continue;
            if (const auto column = Where(*raster, pixels))
                found.emplace_back(*column, icon.name);
        }
    }
    if (found.empty())
        return "icon " + velor::ToUtf8(key);
    // Stock icons come in their own order, so the hits are sorted by column. A link found at
    // column 16 and a tick at column 0 give "tick + link"; equal columns fall back to the name.
    std::sort(found.begin(), found.end());
    std::string text;
    for (const auto& [column, name] : found)
        text += (text.empty() ? "" : " + ") + name;
    return text;
}

/// A panel by its title, with its reference beside it for whoever looks it up.
std::string PanelText(const std::wstring& reference) {
    // A reference without a known panel is printed bare, so it still shows up in the list.
    const auto* resource = velor::layout::FindPanelResource(reference);
    const std::string guid = velor::ToUtf8(reference);
    return resource ? velor::ToUtf8(resource->title) + " (" + guid + ")" : guid;
}

void PrintInternet(Session& session, std::ostream& out) {
    IDataSource* internet = session.GetHost().Docker().GetDataSource(L"InternetPropertiesDS");
    if (!internet) {
        out << "internet: (not open)\n";
        return;
    }
    // Each helper builds on this one and reads the property at the moment of the call. Get asks
    // for one exact type, so text goes through `text` and whole-number flags through `flag`.
    const auto read = [internet](const wchar_t* property) {
        return velor::binding::ReadProperty(*internet, property);
    };
    const auto text = [&read](const wchar_t* property) {
        return velor::ToUtf8(read(property).Get<std::wstring>());
    };
    const auto flag = [&read](const wchar_t* property) {
        return read(property).Get<std::int32_t>() != 0 ? "yes" : "no";
    };

    out << "internet:\n";
    out << "  behaviour: " << text(L"Behaviour") << '\n';
    // Read once before the loop and compared with each row, so the marker follows the data
    // source's current item and not the text of the behaviour.
    const WXmlNode current = read(L"CurrentBehaviour").Get<WXmlNode>();
    // The image list is one value shared by all rows; each row only carries a key into it.
    const VlrUtils::Any images = read(L"BehaviourImageList");
    for (const WXmlNode& row : read(L"BehaviourItems").Get<WXmlNode>().GetChildren())
        out << "  " << (row == current ? "(*) " : "( ) ")
            << velor::ToUtf8(row.Attribute(L"@text").GetString()) << "  ["
            << IconText(images, row.Attribute(L"@icon").GetString()) << "]\n";
    out << "  panels:\n";
    for (const WXmlNode& item : read(L"BehaviorPropertiesContent").Get<WXmlNode>().GetChildren())
        out << "    " << PanelText(item.Attribute(L"@guid").GetString()) << '\n';
    // Quotes mark text that was really entered; an empty value shows the data source's cue in
    // parentheses instead. The bookmark name below follows the same rule.
    const std::string alt = text(L"AltComments");
    out << "  alternative text: "
        << (alt.empty() ? "(" + text(L"AltCommentsCue") + ")" : Quote(alt)) << '\n';
    const std::string anchor = text(L"AnchorName");
    out << "  bookmark name: "
        << (anchor.empty() ? "(" + text(L"AnchorNameEmpty") + ")" : Quote(anchor)) << '\n';
    out << "  internet object: " << flag(L"IsInternetObject") << '\n';
    out << "  bookmark name editable: " << flag(L"AnchorNameEnabled") << '\n';
}

// Accepts a word only when all of it is a number that fits 32 bits: "96" gives 96, while "96dpi"
// stops before the end and an overly large number sets the error code. Leading blanks and a plus
// sign are refused as well. `what` names the argument in the message.
std::int32_t Number(const std::string& word, const char* what) {
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || word.empty())
        throw CommandError(std::string(what) + " '" + word + "' is not a whole number");
    return value;
}

void WriteImage(Session& session, const Session::Words& w) {
    // Kept in a local because `list` below refers into it for the rest of the function.
    const auto value =
        velor::binding::ReadProperty(session.DataSourceNamed(w[1]), velor::FromUtf8(w[2]));
    // The type is checked before Get, and the null check follows separately, so each case has its
    // own message.
    if (!value.Is<Framework::ImageList>())
        throw CommandError(w[1] + "." + w[2] + " is not an image list");
    const auto& list = value.Get<Framework::ImageList>();
    if (!list)
        throw CommandError(w[1] + "." + w[2] + " holds no image list");
    const std::int32_t dpi = Number(w[4], "the resolution");
    std::optional<CSize> size;
    // The words include the command name: six without a size, eight with one. Seven, a width
    // without a height, passes the command's argument limits and is caught here.
    if (w.size() == 8)
        size = CSize{Number(w[6], "the width"), Number(w[7], "the height")};
    else if (w.size() != 6)
        throw CommandError("give both a width and a height, or neither");
    // Without a size the choice is left to the renderer, which is why the message below reports
    // the raster's real dimensions.
    auto raster = velor::images::RenderListEntry(*list, velor::FromUtf8(w[3]), dpi, size);
    if (!raster)
        throw CommandError(w[1] + "." + w[2] + " has no image '" + w[3] + "'");
    // The file goes to the resolved path, while the message repeats the path as it was typed. The
    // resolution is handed to the PNG writer too.
    velor::images::WritePng(*raster, session.Resolve(w[5]), dpi);
    session.Out() << "wrote " << w[5] << ": " << raster->Width() << " x " << raster->Height()
                  << " pixels at " << dpi << " dpi\n";
}

} // namespace

void InstallInternet(Session& session) {
    session.AddShowSection("internet",
                           [&session](std::ostream& out) { PrintInternet(session, out); });
    session.Define("image", 5, 7, "image DS LIST KEY DPI FILE.png [WIDTH HEIGHT]",
                   [&session](const Session::Words& w) { WriteImage(session, w); });
}

} // namespace opdock
