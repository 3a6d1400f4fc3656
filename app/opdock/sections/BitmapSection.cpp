#include "app/opdock/sections/BitmapSection.h"

#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "platform/utils/ShellOpener.h"

#include <memory>
#include <ostream>
#include <string>

namespace opdock {
namespace {

/// Gives the desktop's opener back when the session that replaced it ends.
struct OpenerScope {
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
    session.AddShowSection(
        "bitmap", [&session, scope](std::ostream& out) { Print(ReadBitmap(session), out); });
    velor::shell::SetOpener([&session, openLinks](const std::string& link) {
        session.Out() << (openLinks ? "opening " : "would open ") << link << '\n';
        return !openLinks || velor::shell::SpawnOpener("xdg-open", link) != -1;
    });
}

} // namespace opdock
