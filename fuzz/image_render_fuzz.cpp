// Draws the module's images (widget squares, behaviour icons, colour swatches) and the platform's
// painters with arbitrary rectangles, resolutions, placements and effects: none may write outside
// the raster, overflow or crash. The module is the real one, loaded with dlopen.
#include "app/opdock/host/Host.h"
#include "host/binding/IDataSource.h"
#include "host/framework/WCmnUI_BaseList.h"
#include "host/framework/WCmnUI_PlaceholderContentData.h"
#include "host/images/IImage.h"
#include "host/images/ImageList.h"
#include "host/images/WWindowPainter.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/images/DpiMetrics.h"
#include "platform/images/ImageRendering.h"
#include "platform/images/RasterContext.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

// Decodes the input as a run of drawing calls on one 64 by 64 raster, each chosen by a selector: a
// filled rectangle, an ellipse, a list image drawn directly, or a list entry rendered to a size.
// The image lists are read from the module once and shared by all inputs, while the raster and
// painter are made anew for each. There are no checks on the pixels, so a failure shows only as a
// crash, a sanitizer report or an escaping exception.
struct Lists {
    std::vector<Framework::ImageList> lists;
    // Tried against whichever list was picked, so a key need not exist in it.
    std::vector<std::wstring> keys{L"InheritedImage",
                                   L"NoneImage",
                                   L"OverriddenImage",
                                   L"AmbiguousImage",
                                   L"0",
                                   L"1",
                                   L"2",
                                   L"3",
                                   L"Sky",
                                   L"ink"};
};

Lists& ModuleLists() {
    // Declared before the lists so that it is destroyed after them: function statics go in reverse
    // order of construction.
    static opdock::Host host{opdock::HostOptions{OP_MODULE_PATH, "", "en"}};
    static Lists lists = [] {
        Lists made;
        host.Editor().OpenDrawing(OP_SAMPLES_DIR "/default.json");
        const std::pair<const wchar_t*, const wchar_t*> properties[] = {
            {L"ObjectPropertiesDS", L"PropertyWidgetImages"},
            {L"InternetPropertiesDS", L"BehaviourImageList"},
            {L"ObjectPropertiesDS", L"ColorImages"}};
        // Has to run before the loop below, which fetches ColorImages from the same source. An
        // exception here is dropped and the lists are still collected.
        if (IDataSource* docker = host.Docker().GetDataSource(L"ObjectPropertiesDS")) {
            try {
                velor::binding::ReadProperty(*docker, L"ColorResourceList"); // fills the swatches
            } catch (const std::exception&) {
            }
        }
        for (const auto& [source, property] : properties) {
            IDataSource* ds = host.Docker().GetDataSource(source);
            if (!ds)
                continue;
            // A property that throws, has another type or holds a null list is skipped, so between
            // zero and three lists result and users must allow for none.
            try {
                const auto value = velor::binding::ReadProperty(*ds, property);
                if (value.Is<Framework::ImageList>() && value.Get<Framework::ImageList>())
                    made.lists.push_back(value.Get<Framework::ImageList>());
            } catch (const std::exception&) {
            }
        }
        return made;
    }();
    return lists;
}

// The near branch overwrites the first left and top, then adds an offset that may be negative:
// left 10 with offset -20 gives right -10, an inverted rectangle. The other branch takes all four
// edges from the full 32-bit range, so their differences may not fit in 32 bits.
CRect Rect(FuzzedDataProvider& in) {
    CRect r;
    r.left = in.ConsumeIntegral<std::int32_t>();
    r.top = in.ConsumeIntegral<std::int32_t>();
    // Mostly rectangles near the raster, sometimes anywhere.
    if (in.ConsumeBool()) {
        r.left = in.ConsumeIntegralInRange<std::int32_t>(-40, 80);
        r.top = in.ConsumeIntegralInRange<std::int32_t>(-40, 80);
        r.right = r.left + in.ConsumeIntegralInRange<std::int32_t>(-20, 120);
        r.bottom = r.top + in.ConsumeIntegralInRange<std::int32_t>(-20, 120);
    } else {
        r.right = in.ConsumeIntegral<std::int32_t>();
        r.bottom = in.ConsumeIntegral<std::int32_t>();
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Lists& lists = ModuleLists();
    velor::images::RasterContext dc(64, 64, in.ConsumeIntegralInRange<std::int32_t>(-1, 4000));
    const WWindowPainter painter(dc.GetMetrics());

    // Each pass takes at least the selector's byte, so the loop ends. Values asked for after the
    // bytes run out come back as the lowest of their range.
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            painter.FillSolidRect(&dc, Rect(in),
                                  Framework::Theme::ARGB(in.ConsumeIntegral<std::uint32_t>()));
            break;
        case 1:
            painter.DazoEllipse(&dc, Rect(in), in.ConsumeFloatingPoint<float>(),
                                Framework::Theme::ARGB(in.ConsumeIntegral<std::uint32_t>()),
                                Framework::Theme::ARGB(in.ConsumeIntegral<std::uint32_t>()));
            break;
        case 2: {
            // Without this check, size() - 1 would wrap around for an empty vector.
            if (lists.lists.empty())
                break;
            auto& list =
                lists.lists[in.ConsumeIntegralInRange<std::size_t>(0, lists.lists.size() - 1)];
            std::wstring key;
            if (in.ConsumeBool()) {
                key = lists.keys[in.ConsumeIntegralInRange<std::size_t>(0, lists.keys.size() - 1)];
            } else {
                // Up to eight raw bytes, each becoming one wide character, to look up names that
                // the lists may not have.
                const std::string bytes = in.ConsumeBytesAsString(8);
                key.assign(bytes.begin(), bytes.end());
            }
            Framework::IImage* image = list->GetItem(key);
            if (!image)
                break;
            const velor::images::DpiMetrics metrics(in.ConsumeIntegral<std::int32_t>());
            Framework::DazoParams params;
            params.rect = Rect(in);
            // The pointer refers to the local above, which outlives both draws. A null one leaves
            // only the separately chosen dpi.
            params.metrics = in.ConsumeBool() ? &metrics : nullptr;
            params.dpi = in.ConsumeIntegral<std::int32_t>();
            params.placement = in.ConsumeIntegral<std::uint32_t>();
            params.effect = in.ConsumeIntegral<std::uint32_t>();
            image->Dazo(&dc, params);
            // The same parameters again with no context to draw on. Neither call is inside a try,
            // so an exception from them ends the run.
            image->Dazo(nullptr, params);
            break;
        }
        default: {
            if (lists.lists.empty())
                break;
            auto& list =
                lists.lists[in.ConsumeIntegralInRange<std::size_t>(0, lists.lists.size() - 1)];
            const auto& key =
                lists.keys[in.ConsumeIntegralInRange<std::size_t>(0, lists.keys.size() - 1)];
            // Only the fixed keys are used here, while the resolution and both sides of the size
            // can be zero or negative.
            try {
                velor::images::RenderListEntry(
                    *list, key, in.ConsumeIntegralInRange<std::int32_t>(-5, 10000),
                    CSize{in.ConsumeIntegralInRange<std::int32_t>(-2, 200),
                          in.ConsumeIntegralInRange<std::int32_t>(-2, 200)});
            } catch (const std::exception&) {
                // Refused sizes and resolutions are errors, not crashes.
            }
            break;
        }
        }
    }
    return 0;
}
