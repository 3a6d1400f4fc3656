/*
 * Keeps the fields behind the internet section's bound properties and carries edits back to the
 * document. Update reads the given object's address, alternative text and anchor name, derives the
 * row marks and enable flags from them, and announces the fields so that listeners can read them
 * through the getters. In the other direction SetAltComments and SetAnchorName store the new text,
 * log a record with one flag set to the active document, and announce last. Which behaviour is
 * edited is separate state in behaviour_, changed through SetBehaviour; the panel content and the
 * current row are derived from it.
 */
#include "internet/InternetPropertiesDS.h"

#include "host/document/IDazoAppComponent.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/IDazoViewComponent.h"
#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/document/InternetProperties.h"
#include "host/document/TextStatistics.h"
#include "host/document/WNodeHandle.h"
#include "host/document/WPrefsApp1.h"
#include "host/framework/DataContext.h"
#include "host/framework/ICmnUI_FrameWrkMgr.h"
#include "host/framework/IUserInterfaceMgr.h"
#include "host/framework/WCmnUI_Guid.h"
#include "host/resources/Resources.h"
#include "host/tools/StateMachine.h"
#include "internet/InternetNames.h"

#include <array>
#include <string_view>

namespace {

constexpr std::wstring_view kAltCommentsCueKey = L"3e2cac48-f3e4-4f54-aa60-88814055ce69";
constexpr std::wstring_view kAnchorNameEmptyKey = L"95265e78-f347-44c0-b08d-f751d5c64fab";
// The item whose state and action "OnBehaviourSelected" asks of the user-interface manager.
constexpr std::wstring_view kBehaviourItem = L"9577e488-e6fe-40fe-9ecb-cf2931c50087";
// The state of the text tool, in which links are edited inside the text.
constexpr std::wstring_view kTextEditState = L"5F85CCE9-041C-11D4-B32E-00A0C9E8A837";
constexpr std::uint32_t kParagraphTextType = 6;

constexpr std::wstring_view kBookmarkPanel = L"1f4e62e6-a745-4217-8584-379662500176";
constexpr std::array<std::wstring_view, 3> kLinkPanels = {L"c8b2e704-9b17-47b9-a9e0-97cd84e2bec8",
                                                          L"3ede731c-8bd0-4dcc-a2a3-6dce332b28df",
                                                          L"3601b493-22b8-49de-812f-eb24c73ee58b"};

// Null without an application interface, so the result must be tested; Update then works with -1,
// which stands for neither behaviour.
WPrefsApp1* AppPrefs() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    return app ? app->GetAppPrefs() : nullptr;
}

// Looked up at every call and not stored, so an edit goes to the document that is active at that
// moment.
IDazoDocComponent* ActiveDocument() {
    IDazoAppComponent* app = DAZOGetAppInterface();
    return app ? app->GetActiveDocument() : nullptr;
}

} // namespace

// imageList_ has to exist before BuildBehaviourImages puts the icons into it. The root node
// assigned to listContainer_ is only a start: BuildBehaviourList replaces it with a container
// holding two rows, so the list can be read before the first Update.
InternetPropertiesDS::InternetPropertiesDS() : imageList_(new Framework::ImageListBase(0)) {
    listDoc_.LoadXml(L"<InternetPropertiesDS/>");
    listContainer_ = listDoc_.GetRootNode();
    BuildBehaviourImages();
    BuildBehaviourList();
}

InternetPropertiesDS::~InternetPropertiesDS() = default;

void InternetPropertiesDS::FillDataSourceMap() {
    using Self = InternetPropertiesDS;
    AddReadOnlyProperty(InternetNames::Behaviour, this, &Self::GetBehaviour);
    AddProperty(InternetNames::AltComments, this, &Self::GetAltComments, &Self::SetAltComments);
    AddReadOnlyProperty(InternetNames::AltCommentsCue, this, &Self::GetAltCommentsCue);
    AddReadOnlyProperty(InternetNames::IsInternetObject, this, &Self::GetIsInternetObject);
    AddProperty(InternetNames::AnchorName, this, &Self::GetAnchorName, &Self::SetAnchorName);
    AddReadOnlyProperty(InternetNames::AnchorNameEmpty, this, &Self::GetAnchorNameEmpty);
    AddReadOnlyProperty(InternetNames::AnchorNameEnabled, this, &Self::GetAnchorNameEnabled);
    AddReadOnlyProperty(InternetNames::BehaviorPropertiesContent, this,
                        &Self::GetBehaviorPropertiesContent);
    // Writing this property edits no document: the setter stores the row number in the preferences
    // and passes the choice on to SetBehaviour.
    AddProperty(InternetNames::CurrentBehaviour, this, &Self::GetCurrentBehaviour,
                &Self::SetCurrentBehaviour);
    AddReadOnlyProperty(InternetNames::BehaviourItems, this, &Self::GetBehaviourItems);
    AddCommand(InternetNames::OnBehaviourSelected, this, &Self::OnBehaviourSelected);
    AddReadOnlyProperty(InternetNames::BehaviourEnable, this, &Self::GetBehaviourEnable);
    AddReadOnlyProperty(InternetNames::BehaviourImageList, this, &Self::GetBehaviourImageList);
}

void InternetPropertiesDS::RegisterListeners() {
    // The flag takes the result of AddDataListener, so a failed registration is tried again at the
    // next call, while a successful one is not repeated.
    if (listening_)
        return;
    listening_ = AddDataListener(L"WLinksAndAnchorsDS", L"InternetFrameTargetEnabled",
                                 &InternetPropertiesDS::OnFrameTargetChanged);
}

void InternetPropertiesDS::Update(IDazoDocComponent* document, WNodeHandle* object) {
    // The property queries need both pointers. The selection state further down needs only the
    // document, so a null object still gets its two flags worked out.
    const bool have = document && object;

    // Cleared before the query, so a null object or a query answering 0 shows an empty text and
    // not that of the previous object. The anchor name is treated the same way.
    altComments_.clear();
    if (have) {
        WPropTargetFrameInfo frame;
        if (OBAGetPropTargetFrameInfo(object, frame, document, 1) != 0)
            altComments_ = frame.altComments;
    }
    UpdateListeners(InternetNames::AltComments);

    // The address is not kept; it only decides the link mark and whether the object has no
    // behaviour yet.
    std::wstring url;
    if (have) {
        WPropURLInfo link;
        if (OBAGetPropURLInfo(object, link, document, 1) != 0)
            url = link.url;
    }
    anchorName_.clear();
    if (have) {
        WPropAnchorName anchor;
        if (OBAGetPropAnchorName(document, object, anchor, 1) != 0)
            anchorName_ = anchor.name;
    }
    UpdateListeners(InternetNames::AnchorName);

    // An object that already has a behaviour keeps the one being edited; only its rows show it.
    hasURL_ = 0;
    hasAnchor_ = 0;
    // An object with a name but no address gets hasURL_ 0 and hasAnchor_ 1, which gives the rows
    // icons 0 and 3; with both it gets icons 2 and 3.
    if (!anchorName_.empty()) {
        hasAnchor_ = 1;
        if (!url.empty())
            hasURL_ = 1;
    } else if (url.empty()) {
        // Neither address nor name: the choice stored by SetCurrentBehaviour is taken up again, 0
        // for link and 1 for bookmark. Any other number leaves behaviour_ as it was.
        const WPrefsApp1* prefs = AppPrefs();
        const std::int32_t last = prefs ? prefs->GetLastBehaviorUsed() : -1;
        if (last == 0)
            SetBehaviour(L"link");
        else if (last == 1)
            SetBehaviour(L"bookmark");
    } else {
        hasURL_ = 1;
    }
    // Has to follow the settling of both marks, since it compares them with those the present rows
    // were built from.
    KeepBehaviourList();

    // These values stand when there is no document, selection state or active view.
    isInternetObject_ = 0;
    anchorNameEnabled_ = 1;
    ISelectionState* state = document ? document->GetSelectionState() : nullptr;
    IDazoViewComponent* view = document ? document->GetActiveView() : nullptr;
    if (state && view) {
        WNodeHandle* edited = state->GetFirstEditedObject();
        // False for a null edited object, so neither branch below disables the name on its
        // account; only the edit count can.
        const bool editedIsParagraph =
            edited && edited->GetObjectRecord()->typeCode == kParagraphTextType;
        static const VlrUtils::Guid textEditState = VlrUtils::Guid::Parse(kTextEditState);
        if (StateMachine::GetActiveStateIdentifier(view, 0) == textEditState) {
            // Editing inside text: the text's own links count, and only HTML paragraph text
            // takes a bookmark name.
            isInternetObject_ = state->GetTextLinkState();
            if (edited && !(editedIsParagraph && TUSRIsHTMLText(document, edited, 0) != 0))
                anchorNameEnabled_ = 0;
        } else {
            // Outside text editing a nonzero text link state rules the selection out, even if it
            // can have an internet behaviour.
            isInternetObject_ =
                state->GetTextLinkState() == 0 && state->CanHaveInternetBehaviour() ? 1 : 0;
            // The reverse of the text editing case: here HTML paragraph text is the one kind that
            // takes no name.
            if (editedIsParagraph && TUSRIsHTMLText(document, edited, 0) != 0)
                anchorNameEnabled_ = 0;
        }
        // Holds in both states: with 0 or 2 edited objects the name is disabled, whatever their
        // type.
        if (state->GetEditCount() != 1)
            anchorNameEnabled_ = 0;
        // Overrides both branches: without a current address the selection does not count as an
        // internet object.
        const WPropURLInfo* current = state->GetCurrentURLInfo();
        if (isInternetObject_ != 0 && (!current || current->url.empty()))
            isInternetObject_ = 0;
    }
    // Announced only now because both flags pass through interim values above, which a listener
    // reading at once would otherwise see.
    UpdateListeners(InternetNames::IsInternetObject);
    UpdateListeners(InternetNames::AnchorNameEnabled);
}

// Only "link" and "bookmark" have panels. Any other name is stored too, but then
// GetBehaviorPropertiesContent lists nothing and GetCurrentBehaviour answers the link row.
void InternetPropertiesDS::SetBehaviour(const std::wstring& name) {
    if (name == behaviour_)
        return;
    behaviour_ = name;
    // One joined announcement covers the behaviour, its panels and the current row, as all three
    // follow from behaviour_.
    UpdateListeners(InternetNames::BehaviourChanged);
}

void InternetPropertiesDS::SetAltComments(const std::wstring& value) {
    if (value == altComments_)
        return;
    altComments_ = value;
    if (IDazoDocComponent* document = ActiveDocument()) {
        // Only the alternative text is flagged: the target frame stays as it is.
        WPropTargetFrameInfo record;
        // Both bits are cleared first, so the outcome does not depend on the flags a new record
        // starts with.
        record.flags &=
            ~(WPropTargetFrameInfo::TargetFrameFlag | WPropTargetFrameInfo::AltCommentsFlag);
        record.altComments = value;
        record.flags |= WPropTargetFrameInfo::AltCommentsFlag;
        LogTargetFrameUpdate(document, record);
        document->UpdateDocument();
    }
    UpdateListeners(InternetNames::AltComments);
}

// The text is fetched at the first call and kept while the program runs, so a later change of
// resource module does not alter it.
std::wstring InternetPropertiesDS::GetAltCommentsCue() const {
    static const std::wstring text = Framework::Resources::GetString(kAltCommentsCueKey);
    return text;
}

// The row marks are not touched here: hasAnchor_ and the bookmark row's icon follow at the next
// Update.
void InternetPropertiesDS::SetAnchorName(const std::wstring& value) {
    if (value == anchorName_)
        return;
    anchorName_ = value;
    if (IDazoDocComponent* document = ActiveDocument()) {
        WPropAnchorName record;
        record.flags &= ~WPropAnchorName::NameFlag;
        record.name = value;
        record.flags |= WPropAnchorName::NameFlag;
        LogAnchorNameUpdate(document, record);
        document->UpdateDocument();
    }
    UpdateListeners(InternetNames::AnchorName);
}

std::wstring InternetPropertiesDS::GetAnchorNameEmpty() const {
    static const std::wstring text = Framework::Resources::GetString(kAnchorNameEmptyKey);
    return text;
}

WXmlNode InternetPropertiesDS::GetBehaviorPropertiesContent() {
    // Loading afresh drops the panels added by the previous call, which would otherwise pile up
    // under the same root.
    placeholderDoc_.LoadXml(L"<?xml version='1.0'?><placeholderData/>");
    WXmlNode root = placeholderDoc_.GetRootNode();
    auto add = [&root](std::wstring_view guid) {
        root.CreateChild(L"itemData").Attribute(L"@guid").SetString(guid);
    };
    if (behaviour_ == L"bookmark") {
        add(kBookmarkPanel);
    } else if (behaviour_ == L"link") {
        for (std::wstring_view panel : kLinkPanels)
            add(panel);
    }
    return root;
}

void InternetPropertiesDS::OnBehaviourSelected() {
    // Each step of this chain may give null, for instance without a data context, and the command
    // then does nothing.
    const DataContext* context = GetDataContext();
    const ICmnUI_FrameWrkMgr* framework = context ? context->GetFrameworkManager() : nullptr;
    IUserInterfaceMgr* ui = framework ? framework->GetInterface<IUserInterfaceMgr>() : nullptr;
    if (!ui)
        return;
    const WCmnUI_Guid item(kBehaviourItem);
    if (ui->IsDockerOpen(item, 0))
        ui->DockerRequest(item, 2, false);
}

// The notification brings no object, so the first selected one is looked up and the whole section
// read again. Without a selection list Update gets null and empties the texts; without a document
// the fields stay as they are.
void InternetPropertiesDS::OnFrameTargetChanged() {
    IDazoDocComponent* document = ActiveDocument();
    if (!document)
        return;
    const ISelectionList* selection = document->GetSelectionList();
    Update(document, selection ? selection->GetObjectAt(0) : nullptr);
}
