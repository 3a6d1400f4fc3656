/*
 * Prints the docker's general facts about the selection for `show summary`. Everything is read by
 * property name from one data source of the docker's context at the time of the call, and nothing
 * is kept between calls. Two early returns cover a docker that is not open and a missing document.
 */
#include "app/opdock/SummarySection.h"

#include "app/opdock/Session.h"
#include "host/framework/DataContext.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/utils/Text.h"

#include <ostream>
#include <string>

namespace opdock {
namespace {

void PrintSummary(Session& session, std::ostream& out) {
    IDataSource* summary = session.GetHost().Docker().GetDataSource(L"GeneralPropertiesDS");
    if (!summary) {
        out << "summary: (not open)\n";
        return;
    }
    const auto text = [summary](const wchar_t* property) {
        return velor::ToUtf8(velor::binding::ReadProperty(*summary, property).Get<std::wstring>());
    };
    // Flags are bound as whole numbers, so they are read as int and compared with zero.
    const auto flag = [summary](const wchar_t* property) {
        return velor::binding::ReadProperty(*summary, property).Get<int>() != 0;
    };
    const std::string selection = text(L"SelectionDescription");
    // The description doubles as the test for a document, so it is read first and reused for the
    // first line below.
    if (selection.empty()) {
        out << "summary: (no document)\n";
        return;
    }
    out << "summary:\n";
    const auto line = [&out](const char* label, const std::string& value) {
        // The value may repeat its label, which is taken off first; the emptiness test comes after
        // that, so a value with nothing but its label is left out too.
        const std::string shown = WithoutOwnLabel(label, value);
        if (!shown.empty())
            out << "  " << label << ": " << shown << '\n';
    };
    // Labelled as the docker's summary panel labels the same facts.
    line("selection", selection);
    line("layer", text(L"LayerDescription"));
    line("types", text(L"TypeDescription"));
    line("size", text(L"SelectionDimension"));
    line("center", text(L"SelectionCenter"));
    line("rotation center", text(L"RotationCenter"));
    // The data source decides whether a word count applies; the text is not even read when it does
    // not.
    if (flag(L"ShowWordCount"))
        line("words", text(L"WordCount"));
    line("OLE type", text(L"OLEType"));
    line("OLE location", text(L"OLELocation"));
    // Printed for every document, as "no" is information here, while empty texts above are
    // dropped.
    out << "  can lock: " << YesNo(flag(L"EnableObjectLocking")) << '\n';
    out << "  can unlock: " << YesNo(flag(L"EnableObjectUnlocking")) << '\n';
}

} // namespace

void InstallSummary(Session& session) {
    // Captures the session by reference, which holds because the session owns the section.
    session.AddShowSection("summary",
                           [&session](std::ostream& out) { PrintSummary(session, out); });
}

} // namespace opdock
