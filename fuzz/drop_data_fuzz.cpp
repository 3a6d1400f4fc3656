// Feeds arbitrary drop data to the effects list: the offered formats and the XML of the item under
// the pointer, written to "OnDragEnter", "OnDragOver" and "OnDrop" as a drag over the list would,
// against the real module loaded with dlopen, with rows selected so that drops really move them.
#include "app/opdock/host/Host.h"
#include "host/framework/DropData.h"
#include "host/geometry/CSize.h"
#include "host/xml/WXmlDoc.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/controls/ListControl.h"
#include "platform/utils/Text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    static bool opened = false;
    if (!opened) {
        host.Editor().OpenDrawing(OP_SAMPLES_DIR "/default.json");
        opened = true;
    }
    host.Editor().Select(std::vector<std::string>{"glow"});
    IDataSource* effects = host.Docker().GetDataSource(L"EffectsPropertiesDS");
    if (!effects || size == 0)
        return 0;

    // First byte: which rows are selected and the drop position; then formats, one a line, up to
    // an empty line; the rest is the item's XML.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    velor::controls::ListControl list(*effects);
    for (std::uint64_t row = 0; row < 3; ++row)
        if (data[0] & (1u << row))
            list.Click(row, L"caption");
    auto drop = std::make_shared<Framework::DropData>();
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos && end != at;
         at = end + 1)
        drop->formats.push_back(velor::FromUtf8(text.substr(at, end - at)));
    WXmlDoc doc;
    if (doc.LoadXml(velor::FromUtf8(text.substr(std::min(at + 1, text.size())))))
        drop->item = doc.GetRootNode();
    try {
        velor::binding::WriteProperty(*effects, L"OnDragEnter", drop);
        velor::binding::WriteProperty(*effects, L"OnDropPosition",
                                      CSize{(data[0] & 8) ? 3 : static_cast<int>(data[0] >> 4), 0});
        velor::binding::WriteProperty(*effects, L"OnDragOver", drop);
        velor::binding::WriteProperty(*effects, L"OnDrop", drop);
    } catch (const std::exception&) {
        // A value the bound names refuse is the caller's error, not a crash.
    }
    // Keep the drawing from growing: take back whatever the drop changed.
    while (host.Editor().Undo()) {
    }
    return 0;
}
