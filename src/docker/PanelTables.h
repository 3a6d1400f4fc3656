#pragma once

#include "component/BoundNames.h"
#include "component/DataSourceNames.h"
#include "docker/DockerNames.h"

#include <array>
#include <string_view>

/// The docker's panels of style categories and the buttons that scroll to them, the summary, and
/// the container that holds them (each kind's own panel is its row in ObjectKinds).
namespace PanelTables {

struct Panel {
    std::wstring_view button;
    std::wstring_view reference;
};

// The style-category panels, in docker order.
inline constexpr Panel Outline{L"1b78c222-4aaf-39af-45b1-6ea44c2ee7da",
                               L"406b0f07-6651-2db8-4b15-50a128853852"};
inline constexpr Panel Fill{L"24cd4c78-0be6-3eb9-4d15-6162c24ef0f1",
                            L"0fc6d5d0-e499-2aab-40e8-3f133b10d675"};
inline constexpr Panel Transparency{L"c6c9ecb9-3b3f-4a9f-49a9-6e1b38f187a5",
                                    L"11a2f082-88bc-9b8b-4844-8df12d74f7fc"};
inline constexpr Panel Effects{L"d25298a2-3c59-4e49-b75b-3d01012de05e",
                               L"59e78ecd-2ef5-4b4d-b593-0c9f7324ada3"};
inline constexpr Panel Halo{L"bb538cee-9697-17ad-41c9-62fcd9cfc222",
                            L"1c0932fb-cd18-2d8f-41ef-b723f1b53d34"};
inline constexpr Panel Character{L"08a38c7b-4d96-8aac-4a97-5ca792879b4c",
                                 L"5dfa6bd8-6e55-9d99-4886-4a9c76174f85"};
inline constexpr Panel Paragraph{L"b8de098c-4fbf-f3a7-4f11-b551ad666b5a",
                                 L"7272c7e5-ddaa-03a4-4903-4be44fdc3764"};
inline constexpr Panel Frame{L"26d58347-dfad-c1a5-4f77-f21262a3cc7e",
                             L"4abf02f7-168c-4f07-a8a0-96292c0d6f8f"};
/// The summary, last whenever something is selected.
inline constexpr Panel Summary{L"a7b155ab-a580-bc9b-47ad-04e5974934b4",
                               L"082cbabd-c559-97ac-4f18-690d99ef7c2a"};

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

// Stored layouts carry these texts as they are; what they bind must be the docker's own names.
static_assert(BoundNames::Binds(DisableNoScroll, DataSourceNames::ObjectProperties,
                                DockerNames::CollapseMode));
static_assert(BoundNames::Binds(ScrollTo, DataSourceNames::ObjectProperties,
                                DockerNames::ScrollTo));
static_assert(BoundNames::Binds(CollapseMode, DataSourceNames::ObjectProperties,
                                DockerNames::CollapseMode));
static_assert(BoundNames::Binds(PreferredItem, DataSourceNames::ObjectProperties,
                                DockerNames::PreferredTab));

} // namespace PanelTables
