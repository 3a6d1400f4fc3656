#pragma once

#include "host/binding/DataSource.h"
#include "host/document/DocumentRef.h"
#include "summary/ResourceTexts.h"
#include "summary/SummaryGeometry.h"

#include <cstdint>
#include <string>

class IDazoDocComponent;

/// The summary section of the docker: what is selected, where, how large, the word count of a
/// single text object, the facts of a single OLE object, and whether the selection can be locked
/// or unlocked. Every property is read-only; the docker tells it when to recompute.
class GeneralPropertiesDS : public DataSource<GeneralPropertiesDS> {
public:
    GeneralPropertiesDS();
    ~GeneralPropertiesDS() override;

    void FillDataSourceMap();

    /// Recomputes every text from the document (the application's active one, or null) and
    /// announces them.
    void Update(IDazoDocComponent* document);
    /// Recomputes only the size and the two centres from the document of the last Update, for a
    /// change of units or rulers.
    void UpdateGeometry();

private:
    std::wstring GetSelectionDescription() const { return selectionDescription_; }
    std::wstring GetLayerDescription() const { return layerDescription_; }
    std::wstring GetTypeDescription() const { return typeDescription_; }
    std::wstring GetSelectionDimension() const { return geometry_.dimension; }
    std::wstring GetSelectionCenter() const { return geometry_.center; }
    std::wstring GetRotationCenter() const { return geometry_.rotationCenter; }
    std::wstring GetWordCount() const { return wordCount_; }
    int GetShowWordCount() const { return showWordCount_; }
    std::wstring GetOLEType() const { return oleType_; }
    std::wstring GetOLELocation() const { return oleLocation_; }
    // Asked afresh at every read, of the document active at that moment.
    int GetEnableObjectLocking() const;
    int GetEnableObjectUnlocking() const;

    /// Null once the document is closed, for a geometry update that comes after it.
    DocumentRef document_;
    std::wstring selectionDescription_;
    std::wstring layerDescription_;
    std::wstring typeDescription_;
    Summary::GeometryTexts geometry_;
    Summary::GeometryFormatter geometryFormatter_;
    Summary::ResourceTexts wordCountText_;
    std::wstring wordCount_;
    std::int32_t showWordCount_ = 0;
    std::wstring oleType_;
    std::wstring oleLocation_;
};
