// The first line of the prompt: what is open, and how to get help and to end.
#include "app/opdock/session/EmbeddedSamples.h"
#include "app/opdock/terminal/Greeting.h"
#include "e2e/SessionFixture.h"
#include "platform/document/Document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Greeting : e2e_test::SessionRun {};

constexpr const char* kHow = "; type 'help' for commands, Ctrl-D to end.";

TEST_F(Greeting, SaysWhatIsOpenWithItsObjectCountAndHowToGoOn) {
    EXPECT_EQ(opdock::Greeting(host.Editor(), DocumentId::None),
              std::string("No drawing is open") + kHow);

    session.OpenEmbeddedDrawing(opdock::kDefaultDrawing, "default.json", OP_SAMPLES_DIR);
    const DocumentId sample = host.Editor().ActiveDocument()->GetDocumentId();
    EXPECT_EQ(opdock::Greeting(host.Editor(), sample),
              std::string("The sample drawing (18 objects) is open") + kHow);

    // Another drawing by its name; one object is one.
    host.Editor().OpenDrawingText(
        R"({"title": "One box", "objects": [{"id": "a", "kind": "rectangle"}]})", "one.json",
        OP_SAMPLES_DIR);
    EXPECT_EQ(opdock::Greeting(host.Editor(), sample),
              std::string("\"One box\" (1 object) is open") + kHow);
}

} // namespace
