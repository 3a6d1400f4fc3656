/*
 * Gathers the summary texts of the current selection and announces them to bound listeners. Update
 * stores the document, reads the descriptions, word count and OLE details into fields, and has
 * UpdateGeometry turn the selection box and rotation centre into texts. UpdateGeometry takes its
 * document from document_, so it can also run alone when only the geometry has changed. The two
 * locking properties have no field: their getters ask the active document's selection state
 * whenever they are read.
 */
#include "summary/GeneralPropertiesDS.h"

#include "host/document/IDazoAppComponent.h"
#include "host/document/IDazoDocComponent.h"
#include "host/document/ISelectionList.h"
#include "host/document/ISelectionState.h"
#include "host/document/OleProperties.h"
#include "host/document/SelectionBox.h"
#include "host/document/SelectionDescription.h"
#include "host/document/TextStatistics.h"
#include "host/document/WNodeHandle.h"
#include "host/document/WPrefsDoc.h"
#include "host/resources/Resources.h"
#include "summary/SummaryGeometry.h"
#include "summary/SummaryNames.h"

#include <string_view>

namespace {

constexpr std::wstring_view kWordCountKey = L"60d7ce35-3622-4d03-bbbb-25d4c29478d1";

constexpr std::uint32_t kDrawingObjectClass = 1;
constexpr std::uint32_t kArtisticTextType = 4;
constexpr std::uint32_t kParagraphTextType = 6;

/// The one selected object (category 0 counts exactly one), or null.
WNodeHandle* SingleSelectedObject(IDazoDocComponent* document) {
    const ISelectionList* list = document ? document->GetSelectionList() : nullptr;
    if (!list || list->GetCount(0) != 1)
        return nullptr;
    return list->GetObjectAt(0);
}

// The type code counts only together with the drawing object class, so both are compared. A null
// node or record is no text object.
bool IsTextObject(const WNodeHandle* node) {
    const WObjectRecord* record = node ? node->GetObjectRecord() : nullptr;
    return record && record->ClassCode() == kDrawingObjectClass &&
           (record->typeCode == kArtisticTextType || record->typeCode == kParagraphTextType);
}

/// The selection state of the application's active document now, or null.
const ISelectionState* ActiveSelectionState() {
    const IDazoAppComponent* app = DAZOGetAppInterface();
    const IDazoDocComponent* document = app ? app->GetActiveDocument() : nullptr;
    return document ? document->GetSelectionState() : nullptr;
}

} // namespace

// The word count format is held by its key and looked up as entry 0 when Update formats a count.
GeneralPropertiesDS::GeneralPropertiesDS() : wordCountText_({kWordCountKey}) {}

GeneralPropertiesDS::~GeneralPropertiesDS() = default;

void GeneralPropertiesDS::FillDataSourceMap() {
    AddReadOnlyProperty(SummaryNames::SelectionDescription, this,
                        &GeneralPropertiesDS::GetSelectionDescription);
    AddReadOnlyProperty(SummaryNames::LayerDescription, this,
                        &GeneralPropertiesDS::GetLayerDescription);
    AddReadOnlyProperty(SummaryNames::TypeDescription, this,
                        &GeneralPropertiesDS::GetTypeDescription);
    AddReadOnlyProperty(SummaryNames::SelectionDimension, this,
                        &GeneralPropertiesDS::GetSelectionDimension);
    AddReadOnlyProperty(SummaryNames::SelectionCenter, this,
                        &GeneralPropertiesDS::GetSelectionCenter);
    AddReadOnlyProperty(SummaryNames::RotationCenter, this,
                        &GeneralPropertiesDS::GetRotationCenter);
    AddReadOnlyProperty(SummaryNames::WordCount, this, &GeneralPropertiesDS::GetWordCount);
    AddReadOnlyProperty(SummaryNames::ShowWordCount, this, &GeneralPropertiesDS::GetShowWordCount);
    AddReadOnlyProperty(SummaryNames::OLEType, this, &GeneralPropertiesDS::GetOLEType);
    AddReadOnlyProperty(SummaryNames::OLELocation, this, &GeneralPropertiesDS::GetOLELocation);
    AddReadOnlyProperty(SummaryNames::EnableObjectLocking, this,
                        &GeneralPropertiesDS::GetEnableObjectLocking);
    AddReadOnlyProperty(SummaryNames::EnableObjectUnlocking, this,
                        &GeneralPropertiesDS::GetEnableObjectUnlocking);
}

void GeneralPropertiesDS::Update(IDazoDocComponent* document) {
    // Stored before anything else, because UpdateGeometry reads the document from here and not
    // from a parameter; a null document makes it clear its texts.
    document_ = DocumentRef(document);
    if (document) {
        selectionDescription_ = DSMGetSelectionCount(document);
        layerDescription_ = DSMGetSelectionLayerDetails(document);
        typeDescription_ = DSMGetSelectionTypeDetails(document);
        // Two selected texts give 0 as well, since SingleSelectedObject answers null unless
        // exactly one object is selected.
        showWordCount_ = IsTextObject(SingleSelectedObject(document)) ? 1 : 0;
        // Counting words is worth it only for the one text object the section shows it for.
        if (showWordCount_) {
            // Skipped for other selections, where wordCount_ keeps its former text; showWordCount_
            // tells whether that text applies.
            TXT_Statistics statistics{};
            TUSRGetTextStatistics(document, statistics, false);
            wordCountText_.Refresh();
            wordCount_ = Framework::Resources::Format(wordCountText_[0], statistics.words);
        }
    } else {
        selectionDescription_.clear();
        layerDescription_.clear();
        typeDescription_.clear();
        wordCount_.clear();
    }

    // Makes its own announcements for the three geometry texts, which is why they are missing from
    // the names below. It announces the two locking names as well, so an Update sends those twice.
    UpdateGeometry();

    // Emptied first, so that no selection, or one of several objects, shows no details left over
    // from an earlier object.
    oleType_.clear();
    oleLocation_.clear();
    if (WNodeHandle* single = SingleSelectedObject(document)) {
        OLE_OBJECT_PROPERTIES properties;
        OLEClientGetProperties(document, single, properties);
        oleLocation_ = properties.location;
        oleType_ = properties.type;
    }

    // The announcements as strings made once: announcing allocates none.
    using namespace SummaryNames;
    // A property filled in by Update has to be named here or in UpdateGeometry, or its listeners
    // will not hear of the new value.
    static const std::wstring names[] = {std::wstring(OLEType),
                                         std::wstring(OLELocation),
                                         std::wstring(SelectionDescription),
                                         std::wstring(LayerDescription),
                                         std::wstring(TypeDescription),
                                         std::wstring(ShowWordCount),
                                         std::wstring(WordCount),
                                         std::wstring(EnableObjectLocking),
                                         std::wstring(EnableObjectUnlocking)};
    for (const std::wstring& name : names)
        UpdateListeners(name);
}

void GeneralPropertiesDS::UpdateGeometry() {
    if (IDazoDocComponent* document = document_.Get()) {
        CRect box;
        // The box covers the selection as it is now, so each call measures again; the formatter
        // then writes all three texts into geometry_, using the document's preferences.
        STACalculateSelectionBox(document, box, 0, 0);
        geometryFormatter_.Make(document->GetDocPrefs(), box, document->GetRotationCenter(),
                                geometry_);
    } else {
        // Without a document the texts become empty and are still announced below, so readers drop
        // the old figures.
        geometry_.dimension.clear();
        geometry_.center.clear();
        geometry_.rotationCenter.clear();
    }
    using namespace SummaryNames;
    // The locking names are included because their answers come from the live selection state: no
    // stored value changes that could trigger an announcement.
    static const std::wstring names[] = {
        std::wstring(SelectionDimension), std::wstring(SelectionCenter),
        std::wstring(RotationCenter), std::wstring(EnableObjectLocking),
        std::wstring(EnableObjectUnlocking)};
    for (const std::wstring& name : names)
        UpdateListeners(name);
}

// Goes by the application's active document and not by document_. Without an application, document
// or selection state the answer is 0.
int GeneralPropertiesDS::GetEnableObjectLocking() const {
    const ISelectionState* state = ActiveSelectionState();
    return state && state->CanLock() ? 1 : 0;
}

// Asked separately and not derived from GetEnableObjectLocking: without a selection state both are
// 0, so one must not be taken as the opposite of the other.
int GeneralPropertiesDS::GetEnableObjectUnlocking() const {
    const ISelectionState* state = ActiveSelectionState();
    return state && state->CanUnlock() ? 1 : 0;
}
