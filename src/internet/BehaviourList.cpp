// The behaviour list of InternetPropertiesDS: its two rows, the row of the current behaviour,
// and the row icons.
#include "internet/InternetPropertiesDS.h"

#include "host/document/IDazoAppComponent.h"
#include "host/document/WPrefsApp1.h"
#include "host/images/IImage.h"
#include "host/resources/Resources.h"
#include "internet/InternetNames.h"
#include "internet/MultiIconImage.h"

#include <array>
#include <new>
#include <string_view>

namespace {

constexpr std::wstring_view kLinkRowText = L"f84e3fed-5666-4b83-ae08-9cfe2760114d";
constexpr std::wstring_view kBookmarkRowText = L"4cfb23e8-86fb-42b8-b825-4fc837056bfa";

constexpr std::wstring_view kLinkIcon = L"e7ede7e9-1a95-428c-b5e1-3ba6a75252c5";
constexpr std::wstring_view kBookmarkIcon = L"2ee23e91-ba30-42b4-b2e6-5dfdd530560a";
constexpr std::wstring_view kHasBehaviourMark = L"7411ad7a-3121-4cad-ab8f-114152280667";

// Row icons by key: the behaviour's icon always on the right, the mark of an object that already
// has the behaviour on the left.
struct RowIcon {
    std::wstring_view left;
    std::wstring_view right;
};
constexpr std::array<RowIcon, 4> kRowIcons = {{{{}, kLinkIcon},
                                               {{}, kBookmarkIcon},
                                               {kHasBehaviourMark, kLinkIcon},
                                               {kHasBehaviourMark, kBookmarkIcon}}};

// Row numbers and image keys as text, written as "%u" would write them.
constexpr std::array<std::wstring_view, kRowIcons.size()> kKeyTexts = {L"0", L"1", L"2", L"3"};

void AddRow(const WXmlNode& container, std::int32_t id, std::wstring_view textKey,
            std::uint32_t icon) {
    WXmlNode row = container.CreateChild(L"itemData");
    row.Attribute(L"@type").SetString(L"statusText");
    row.Attribute(L"@guid").SetInt(id);
    row.Attribute(L"@text").SetString(Framework::Resources::GetString(textKey));
    row.Attribute(L"@colId").SetInt(id);
    row.Attribute(L"@icon").SetString(kKeyTexts[icon]);
}

} // namespace

void InternetPropertiesDS::BuildBehaviourList() {
    const WXmlNode container = listDoc_.CreateNode(L"container", nullptr);
    listContainer_ = container;
    AddRow(container, 0, kLinkRowText, hasURL_ == 1 ? 2 : 0);
    AddRow(container, 1, kBookmarkRowText, hasAnchor_ == 1 ? 3 : 1);
    listShows_ = ListShows{hasURL_, hasAnchor_, Framework::Resources::GetModule()};
}

void InternetPropertiesDS::KeepBehaviourList() {
    // The rows show the two marks and the texts of the current resource module, nothing else.
    if (listContainer_.IsValid() &&
        listShows_ == ListShows{hasURL_, hasAnchor_, Framework::Resources::GetModule()})
        return;
    BuildBehaviourList();
}

void InternetPropertiesDS::BuildBehaviourImages() {
    for (std::uint32_t i = 0; i < kRowIcons.size(); ++i) {
        auto* image = new (std::nothrow) MultiIconImage(kRowIcons[i].left, kRowIcons[i].right);
        if (!image)
            continue;
        imageList_->SetItem(std::wstring(kKeyTexts[i]), image);
        image->Release(); // the list holds the only reference now
    }
}

WXmlNode InternetPropertiesDS::GetCurrentBehaviour() {
    const std::uint32_t index = behaviour_ == L"bookmark" ? 1 : 0;
    // Rows are identified by number, so the row is found by the text of its "@guid".
    currentItem_ = listContainer_.FindItem(kKeyTexts[index]);
    return currentItem_.Node();
}

void InternetPropertiesDS::SetCurrentBehaviour(const WXmlNode& node) {
    if (!(XmlItem(node) != currentItem_))
        return;
    currentItem_ = node;
    // A node without a row number is no row: it chooses no behaviour.
    const std::int32_t value = node.Attribute(L"@guid").GetInt(-1);
    if (static_cast<std::uint32_t>(value) > 1)
        return;
    if (IDazoAppComponent* app = DAZOGetAppInterface())
        app->GetAppPrefs()->SetLastBehaviorUsed(value);
    SetBehaviour(value == 0 ? L"link" : L"bookmark");
    UpdateListeners(InternetNames::CurrentBehaviour);
}

WXmlNode InternetPropertiesDS::GetBehaviourItems() {
    if (!listContainer_.Node().IsValid())
        BuildBehaviourList();
    return listContainer_.Node();
}
