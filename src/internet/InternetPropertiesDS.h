#pragma once

#include "host/binding/DataSource.h"
#include "host/framework/XmlContainer.h"
#include "host/framework/XmlItem.h"
#include "host/images/ImageList.h"
#include "host/resources/ResourceHandle.h"
#include "host/xml/WXmlDoc.h"
#include "host/xml/WXmlNode.h"

#include <cstdint>
#include <string>

class IDazoDocComponent;
class WNodeHandle;

/// The internet section of the docker: whether the first selected object is edited as a link or
/// as a bookmark, the list that switches between the two, its alternative text and its bookmark
/// (anchor) name, and whether the selection counts as an internet object.
class InternetPropertiesDS : public DataSource<InternetPropertiesDS>,
                             public DataSourceListener<InternetPropertiesDS> {
public:
    InternetPropertiesDS();
    ~InternetPropertiesDS() override;

    void FillDataSourceMap();
    /// Watches the links panel's "InternetFrameTargetEnabled"; registers once, as soon as the
    /// provider holds that data source.
    void RegisterListeners() override;

    /// Reads the behaviour fields of object (the first selected object of document; either may
    /// be null) and announces them.
    void Update(IDazoDocComponent* document, WNodeHandle* object);
    /// Makes name ("link" or "bookmark") the behaviour being edited.
    void SetBehaviour(const std::wstring& name);
    /// A new list of the two behaviour rows, marked by hasURL and hasAnchor.
    void BuildBehaviourList();
    /// The list as it is while it shows the same marks in the same resource module, else a new
    /// one: readers holding the rows keep them, and an update makes no XML when nothing changed.
    void KeepBehaviourList();
    /// Fills the image list with the four row icons.
    void BuildBehaviourImages();
    void OnFrameTargetChanged();

private:
    const std::wstring& GetBehaviour() const { return behaviour_; }
    const std::wstring& GetAltComments() const { return altComments_; }
    void SetAltComments(const std::wstring& value);
    std::wstring GetAltCommentsCue() const;
    std::int32_t GetIsInternetObject() const { return isInternetObject_; }
    const std::wstring& GetAnchorName() const { return anchorName_; }
    void SetAnchorName(const std::wstring& value);
    std::wstring GetAnchorNameEmpty() const;
    std::int32_t GetAnchorNameEnabled() const { return anchorNameEnabled_; }
    WXmlNode GetBehaviorPropertiesContent();
    WXmlNode GetCurrentBehaviour();
    void SetCurrentBehaviour(const WXmlNode& node);
    WXmlNode GetBehaviourItems();
    void OnBehaviourSelected();
    std::int32_t GetBehaviourEnable() const { return 1; }
    Framework::ImageList GetBehaviourImageList() const { return imageList_; }

    std::wstring behaviour_ = L"link";
    std::wstring altComments_;
    std::wstring anchorName_;
    std::int32_t isInternetObject_ = 0;
    std::int32_t anchorNameEnabled_ = 1;
    WXmlDoc placeholderDoc_;
    std::uint8_t hasURL_ = 0;
    std::uint8_t hasAnchor_ = 0;
    WXmlDoc listDoc_;
    XmlContainer listContainer_;
    /// What the list's rows were made from.
    struct ListShows {
        std::uint8_t hasURL = 0;
        std::uint8_t hasAnchor = 0;
        ResourceHandle texts = nullptr;
        bool operator==(const ListShows&) const = default;
    };
    ListShows listShows_;
    XmlItem currentItem_;
    Framework::ImageList imageList_;
    bool listening_ = false;
};
