// Session commands that reach data sources through the binding layer, by registered and bound
// names only, as the editor's framework does.
#include "app/opdock/Session.h"

#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/utils/Text.h"

#include <ostream>

namespace opdock {

// Looks the context up by its stored name at each call, so a `context` command takes effect for
// the commands after it. A missing context and a missing data source give the same error, so
// callers always get a live reference and need no null check.
IDataSource& Session::DataSourceNamed(const std::string& name) {
    DataContext* context = host_.FindContext(currentContext_);
    IDataSource* source = context ? context->GetDataSource(velor::FromUtf8(name)) : nullptr;
    if (!source)
        throw CommandError("no data source '" + name + "' in the " + currentContext_ + " context");
    return *source;
}

// Gives the printed form, the one meant for reading; `expect` compares the plain form instead.
std::string Session::ReadText(const std::string& source, const std::string& property) {
    return values_.Print(
        velor::binding::ReadProperty(DataSourceNamed(source), velor::FromUtf8(property)));
}

void Session::DefineBindingCommands() {
    // Lists what is registered with the host, whatever the current context is.
    Define("datasources", 0, 0, "datasources", [this](const Words&) {
        for (IDataSourceFactory* factory : IDataSourceRegistrar::GetInstance().Factories())
            out_ << velor::ToUtf8(factory->GetDataSourceName()) << ' '
                 << Quote(velor::ToUtf8(factory->GetCategory())) << '\n';
    });

    // The two counts leave out the command name, which stays in w[0]; the first argument is
    // therefore w[1].
    Define("get", 2, 2, "get DS PROP", [this](const Words& w) {
        const std::string text = ReadText(w[1], w[2]);
        // A value that prints over several lines starts with its own line break, so no space is
        // put after the equals sign and no line ends in a blank.
        out_ << w[1] << '.' << w[2] << " =" << (text.starts_with('\n') ? "" : " ") << text << '\n';
    });

    Define("set", 3, 3, "set DS PROP VALUE", [this](const Words& w) {
        IDataSource& source = DataSourceNamed(w[1]);
        const std::wstring property = velor::FromUtf8(w[2]);
        // Refused before the value is parsed, so a read-only property gives this error even when
        // the value is malformed too.
        if (!velor::binding::IsWritable(source, property))
            throw CommandError(w[1] + "." + w[2] + " cannot be written");
        // The property's own type decides how the word is read. Parsing finishes before the write
        // starts, so a word that does not parse leaves the property untouched.
        const runtime_type type = velor::binding::PropertyType(source, property);
        velor::binding::WriteProperty(source, property, values_.Parse(type, w[3]));
    });

    Define("run", 2, 2, "run DS COMMAND", [this](const Words& w) {
        velor::binding::RunCommand(DataSourceNamed(w[1]), velor::FromUtf8(w[2]));
    });

    Define("expect", 3, 3, "expect DS PROP VALUE", [this](const Words& w) {
        const auto value =
            velor::binding::ReadProperty(DataSourceNamed(w[1]), velor::FromUtf8(w[2]));
        // Compared as exact text, with no tolerance for case, spaces or number format. The failure
        // message quotes the expected word but shows the actual value in its printed form.
        const std::string actual = values_.Plain(value);
        if (actual != w[3])
            throw CommandError("expected " + w[1] + "." + w[2] + " to be " + Quote(w[3]) +
                               ", it is " + values_.Print(value));
    });

    Define("context", 1, 99, "context NAME [CATEGORY ...]", [this](const Words& w) {
        std::vector<std::wstring> categories;
        for (std::size_t i = 2; i < w.size(); ++i)
            categories.push_back(velor::FromUtf8(w[i]));
        // Going back to the docker's context needs neither a lookup nor categories; with
        // categories it takes the path below like any other name.
        if (w[1] == Host::DockerContextName && categories.empty()) {
            currentContext_ = w[1];
            return;
        }
        if (DataContext* existing = host_.FindContext(w[1])) {
            std::vector<std::wstring> have = existing->Categories();
            // Naming an existing context without categories just switches to it. Given categories
            // must match in order as well as content: "A B" does not match a context made with "B
            // A". The throw comes before the switch, so the current context stays.
            if (!categories.empty() && categories != have)
                throw CommandError("context '" + w[1] + "' exists with other categories");
        } else {
            host_.Context(w[1], categories);
        }
        currentContext_ = w[1];
    });
}

} // namespace opdock
