#pragma once

namespace opdock {

class Session;

/// `show bitmap`: the facts of the first selected object when it is a bitmap (pixel size, colour
/// mode, resolution, external source, source link).
///
/// Links opened by the section's command ("OnOpenSourceLink") are printed as
/// "opening LINK"; only with openLinks are they also handed to the desktop's opener, so that a
/// session replayed in a test or on a machine without a desktop never starts a browser.
void InstallBitmap(Session& session, bool openLinks = false);

} // namespace opdock
