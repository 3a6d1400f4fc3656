#pragma once

namespace opdock {

class Session;

/// `show bitmap`: the facts of the first selected object when it is a bitmap (pixel size, colour
/// mode, resolution, external source, source link).
///
/// Links opened by the section's command ("OnOpenSourceLink") are printed as
/// "would open LINK"; only with openLinks are they handed to the desktop's opener (and printed as
/// "opening LINK"), so that a session replayed in a test or on a machine without a desktop never
/// starts a browser.
void InstallBitmap(Session& session, bool openLinks = false);

} // namespace opdock
