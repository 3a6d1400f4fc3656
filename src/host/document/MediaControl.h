#pragma once

class IDazoDocComponent;
class WNodeHandle;

/// Whether the object is a media control: a stand-in placed for another object (a movie's frame,
/// a sound's button), whose properties are that object's.
bool LNKIsNMediaControl(IDazoDocComponent* document, WNodeHandle* node);
/// The object a media control stands for; the node itself for any other object.
WNodeHandle* LNKGetNMediaDependent(IDazoDocComponent* document, WNodeHandle* node);
