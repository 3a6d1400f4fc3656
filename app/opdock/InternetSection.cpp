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
#include "platform/links/WLinksAndAnchorsDS.h"
#include "platform/utils/Text.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <string>

namespace opdock {
namespace {

void PrintInternet(Session& session, std::ostream& out) {
    IDataSource* internet = session.GetHost().Docker().GetDataSource(L"InternetPropertiesDS");
    if (!internet) {
        out << "internet: (not open)\n";
        return;
    }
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
    const WXmlNode current = read(L"CurrentBehaviour").Get<WXmlNode>();
    for (const WXmlNode& row : read(L"BehaviourItems").Get<WXmlNode>().GetChildren())
        out << "  " << (row == current ? "(*) " : "( ) ")
            << velor::ToUtf8(row.Attribute(L"@text").GetString()) << "  icon "
            << velor::ToUtf8(row.Attribute(L"@icon").GetString()) << '\n';
    out << "  panels:";
    for (const WXmlNode& item : read(L"BehaviorPropertiesContent").Get<WXmlNode>().GetChildren())
        out << ' ' << velor::ToUtf8(item.Attribute(L"@guid").GetString());
    out << '\n';
    const std::string alt = text(L"AltComments");
    out << "  alternative text: "
        << (alt.empty() ? "(" + text(L"AltCommentsCue") + ")" : Quote(alt)) << '\n';
    const std::string anchor = text(L"AnchorName");
    out << "  bookmark name: "
        << (anchor.empty() ? "(" + text(L"AnchorNameEmpty") + ")" : Quote(anchor)) << '\n';
    out << "  internet object: " << flag(L"IsInternetObject") << '\n';
    out << "  bookmark name editable: " << flag(L"AnchorNameEnabled") << '\n';
}

std::int32_t Number(const std::string& word, const char* what) {
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || word.empty())
        throw CommandError(std::string(what) + " '" + word + "' is not a whole number");
    return value;
}

void WriteImage(Session& session, const Session::Words& w) {
    const auto value =
        velor::binding::ReadProperty(session.DataSourceNamed(w[1]), velor::FromUtf8(w[2]));
    if (!value.Is<Framework::ImageList>())
        throw CommandError(w[1] + "." + w[2] + " is not an image list");
    const auto& list = value.Get<Framework::ImageList>();
    if (!list)
        throw CommandError(w[1] + "." + w[2] + " holds no image list");
    const std::int32_t dpi = Number(w[4], "the resolution");
    std::optional<CSize> size;
    if (w.size() == 8)
        size = CSize{Number(w[6], "the width"), Number(w[7], "the height")};
    else if (w.size() != 6)
        throw CommandError("give both a width and a height, or neither");
    auto raster = velor::images::RenderListEntry(*list, velor::FromUtf8(w[3]), dpi, size);
    if (!raster)
        throw CommandError(w[1] + "." + w[2] + " has no image '" + w[3] + "'");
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
