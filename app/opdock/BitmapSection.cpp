/*
 * Prints the selected bitmap's properties for `show bitmap` and takes over the opening of links
 * while the session lives. The section reads a data source of the docker's context at each call
 * and keeps no state of its own. The link opener is process-wide, so its replacement is tied to an
 * object held by the section's callback, which resets it on destruction.
 */
#include "app/opdock/BitmapSection.h"

#include "app/opdock/Session.h"
#include "host/framework/DataContext.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/utils/ShellOpener.h"
#include "platform/utils/Text.h"

#include <memory>
#include <ostream>
#include <string>

namespace opdock {
namespace {

void PrintBitmap(Session& session, std::ostream& out) {
    // Asks the docker's context directly, so the session's `context` command does not change what
    // is shown.
    IDataSource* bitmap = session.GetHost().Docker().GetDataSource(L"BitmapPropertiesDS");
    if (!bitmap) {
        out << "bitmap: (not open)\n";
        return;
    }
    const auto text = [bitmap](const wchar_t* property) {
        return velor::ToUtf8(velor::binding::ReadProperty(*bitmap, property).Get<std::wstring>());
    };
    const std::string size = text(L"Size");
    // An empty size stands for no selected bitmap; the remaining properties are not read then.
    if (size.empty()) {
        out << "bitmap: (no bitmap selected)\n";
        return;
    }
    out << "bitmap:\n";
    // Facts without a value are left out rather than printed as an empty label.
    const auto line = [&out](const char* label, const std::string& value) {
        if (!value.empty())
            out << "  " << label << ": " << value << '\n';
    };
    line("size", size);
    line("color mode", text(L"ColorMode"));
    line("resolution", text(L"Resolution"));
    line("external source", text(L"ExternalSource"));
    line("source link", text(L"SourceLink"));
}

/// Gives the desktop's opener back when the session that replaced it ends.
struct OpenerScope {
    // Not copyable, since the destructor of a copy would reset the opener while the session still
    // needs it.
    OpenerScope() = default;
    OpenerScope(const OpenerScope&) = delete;
    OpenerScope& operator=(const OpenerScope&) = delete;
    ~OpenerScope() { velor::shell::SetOpener({}); }
};

} // namespace

void InstallBitmap(Session& session, bool openLinks) {
    // The section lives as long as the session: it carries the scope of the opener below, which
    // prints to the session.
    auto scope = std::make_shared<OpenerScope>();
    session.AddShowSection("bitmap",
                           [&session, scope](std::ostream& out) { PrintBitmap(session, out); });
    velor::shell::SetOpener([&session, openLinks](const std::string& link) {
        session.Out() << (openLinks ? "opening " : "would open ") << link << '\n';
        // Without openLinks the link counts as opened, so the command behind it sees success; with
        // it, -1 from the spawn is reported as failure.
        return !openLinks || velor::shell::SpawnOpener("xdg-open", link) != -1;
    });
}

} // namespace opdock
