#pragma once

namespace Styles {
class Style;
}

namespace opdock {

class Session;

/// The effects stack of the first selected object, which the docker's effects section shows (and
/// `edit-style` hands to an editor); null when nothing is selected or the object has none.
Styles::Style* FirstSelectedStack(Session& session);

} // namespace opdock
