#pragma once

#include "docker/ObjectTypeKeys.h"

#include <array>
#include <string_view>

/// The docker's panels and the buttons that scroll to them.
namespace PanelTables {

struct Panel {
    std::wstring_view button;
    std::wstring_view reference;
};

// The style-category panels, in docker order.
inline constexpr Panel Outline{L"1b78c222-4aaf-39af-45b1-6ea44c2ee7da",
                               ObjectTypeKeys::OutlinePanel};
inline constexpr Panel Fill{L"24cd4c78-0be6-3eb9-4d15-6162c24ef0f1",
                            L"0fc6d5d0-e499-2aab-40e8-3f133b10d675"};
inline constexpr Panel Transparency{L"c6c9ecb9-3b3f-4a9f-49a9-6e1b38f187a5",
                                    L"11a2f082-88bc-9b8b-4844-8df12d74f7fc"};
inline constexpr Panel Effects{L"d25298a2-3c59-4e49-b75b-3d01012de05e",
                               L"59e78ecd-2ef5-4b4d-b593-0c9f7324ada3"};
inline constexpr Panel Halo{L"bb538cee-9697-17ad-41c9-62fcd9cfc222",
                            L"1c0932fb-cd18-2d8f-41ef-b723f1b53d34"};
inline constexpr Panel Character{L"08a38c7b-4d96-8aac-4a97-5ca792879b4c",
                                 ObjectTypeKeys::CharacterPanel};
inline constexpr Panel Paragraph{L"b8de098c-4fbf-f3a7-4f11-b551ad666b5a",
                                 L"7272c7e5-ddaa-03a4-4903-4be44fdc3764"};
inline constexpr Panel Frame{L"26d58347-dfad-c1a5-4f77-f21262a3cc7e",
                             L"4abf02f7-168c-4f07-a8a0-96292c0d6f8f"};
/// The summary, last whenever something is selected.
inline constexpr Panel Summary{L"a7b155ab-a580-bc9b-47ad-04e5974934b4",
                               L"082cbabd-c559-97ac-4f18-690d99ef7c2a"};

/// The object-specific panels, tried in this order: the object-type key is the panel's reference.
inline constexpr std::array<Panel, 12> ObjectPanels{{
    {L"ad00ea91-6704-7da3-4b0b-3515dcf5e497", ObjectTypeKeys::Curve},
    {L"75432bb2-22d4-9b97-43bb-d287adba6900", ObjectTypeKeys::Ellipse},
    {L"db4c9054-622a-26af-4fb1-af8dda174ed9", ObjectTypeKeys::Rectangle},
    {L"8fbd9b52-38d1-cdab-4bd8-9e6c512b4022", ObjectTypeKeys::Polygon},
    {L"77b5ec63-4994-bb87-43e6-9c49e6de1f42", ObjectTypeKeys::Star},
    {L"ac6ef77c-bc81-ad8d-4a27-0b54770ae7cd", ObjectTypeKeys::ComplexStar},
    {L"890a98cf-2428-a5aa-4635-322f225eb50b", ObjectTypeKeys::Class4},
    {L"9a82f1a1-9174-9bbb-4bce-3cef9804c292", ObjectTypeKeys::Type37},
    {L"d03abd73-4896-53af-40bc-7e7793a91414", ObjectTypeKeys::Bitmap},
    {L"ae69b268-3371-46d5-9efd-eae3e475f3db", ObjectTypeKeys::Guideline},
    {L"27ec8e55-14a0-dcaf-4dd8-4065d423fc4d", ObjectTypeKeys::Type10},
    {L"dc2fcf49-a70b-1283-4ae5-1e314adcc698", ObjectTypeKeys::Type32},
}};

/// The container that holds the panels.
inline constexpr std::wstring_view PanelsContainerGuid = L"be09245d-2df6-c3b2-4621-145d2211fb97";

/// Attribute values the framework evaluates against the docker's properties. "@scrollTo" and
/// "@preferredItem" carry one closing parenthesis more than they need; readers accept it and stored
/// layouts have it, so they stay as they are.
inline constexpr std::wstring_view DisableNoScroll =
    L"*Not(*Bind(DataSource=ObjectPropertiesDS;Path=CollapseMode))";
inline constexpr std::wstring_view ScrollTo =
    L"*Bind(DataSource=ObjectPropertiesDS;Path=ScrollTo;BindType=TwoWay))";
inline constexpr std::wstring_view CollapseMode =
    L"*If(*Bind(DataSource=ObjectPropertiesDS;Path=CollapseMode),'autohide','none')";
inline constexpr std::wstring_view PreferredItem =
    L"*Bind(DataSource=ObjectPropertiesDS;Path=PreferredTab))";

} // namespace PanelTables
