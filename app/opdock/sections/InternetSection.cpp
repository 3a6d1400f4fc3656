/*
 * Adds a `show internet` section and an `image` command that draws one entry of a data source's
 * image list and writes it as a PNG. The command goes from property to list to raster and stops
 * with a CommandError where one is missing, so the file is written only once there is an image.
 */
#include "app/opdock/sections/InternetSection.h"

#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "host/images/ImageList.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/images/ImageRendering.h"
#include "platform/images/PngWriter.h"
#include "platform/utils/Text.h"

#include <optional>
#include <ostream>
#include <string>

namespace opdock {
namespace {

std::int32_t Number(const std::string& word, const char* what) {
    if (const auto value = WholeNumber<std::int32_t>(word))
        return *value;
    throw CommandError(std::string(what) + " '" + word + "' is not a whole number");
}

void WriteImage(Session& session, const Session::Words& w) {
    const auto value =
        velor::binding::ReadProperty(session.DataSourceNamed(w[1]), velor::FromUtf8(w[2]));
    if (!value.Is<Framework::ImageList>())
        throw CommandError(w[1] + "." + w[2] + " is not an image list");
    const auto& list = value.Get<Framework::ImageList>();
    // The property can have the right type and still hold a null list, which must be caught before
    // it is dereferenced below.
    if (!list)
        throw CommandError(w[1] + "." + w[2] + " holds no image list");
    const std::int32_t dpi = Number(w[4], "the resolution");
    std::optional<CSize> size;
    // Eight words include both width and height, six include neither and leave the size unset.
    // Seven would be a width alone, which is refused.
    if (w.size() == 8)
        size = CSize{Number(w[6], "the width"), Number(w[7], "the height")};
    else if (w.size() != 6)
        throw CommandError("give both a width and a height, or neither");
    auto raster = velor::images::RenderListEntry(*list, velor::FromUtf8(w[3]), dpi, size);
    if (!raster)
        throw CommandError(w[1] + "." + w[2] + " has no image '" + w[3] + "'");
    // The session resolves the path for writing, while the message shows it as typed.
    velor::images::WritePng(*raster, session.Resolve(w[5]), dpi);
    session.Out() << "wrote " << w[5] << ": " << raster->Width() << " x " << raster->Height()
                  << " pixels at " << dpi << " dpi\n";
}

} // namespace

void InstallInternet(Session& session) {
    session.AddShowSection("internet",
                           [&session](std::ostream& out) { Print(ReadInternet(session), out); });
    session.Define(
        "image", 5, 7, "image DS LIST KEY DPI FILE.png [WIDTH HEIGHT]",
        [&session](const Session::Words& w) { WriteImage(session, w); },
        "writes an entry of a data source's image list to a PNG file");
}

} // namespace opdock
