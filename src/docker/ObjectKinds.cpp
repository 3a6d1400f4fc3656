/*
 * Finds which kind of object a selected object, a panel key or a drawing tool belongs to, by
 * scanning one constant table from the top and taking the first row that fits. KindOf matches an
 * object's class and type codes and, where a row asks, its star data. The row it returns then goes
 * to PanelKeyOf, which applies the row's rule to get the panel key, and that key goes on to
 * PreferredTabOf. The returned pointers refer to table rows, so callers never free them. Because
 * the first fit wins, moving a row can change the result.
 */
#include "docker/ObjectKinds.h"

#include "docker/PanelTables.h"
#include "docker/ToolStateProperties.h"
#include "host/document/LogObjPath.h"
#include "host/document/SymPolyPropData.h"
#include "host/document/WNodeHandle.h"
#include "host/features/FeatureSet.h"
#include "host/tools/IStateProperties.h"

#include <optional>

namespace ObjectKinds {
namespace {

using enum StarShape;
using enum PanelRule;
using enum Tab;

/// One row; a kind drawn by tools names their base states last.
constexpr ObjectKind Row(std::string_view name, std::uint32_t classCode, std::uint32_t typeCode,
                         StarShape star, std::wstring_view panel, std::wstring_view button, Tab tab,
                         PanelRule rule, std::wstring_view tool = {},
                         std::wstring_view otherTool = {}) {
    // A tool left out stays an empty view in the tools array, which KindOfTool has to skip.
    return ObjectKind{name, classCode, typeCode, star, panel, button, tab, rule, {tool, otherTool}};
}

// Objects a tool made (blend and contour groups, of any class) come first, then symbols of any
// type, then the drawing objects by type. A type of several rows is told apart by its star data.
constexpr std::array kinds{
    Row("blend group", AnyCode, 38, Any, L"", L"", OwnPanel, ToolsOwn),
    Row("contour group", AnyCode, 39, Any, L"", L"", OwnPanel, ToolsOwn),
    Row("symbol", 4, AnyCode, Any, L"7115d348-7a0a-0186-441c-ecd45064ddac",
        L"890a98cf-2428-a5aa-4635-322f225eb50b", None, Always),
    Row("rectangle", 1, 1, Any, L"aee3b534-df0d-81ac-4e52-c41dfed3a112",
        L"db4c9054-622a-26af-4fb1-af8dda174ed9", Outline, Always,
        L"1A105015-994F-44CC-B29C-2E23D6765870", L"5F85CCC2-041C-11D4-B32E-00A0C9E8A837"),
    Row("ellipse", 1, 2, Any, L"1a941f4a-2add-69bd-47f2-56194480846d",
        L"75432bb2-22d4-9b97-43bb-d287adba6900", Outline, Always,
        L"1810AF9F-140F-4B22-945A-7087BA60EE91", L"5F85CCC1-041C-11D4-B32E-00A0C9E8A837"),
    Row("curve", 1, 3, Any, L"112a177c-3270-d090-4887-60e9947dc507",
        L"ad00ea91-6704-7da3-4b0b-3515dcf5e497", Outline, Always),
    Row("artistic text", 1, 4, Any, L"", L"", Character, Always),
    Row("bitmap", 1, 5, Any, L"a464e529-2c74-c791-49a9-b0e7cdf1ba1c",
        L"d03abd73-4896-53af-40bc-7e7793a91414", OwnPanel, OutsideLogicalPath),
    Row("paragraph text", 1, 6, Any, L"", L"", Character, Always),
    Row("OLE object", 1, 10, Any, L"48e9df7d-b577-33b6-4c21-9cb0ac75ae0d",
        L"27ec8e55-14a0-dcaf-4dd8-4065d423fc4d", OwnPanel, Always),
    Row("star", 1, 20, Star, L"e3870910-3c53-4e39-9707-549e8fa1a653",
        L"77b5ec63-4994-bb87-43e6-9c49e6de1f42", Outline, Always),
    Row("complex star", 1, 20, ComplexStar, L"78ff9d88-5767-4faf-b4ea-f290940394d5",
        L"ac6ef77c-bc81-ad8d-4a27-0b54770ae7cd", Outline, Always),
    Row("polygon", 1, 20, Any, L"b823d0f3-c820-3da2-46e3-a3ae48257526",
        L"8fbd9b52-38d1-cdab-4bd8-9e6c512b4022", Outline, Always,
        L"8A8221F7-354D-4D88-BE12-8E15C97E788A"),
    Row("guideline", 1, 22, Any, L"6d2db62f-e7a1-6fb3-4422-f8ebd76ad49a",
        L"ae69b268-3371-46d5-9efd-eae3e475f3db", OwnPanel, WithGuidelinesFeature),
    Row("table", 1, 32, Any, L"92097402-9fdb-9aac-4db6-c6defb61b009",
        L"dc2fcf49-a70b-1283-4ae5-1e314adcc698", OwnPanel, Always,
        L"8F3B40F1-CED9-4EFA-9295-0D048C88DB58"),
    Row("dimension", 1, 37, Any, L"5ece885b-3ef2-5cab-45f5-4ebffbce20ff",
        L"9a82f1a1-9174-9bbb-4bce-3cef9804c292", OwnPanel, Always,
        L"C2CBDD22-1528-11D4-B70F-009027575A11"),
};

// AnyCode sits in the row, not the object: the symbol row takes class 4 with whatever type, unless
// a blend or contour row above has already matched.
bool CodeFits(std::uint32_t row, std::uint32_t code) {
    return row == AnyCode || row == code;
}

// The caller owns data and passes the same optional for each row, so one object's star data is
// fetched at most once per search.
bool StarFits(StarShape shape, WNodeHandle* object, std::optional<SYMPOLY_PROP_DATA>& data) {
    if (shape == Any)
        return true;
    // Read once, and only for the rows that ask.
    if (!data) {
        data.emplace(); // 5, 0, 1, 0
        SYMPGetPropData(*data, object);
    }
    return shape == Star ? data->IsStar() : data->IsComplexStar();
}

} // namespace

std::span<const ObjectKind> Kinds() {
    return kinds;
}

const ObjectKind* KindOf(WNodeHandle* object) {
    if (!object)
        return nullptr;
    const WObjectRecord* record = object->GetObjectRecord();
    std::optional<SYMPOLY_PROP_DATA> star;
    // The codes are tested before the star data, so only class 1, type 20 objects have it read.
    // Such an object tries star, then complex star, and falls to the polygon row when neither
    // fits; with polygon first, the other two would never be reached.
    for (const ObjectKind& kind : kinds)
        if (CodeFits(kind.classCode, record->ClassCode()) &&
            CodeFits(kind.typeCode, record->typeCode) && StarFits(kind.star, object, star))
            return &kind;
    return nullptr;
}

const ObjectKind* KindOfPanel(const VlrUtils::Guid& key) {
    if (key.IsEmpty())
        return nullptr;
    // Rows without a panel of their own, such as the text and group kinds, are passed over before
    // parsing, so a group whose key came from its tool is not found here unless that key is also
    // some row's panel.
    for (const ObjectKind& kind : kinds)
        if (!kind.panel.empty() && VlrUtils::Guid::Parse(kind.panel) == key)
            return &kind;
    return nullptr;
}

const ObjectKind* KindOfTool(const VlrUtils::Guid& baseState) {
    if (baseState.IsEmpty())
        return nullptr;
    // Both tool slots are tried: rectangle and ellipse fill two, polygon, table and dimension one,
    // and the other kinds none.
    for (const ObjectKind& kind : kinds)
        for (std::wstring_view tool : kind.tools)
            if (!tool.empty() && VlrUtils::Guid::Parse(tool) == baseState)
                return &kind;
    return nullptr;
}

// An empty result means no panel of its own is offered, either because the rule refuses it or
// because the row has none, as with artistic text.
std::wstring PanelKeyOf(const ObjectKind& kind, WNodeHandle* object) {
    switch (kind.rule) {
    case Always:
        break;
    case OutsideLogicalPath:
        if (OBAGetLogObjPath(object).logicalPathFlags != 0)
            return {};
        break;
    case WithGuidelinesFeature:
        if (!FeatureManagement::FeatureSet().IsEnabled(
                FeatureManagement::Features::Guidelines::Docker))
            return {};
        break;
    case ToolsOwn: {
        // The row's own panel is empty for these kinds, so the key comes from the tool's state
        // properties, and is empty when the object has none.
        const IStateProperties* properties = ToolStatePropertiesOf(object);
        return properties ? properties->GetObjectTypeKey(object) : std::wstring();
    }
    }
    return std::wstring(kind.panel);
}

// Pass the key PanelKeyOf returned, not kind.panel: a bitmap inside a logical path has an empty
// key and so gets no preferred tab, while a curve prefers the outline tab whatever its key.
std::wstring PreferredTabOf(const ObjectKind& kind, const std::wstring& panelKey) {
    switch (kind.tab) {
    case None:
        break;
    case OwnPanel:
        return panelKey;
    case Outline:
        return std::wstring(PanelTables::Outline.reference);
    case Character:
        return std::wstring(PanelTables::Character.reference);
    }
    return {};
}

} // namespace ObjectKinds
