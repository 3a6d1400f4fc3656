#pragma once

#include <string>

class IDazoDocComponent;

/// The selection described for the user, as the editor's status bar says it. Empty for a null
/// document.
/// "3 objects selected", "1 object selected", "Nothing selected".
std::wstring DSMGetSelectionCount(IDazoDocComponent* document);
/// "on Layer 1", "on 2 layers", or empty when nothing is selected.
std::wstring DSMGetSelectionLayerDetails(IDazoDocComponent* document);
/// "Rectangle", "3 Rectangles", "2 Rectangles, 1 Bitmap", or empty when nothing is selected.
std::wstring DSMGetSelectionTypeDetails(IDazoDocComponent* document);
