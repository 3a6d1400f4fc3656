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

GeneralPropertiesDS::~GeneralPropertiesDS() = default;

void GeneralPropertiesDS::FillDataSourceMap() {
    using VlrUtils::Delegate;
    const auto text = runtime_type::of<const std::wstring>();
    const auto flag = runtime_type::of<const int>();
    _AddDelegate(L"get_SelectionDescription",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetSelectionDescription));
    _AddType(L"SelectionDescription", text);
    _AddDelegate(L"get_LayerDescription",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetLayerDescription));
    _AddType(L"LayerDescription", text);
    _AddDelegate(L"get_TypeDescription",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetTypeDescription));
    _AddType(L"TypeDescription", text);
    _AddDelegate(L"get_SelectionDimension",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetSelectionDimension));
    _AddType(L"SelectionDimension", text);
    _AddDelegate(L"get_SelectionCenter",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetSelectionCenter));
    _AddType(L"SelectionCenter", text);
    _AddDelegate(L"get_RotationCenter",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetRotationCenter));
    _AddType(L"RotationCenter", text);
    _AddDelegate(L"get_WordCount", Delegate::Bind(this, &GeneralPropertiesDS::GetWordCount));
    _AddType(L"WordCount", text);
    _AddDelegate(L"get_ShowWordCount",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetShowWordCount));
    _AddType(L"ShowWordCount", flag);
    _AddDelegate(L"get_OLEType", Delegate::Bind(this, &GeneralPropertiesDS::GetOLEType));
    _AddType(L"OLEType", text);
    _AddDelegate(L"get_OLELocation", Delegate::Bind(this, &GeneralPropertiesDS::GetOLELocation));
    _AddType(L"OLELocation", text);
    _AddDelegate(L"get_EnableObjectLocking",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetEnableObjectLocking));
    _AddType(L"EnableObjectLocking", flag);
    _AddDelegate(L"get_EnableObjectUnlocking",
                 Delegate::Bind(this, &GeneralPropertiesDS::GetEnableObjectUnlocking));
    _AddType(L"EnableObjectUnlocking", flag);
}

void GeneralPropertiesDS::Update(IDazoDocComponent* document) {
    document_ = document;
    if (document) {
        selectionDescription_ = DSMGetSelectionCount(document);
        layerDescription_ = DSMGetSelectionLayerDetails(document);
        typeDescription_ = DSMGetSelectionTypeDetails(document);
        showWordCount_ = IsTextObject(SingleSelectedObject(document)) ? 1 : 0;
        // Counting words is worth it only for the one text object the section shows it for.
        if (showWordCount_) {
            TXT_Statistics statistics{};
            TUSRGetTextStatistics(document, statistics, false);
            wordCount_ = Framework::Resources::Format(
                Framework::Resources::GetString(kWordCountKey), statistics.words);
        }
    } else {
        selectionDescription_.clear();
        layerDescription_.clear();
        typeDescription_.clear();
        wordCount_.clear();
    }

    UpdateGeometry();

    oleType_.clear();
    oleLocation_.clear();
    if (WNodeHandle* single = SingleSelectedObject(document)) {
        OLE_OBJECT_PROPERTIES properties;
        OLEClientGetProperties(document, single, properties);
        oleLocation_ = properties.location;
        oleType_ = properties.type;
    }

    for (const wchar_t* name : {L"OLEType", L"OLELocation", L"SelectionDescription",
                                L"LayerDescription", L"TypeDescription", L"ShowWordCount",
                                L"WordCount", L"EnableObjectLocking", L"EnableObjectUnlocking"})
        UpdateListeners(name);
}

void GeneralPropertiesDS::UpdateGeometry() {
    if (document_) {
        CRect box;
        STACalculateSelectionBox(document_, box, 0, 0);
        Summary::GeometryTexts texts = Summary::MakeGeometryTexts(document_->GetDocPrefs(), box,
                                                                  document_->GetRotationCenter());
        selectionDimension_ = std::move(texts.dimension);
        selectionCenter_ = std::move(texts.center);
        rotationCenter_ = std::move(texts.rotationCenter);
    } else {
        selectionDimension_.clear();
        selectionCenter_.clear();
        rotationCenter_.clear();
    }
    for (const wchar_t* name : {L"SelectionDimension", L"SelectionCenter", L"RotationCenter",
                                L"EnableObjectLocking", L"EnableObjectUnlocking"})
        UpdateListeners(name);
}

int GeneralPropertiesDS::GetEnableObjectLocking() const {
    const ISelectionState* state = ActiveSelectionState();
    return state && state->CanLock() ? 1 : 0;
}

int GeneralPropertiesDS::GetEnableObjectUnlocking() const {
    const ISelectionState* state = ActiveSelectionState();
    return state && state->CanUnlock() ? 1 : 0;
}
