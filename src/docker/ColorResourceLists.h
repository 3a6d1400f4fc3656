#pragma once

#include "host/framework/WCmnUI_BaseList.h"
#include "host/framework/WCmnUI_PlaceholderContentData.h"
#include "host/images/ImageList.h"
#include "host/xml/WXmlDoc.h"
#include "host/xml/WXmlNode.h"

#include <cstdint>

class IDazoDocComponent;

/// The short list of the document's colour styles ("ColorResourceList"): the entry of the
/// colour-style panel, then the first 18 styles, or the first 9 and an entry for the rest when
/// there are more than 18. Sets colorListLimit (18 or 9) and colorStyleCount, and puts each
/// listed style's swatch into colorImages under its name.
WCmnUI_BaseList<WCmnUI_PlaceholderContentData>
BuildColorResourceList(IDazoDocComponent* activeDocument, Framework::ImageList& colorImages,
                       std::int32_t& colorListLimit, std::int32_t& colorStyleCount);

/// The colour styles beyond colorListLimit as placeholder data ("MoreColorResourcesListContent"),
/// a new "placeholderData" node made by layoutDoc; their swatches go into colorImages.
WXmlNode BuildMoreColorResourcesListContent(IDazoDocComponent* activeDocument,
                                            const WXmlDoc& layoutDoc,
                                            Framework::ImageList& colorImages,
                                            std::int32_t colorListLimit);
