/*
 * Answers which title and bound fields belong to a panel or button reference, from tables fixed at
 * compile time. Each entry of the main table points at one of the field lists above it, and
 * FindPanelResource searches that table by reference. Texts and lists are views into static data,
 * so nothing is allocated or freed and a result stays valid for the life of the program.
 */
#include "platform/layout/PanelResources.h"

#include <array>

namespace velor::layout {
namespace {

// The panels' fields that this component's data sources back; the style panels belong to other
// modules, so they show their titles alone here.
constexpr std::array<BoundField, 0> noFields{};

// The array size is written out by hand and must follow the list: too small does not compile, too
// large leaves blank fields at the end that callers would receive as real ones. The label is
// independent of the property it reads; "Types", for example, reads TypeDescription. Source and
// property names are plain text here, so the compiler does not notice a misspelt one.
constexpr std::array<BoundField, 10> summaryFields{{
    {L"Selection", L"GeneralPropertiesDS", L"SelectionDescription"},
    {L"Layer", L"GeneralPropertiesDS", L"LayerDescription"},
    {L"Types", L"GeneralPropertiesDS", L"TypeDescription"},
    {L"Size", L"GeneralPropertiesDS", L"SelectionDimension"},
    {L"Center", L"GeneralPropertiesDS", L"SelectionCenter"},
    {L"Rotation center", L"GeneralPropertiesDS", L"RotationCenter"},
    {L"Words", L"GeneralPropertiesDS", L"WordCount"},
    {L"OLE type", L"GeneralPropertiesDS", L"OLEType"},
    {L"OLE location", L"GeneralPropertiesDS", L"OLELocation"},
    {L"Can lock", L"GeneralPropertiesDS", L"EnableObjectLocking"},
}};

// Shares the label "Size" with the summary list but reads it from another data source, so a label
// alone does not identify a field.
constexpr std::array<BoundField, 5> bitmapFields{{
    {L"Size", L"BitmapPropertiesDS", L"Size"},
    {L"Color mode", L"BitmapPropertiesDS", L"ColorMode"},
    {L"Resolution", L"BitmapPropertiesDS", L"Resolution"},
    {L"External source", L"BitmapPropertiesDS", L"ExternalSource"},
    {L"Source link", L"BitmapPropertiesDS", L"SourceLink"},
}};

// Titles repeat, so only the reference tells entries apart. The two "Bitmap" entries show why: the
// reference starting a464e529 carries the five bitmap fields, the one starting d03abd73 has the
// same title and none. A new entry needs a reference of its own, since the search stops at the
// first match and a second entry with the same one would not be reached.
constexpr PanelResource resources[] = {
    // Style-category panels and their buttons.
    {L"406b0f07-6651-2db8-4b15-50a128853852", L"Outline", noFields},
    {L"1b78c222-4aaf-39af-45b1-6ea44c2ee7da", L"Outline", noFields},
    {L"0fc6d5d0-e499-2aab-40e8-3f133b10d675", L"Fill", noFields},
    {L"24cd4c78-0be6-3eb9-4d15-6162c24ef0f1", L"Fill", noFields},
    {L"11a2f082-88bc-9b8b-4844-8df12d74f7fc", L"Transparency", noFields},
    {L"c6c9ecb9-3b3f-4a9f-49a9-6e1b38f187a5", L"Transparency", noFields},
    {L"59e78ecd-2ef5-4b4d-b593-0c9f7324ada3", L"Effects", noFields},
    {L"d25298a2-3c59-4e49-b75b-3d01012de05e", L"Effects", noFields},
    {L"1c0932fb-cd18-2d8f-41ef-b723f1b53d34", L"Halo", noFields},
    {L"bb538cee-9697-17ad-41c9-62fcd9cfc222", L"Halo", noFields},
    {L"5dfa6bd8-6e55-9d99-4886-4a9c76174f85", L"Character", noFields},
    {L"08a38c7b-4d96-8aac-4a97-5ca792879b4c", L"Character", noFields},
    {L"7272c7e5-ddaa-03a4-4903-4be44fdc3764", L"Paragraph", noFields},
    {L"b8de098c-4fbf-f3a7-4f11-b551ad666b5a", L"Paragraph", noFields},
    {L"4abf02f7-168c-4f07-a8a0-96292c0d6f8f", L"Frame", noFields},
    {L"26d58347-dfad-c1a5-4f77-f21262a3cc7e", L"Frame", noFields},
    // Object-specific panels (the object-type key) and their buttons.
    {L"112a177c-3270-d090-4887-60e9947dc507", L"Curve", noFields},
    {L"ad00ea91-6704-7da3-4b0b-3515dcf5e497", L"Curve", noFields},
    {L"1a941f4a-2add-69bd-47f2-56194480846d", L"Ellipse", noFields},
    {L"75432bb2-22d4-9b97-43bb-d287adba6900", L"Ellipse", noFields},
    {L"aee3b534-df0d-81ac-4e52-c41dfed3a112", L"Rectangle", noFields},
    {L"db4c9054-622a-26af-4fb1-af8dda174ed9", L"Rectangle", noFields},
    {L"b823d0f3-c820-3da2-46e3-a3ae48257526", L"Polygon", noFields},
    {L"8fbd9b52-38d1-cdab-4bd8-9e6c512b4022", L"Polygon", noFields},
    {L"e3870910-3c53-4e39-9707-549e8fa1a653", L"Star", noFields},
    {L"77b5ec63-4994-bb87-43e6-9c49e6de1f42", L"Star", noFields},
    {L"78ff9d88-5767-4faf-b4ea-f290940394d5", L"Complex Star", noFields},
    {L"ac6ef77c-bc81-ad8d-4a27-0b54770ae7cd", L"Complex Star", noFields},
    {L"7115d348-7a0a-0186-441c-ecd45064ddac", L"Symbol", noFields},
    {L"890a98cf-2428-a5aa-4635-322f225eb50b", L"Symbol", noFields},
    {L"5ece885b-3ef2-5cab-45f5-4ebffbce20ff", L"Dimension", noFields},
    {L"9a82f1a1-9174-9bbb-4bce-3cef9804c292", L"Dimension", noFields},
    {L"a464e529-2c74-c791-49a9-b0e7cdf1ba1c", L"Bitmap", bitmapFields},
    {L"d03abd73-4896-53af-40bc-7e7793a91414", L"Bitmap", noFields},
    {L"6d2db62f-e7a1-6fb3-4422-f8ebd76ad49a", L"Guideline", noFields},
    {L"ae69b268-3371-46d5-9efd-eae3e475f3db", L"Guideline", noFields},
    {L"48e9df7d-b577-33b6-4c21-9cb0ac75ae0d", L"OLE Object", noFields},
    {L"27ec8e55-14a0-dcaf-4dd8-4065d423fc4d", L"OLE Object", noFields},
    {L"92097402-9fdb-9aac-4db6-c6defb61b009", L"Table", noFields},
    {L"dc2fcf49-a70b-1283-4ae5-1e314adcc698", L"Table", noFields},
    {L"082cbabd-c559-97ac-4f18-690d99ef7c2a", L"Summary", summaryFields},
    {L"a7b155ab-a580-bc9b-47ad-04e5974934b4", L"Summary", noFields},
    // The internet section's panels of a link and of a bookmark.
    {L"c8b2e704-9b17-47b9-a9e0-97cd84e2bec8", L"Link", noFields},
    {L"3ede731c-8bd0-4dcc-a2a3-6dce332b28df", L"Target frame", noFields},
    {L"3601b493-22b8-49de-812f-eb24c73ee58b", L"Alternative text", noFields},
    {L"1f4e62e6-a745-4217-8584-379662500176", L"Bookmark", noFields},
    // The panels of the blend and contour tools.
    {L"3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38", L"Blend", noFields},
    {L"7c2d9e14-5b63-4f08-a1d7-6e3b2c4f9a51", L"Blend", noFields},
    {L"a81f4c6d-2e95-4b3a-8d07-5c9e1f2b6a74", L"Contour", noFields},
    {L"e4b7a2c9-6d18-4f53-b2e0-9a7c3d5f1e86", L"Contour", noFields},
};

} // namespace

// A linear search, enough for a table this short. The pointer leads into the table itself, so
// callers must not delete it. An entry with an empty field list is still a known reference; only
// null means unknown.
const PanelResource* FindPanelResource(std::wstring_view reference) {
    for (const PanelResource& resource : resources)
        if (resource.reference == reference)
            return &resource;
    return nullptr;
}

} // namespace velor::layout
