#pragma once

#include "host/framework/XmlContainer.h"

class WXmlDoc;
struct SelectionClassification;

/// The two layout fragments the docker's framework builds from, each a "uiConfigData" node of its
/// own: the stack of panels and the button bar that scrolls to them.
struct PanelLayout {
    XmlContainer panels;
    XmlContainer buttonBar;
};

/// Fragments with nothing in them, made by doc.
PanelLayout EmptyPanelLayout(const WXmlDoc& doc);

/// The fragments for a classification, made by doc: the panels of the categories that apply, the
/// kind's own panel (or the tool's), and the summary when something is selected.
PanelLayout BuildPanelLayout(const WXmlDoc& doc, const SelectionClassification& classification);
