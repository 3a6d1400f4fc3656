/*
 * Subscribes a handler to one property of a named data source, passing the source's announcements
 * through AnnouncementCovers and storing the connection in connections_.
 */
#include "host/binding/DataListener.h"

#include "host/binding/DataSourceImpl.h"
#include "host/binding/DataSourceProvider.h"

bool DataListener::AddDataListener(const std::wstring& dataSource, const std::wstring& property,
                                   std::function<void()> handler) {
    IDataSource* source =
        listenerProvider_ ? listenerProvider_->GetDataSource(dataSource) : nullptr;
    auto* broadcaster = dynamic_cast<IBroadcaster*>(source);
    // The cast of a null source is null too, so a missing provider, an unknown name and a source
    // that does not broadcast all end here.
    if (!broadcaster || !handler)
        return false;
    connections_.push_back(broadcaster->AddChangeListener(
        [property, handler = std::move(handler)](const std::wstring& names) {
            if (AnnouncementCovers(names, property))
                handler();
        }));
    return true;
}
