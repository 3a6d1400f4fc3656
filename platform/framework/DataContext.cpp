#include "host/framework/DataContext.h"

#include "host/binding/DataListener.h"
#include "host/binding/IDataSource.h"
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"
#include "platform/trace/HostCallTrace.h"
#include "platform/utils/Text.h"

#include <algorithm>

DataContext::DataContext(std::vector<std::wstring> categories, ICmnUI_FrameWrkMgr* framework,
                         IUserInterfaceMgr* ui)
    : categories_(std::move(categories)), framework_(framework), ui_(ui) {}

DataContext::~DataContext() = default;

IDataSource* DataContext::GetDataSource(std::wstring_view name) const {
    return provider_.GetDataSource(name);
}

namespace {

// Listeners may watch data sources that arrive after them: tell every one when one arrives.
void RegisterListeners(DataSourceProvider& provider) {
    for (IDataSource* source : provider.DataSources())
        if (auto* listener = dynamic_cast<DataListener*>(source->GetDataSourceBase()))
            listener->RegisterListeners();
}

} // namespace

bool DataContext::AddDataSource(IDataSource* source) {
    const std::string name = source ? velor::ToUtf8(source->GetDataSourceName()) : "(null)";
    // The instance already there may be running: a newcomer under its name is the one refused.
    if (!provider_.Adopt(source)) {
        velor::trace::ReportHostCall("datasource " + name + " refused: the context holds one");
        return false;
    }
    velor::trace::ReportHostCall("datasource " + name + " joined");
    RegisterListeners(provider_);
    return true;
}

bool DataContext::HasCategory(std::wstring_view category) const {
    return std::find(categories_.begin(), categories_.end(), category) != categories_.end();
}

IDataSource* DataContext::CreateDataSource(const std::wstring& name) {
    if (IDataSource* existing = GetDataSource(name))
        return existing;
    IDataSourceFactory* factory = IDataSourceRegistrar::GetInstance().FindFactory(name);
    if (!factory)
        return nullptr;
    IDataSource* made = factory->CreateDataSource(&provider_);
    if (!made || !provider_.Adopt(made))
        return GetDataSource(name);
    RegisterListeners(provider_);
    return made;
}

void DataContext::CreateRegisteredDataSources() {
    for (IDataSourceFactory* factory : IDataSourceRegistrar::GetInstance().Factories())
        CreateDataSource(factory->GetDataSourceName());
}
