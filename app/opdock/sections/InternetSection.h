#pragma once

namespace opdock {

class Session;

/// `show internet`: the behaviour being edited, the behaviour rows with their icon keys, the
/// alternative text, the bookmark name and whether each can be edited.
///
/// Also the command `image DS LIST KEY DPI FILE.png [WIDTH HEIGHT]`, which writes the image of
/// any image-list property's entry, drawn at a resolution, to a PNG file for a person to look at;
/// image lists print as their keys; and the links panel's data source ("WLinksAndAnchorsDS") in
/// the docker's context, whose "InternetFrameTargetEnabled" the internet section watches.
void InstallInternet(Session& session);

} // namespace opdock
