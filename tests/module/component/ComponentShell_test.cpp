/*
 * Checks the component object that CreateVelorComponent returns: its interfaces by id, its
 * identity, its resource module and its docker operations. The object is the same one that
 * ObjectPropertiesComponent::Instance gives, so its state carries over from test to test within a
 * process. The docker test adds the host's pieces one at a time through the current application
 * and checks the answer at each stage.
 */
#include "component/ComponentIdentity.h"
#include "component/ObjectPropertiesComponent.h"
#include "host/framework/DataContext.h"
#include "host/resources/Resources.h"
#include "platform/document/Application.h"
#include "platform/framework/FrameworkManager.h"
#include "platform/framework/UserInterfaceManager.h"

#include <gtest/gtest.h>

// C linkage leaves the parameters and return type out of the linker's check, so this declaration
// has to be kept in step with the definition by hand.
extern "C" IVelorCmn_Component* CreateVelorComponent();

namespace {

TEST(ComponentShell, OneObjectAnswersItsThreeInterfacesOnly) {
    IVelorCmn_Component* component = CreateVelorComponent();
    ASSERT_EQ(component, CreateVelorComponent());
    auto& object = ObjectPropertiesComponent::Instance();

    void* out = nullptr;
    ASSERT_TRUE(component->FindInterfaceByIID(
        GUID::Parse(L"{7DCDF4A4-267A-11D4-B6B9-009027586C66}"), &out));
    // With several base classes each interface can sit at its own address. The static_cast makes
    // the same adjustment, so the test fails if the raw object address is returned for every id.
    EXPECT_EQ(out, static_cast<IVelorCmn_Component*>(&object));
    ASSERT_TRUE(component->FindInterfaceByIID(
        GUID::Parse(L"{18E4AF64-3BF9-D29D-4C86-8216973882CB}"), &out));
    EXPECT_EQ(out, static_cast<ObjectProperties::IRegistrar*>(&object));
    ASSERT_TRUE(component->FindInterfaceByIID(
        GUID::Parse(L"{0F43B862-DC63-421A-8BA9-BA9637AD1662}"), &out));
    EXPECT_EQ(out, static_cast<IObjectPropertiesDS*>(&object));

    // A known non-null value, so that a refused query can be seen to leave the output as it was
    // instead of setting it to null. The id asked for next is the component's own id, which is not
    // an interface id.
    void* untouched = &out;
    out = untouched;
    EXPECT_FALSE(component->FindInterfaceByIID(
        GUID::Parse(L"{9EC43F65-947D-B599-44B1-0E69BA2992E6}"), &out));
    EXPECT_EQ(out, untouched);
    EXPECT_FALSE(component->FindInterfaceByIID(GUID(), &out));
    EXPECT_FALSE(component->FindInterfaceByIID(
        GUID::Parse(L"{7DCDF4A4-267A-11D4-B6B9-009027586C66}"), nullptr));
}

TEST(ComponentShell, ResourceModuleLoadsAtInitialize) {
    IVelorCmn_Component* component = CreateVelorComponent();
    // Holds only while nothing has initialized the component earlier in this process.
    EXPECT_EQ(component->GetResourceHandle(), nullptr);
    EXPECT_EQ(component->Initialize(nullptr), 0);
    EXPECT_NE(component->GetResourceHandle(), nullptr);
    EXPECT_FALSE(Framework::Resources::GetString(L"60d7ce35-3622-4d03-bbbb-25d4c29478d1").empty());
}

TEST(ComponentShell, Identity) {
    IVelorCmn_Component* component = CreateVelorComponent();
    EXPECT_EQ(component->GetComponentID().ToString(), L"9ec43f65-947d-b599-44b1-0e69ba2992e6");
    EXPECT_EQ(component->GetComponentName(), L"ObjectProperties");
    EXPECT_EQ(component->Uninitialize(), 0);
}

// The docker operations with each piece of the host in turn missing, then all present.
TEST(ComponentShell, DockerOperationsAnswerSafelyWhateverIsMissing) {
    auto& object = ObjectPropertiesComponent::Instance();
    velor::Application::SetCurrent(nullptr);
    EXPECT_FALSE(object.DockerRequest(7, true));
    EXPECT_EQ(object.GetDataContext(), nullptr);

    velor::Application app;
    velor::Application::SetCurrent(&app);
    EXPECT_FALSE(object.DockerRequest(7, true)); // no framework manager
    EXPECT_EQ(object.GetDataContext(), nullptr);

    velor::FrameworkManager framework;
    app.SetFrameworkManager(&framework);
    EXPECT_FALSE(object.DockerRequest(7, true)); // no user-interface manager
    EXPECT_EQ(object.GetDataContext(), nullptr); // no data context

    velor::UserInterfaceManager ui;
    framework.SetUserInterfaceMgr(&ui);
    DataContext context{{}, &framework, &ui};
    framework.SetDataContext(&context);
    EXPECT_EQ(object.GetDataContext(), nullptr); // the docker is not open

    EXPECT_TRUE(object.DockerRequest(7, true));
    // 0x100 is non-zero as an integer, but its low byte is 0, so the request counts as refused.
    ui.SetRequestAnswer(0x100); // only the low byte counts
    EXPECT_FALSE(object.DockerRequest(-1, false));
    // The refused request is recorded too; the earlier calls made without a user-interface manager
    // are not.
    ASSERT_EQ(ui.Requests().size(), 2u);
    EXPECT_EQ(ui.Requests()[0].docker.GetString(), ComponentIdentity::DockerGuid);
    EXPECT_EQ(ui.Requests()[0].value, 7);
    EXPECT_TRUE(ui.Requests()[0].flag);
    EXPECT_EQ(ui.Requests()[1].value, -1);
    // True although the docker is not open, so the return value does not say that anything was
    // scrolled.
    EXPECT_TRUE(object.ScrollToObjectSpecificProperties(false, true));
    // The application and managers are locals, so the global pointer is cleared before they go out
    // of scope.
    velor::Application::SetCurrent(nullptr);
}

} // namespace
