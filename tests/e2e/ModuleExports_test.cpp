// What the module shows the host: its export table holds its entry point and nothing else of its
// own making, and the host types that cross the boundary still match on both sides.
#include "app/opdock/host/Host.h"
#include "exports/ExportTable.h"
#include "host/binding/DataSourceImpl.h"
#include "host/binding/IBroadcaster.h"
#include "host/binding/IDataSource.h"
#include "host/binding/IReflectable.h"
#include "host/utils/PostConstructible.h"
#include "host/xml/WXmlNode.h"
#include "platform/binding/PropertyAccess.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeindex>

namespace {

// The host enumeration the module names in typeid (the delegate parameter of the effects list's
// row events). GCC gives enumeration types no hidden visibility, so its type_info is emitted with
// default visibility wherever it is named; a weak copy, equal to the host's by name.
const std::set<std::string> kExplainedHostSymbols = {
    "typeinfo for Framework::ListData::Event",
    "typeinfo name for Framework::ListData::Event",
};

} // namespace

TEST(ModuleExports, TheEntryPointIsTheOnlyExportOfTheModulesOwn) {
    const std::set<std::string> moduleNames =
        export_table::ModuleOwnNames(OP_MODULE_SOURCE_DIR, OP_HOST_SOURCE_DIR, OP_HOST_SOURCE_DIR);
    // The scan found the module's classes, or the check of names below would prove nothing.
    ASSERT_TRUE(moduleNames.contains("ObjectPropertiesComponent"));
    ASSERT_TRUE(moduleNames.contains("ObjectPropertiesDS"));
    ASSERT_TRUE(moduleNames.contains("DockerPreferencesDS"));

    const auto review =
        export_table::ReviewExports(OP_MODULE_PATH, moduleNames, kExplainedHostSymbols);
    ASSERT_GT(review.symbols, 0u);
    EXPECT_TRUE(review.entryPoint) << "CreateVelorComponent is not exported as a function";
    EXPECT_TRUE(review.wrong.empty())
        << review.wrong.size()
        << " exported symbol(s) of the module's making:" << export_table::Listed(review.wrong);
}

TEST(ModuleExports, HostTypesMatchAcrossTheBoundary) {
    opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    IDataSource* docker = host.Docker().GetDataSource(L"ObjectPropertiesDS");
    ASSERT_NE(docker, nullptr);

    // An object of the module, cast here to the host's interfaces: the module's copies of their
    // type_info must match this program's.
    EXPECT_NE(dynamic_cast<IReflectable*>(docker), nullptr);
    EXPECT_NE(dynamic_cast<IBroadcaster*>(docker), nullptr);
    EXPECT_NE(dynamic_cast<DataSourceImpl*>(docker), nullptr);
    EXPECT_NE(dynamic_cast<VlrUtils::PostConstructible*>(docker), nullptr);
    EXPECT_NE(dynamic_cast<IDataSourceBase*>(docker->GetDataSourceBase()), nullptr);

    // A value the module made and typed, read here as the host's type.
    EXPECT_EQ(velor::binding::PropertyType(*docker, L"ObjectPropertyPanels").type,
              std::type_index(typeid(WXmlNode)));
    const VlrUtils::Any panels = velor::binding::ReadProperty(*docker, L"ObjectPropertyPanels");
    EXPECT_TRUE(panels.Is<WXmlNode>());
    EXPECT_NO_THROW(panels.Get<WXmlNode>());
}
