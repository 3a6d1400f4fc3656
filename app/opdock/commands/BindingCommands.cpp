// Session commands that reach data sources through the binding layer, by registered and bound
// names only, as the editor's framework does.
#include "app/opdock/session/Session.h"

#include "host/binding/DataSourceImpl.h"
#include "host/binding/IDataSourceFactory.h"
#include "host/binding/IDataSourceRegistrar.h"
#include "host/framework/DataContext.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/document/Document.h"
#include "platform/document/Node.h"
#include "platform/utils/NearestWord.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <ostream>

namespace opdock {

// Looks the name up in the current context only and throws instead of returning null, so callers
// can use the reference unchecked. When the context exists but the source does not, the error
// suggests the nearest name among that context's sources; when the context itself is not found
// there is nothing to suggest from.
IDataSource& Session::DataSourceNamed(const std::string& name) {
    DataContext* context = host_.FindContext(currentContext_);
    IDataSource* source = context ? context->GetDataSource(velor::FromUtf8(name)) : nullptr;
    if (!source) {
        velor::NearestWord nearest(name);
        if (context)
            for (IDataSource* known : context->GetDataSourceProvider()->DataSources())
                nearest.Offer(velor::ToUtf8(known->GetDataSourceName()));
        throw CommandError("no data source '" + name + "' in the " + currentContext_ + " context" +
                           nearest.DidYouMean());
    }
    return *source;
}

// Gives the value in its Print form, meant for reading. The `expect` command compares the Plain
// form instead, so text from here is not what a check matches against.
std::string Session::ReadText(const std::string& source, const std::string& property) {
    return values_.Print(
        velor::binding::ReadProperty(DataSourceNamed(source), velor::FromUtf8(property)));
}

// `before` holds the words already entered, command first, without the one being completed:
// {"get"} asks for data source names, {"get", "X"} for the names bound in X. Where nothing fits,
// the answer is an empty list, not an error.
std::vector<std::string> Session::Completions(const std::vector<std::string>& before) {
    if (before.empty())
        return CommandNames();
    const std::string& command = before[0];
    if (command == "help" && before.size() == 1)
        return CommandNames();
    // A command's own choices win over the built-in rules below, which apply only to commands that
    // registered none.
    if (auto found = commands_.find(command); found != commands_.end() && found->second.choices)
        return found->second.choices(before);
    std::vector<std::string> words;
    // The number of words is not looked at, because `select` takes any number of IDs: each further
    // word is offered the same top-level objects.
    if (command == "select") {
        if (const velor::Document* document = host_.Editor().ActiveDocument())
            for (const auto* node : document->TopLevel())
                words.push_back(node->Id());
        return words;
    }
    // The commands whose first argument is a data source and whose second is a name bound in it;
    // any other command gets no words from here on.
    static const std::vector<std::string> bound = {"get", "set", "run", "expect", "call", "image"};
    if (std::find(bound.begin(), bound.end(), command) == bound.end())
        return words;
    DataContext* context = host_.FindContext(currentContext_);
    if (!context)
        return words;
    if (before.size() == 1) {
        for (IDataSource* source : context->GetDataSourceProvider()->DataSources())
            words.push_back(velor::ToUtf8(source->GetDataSourceName()));
    } else if (before.size() == 2) {
        // The source is fetched directly, as DataSourceNamed would throw on a name that is
        // unknown. An unknown source, or one that is not a DataSourceImpl, just offers nothing.
        if (IDataSource* source = context->GetDataSource(velor::FromUtf8(before[1])))
            if (const auto* impl = dynamic_cast<const DataSourceImpl*>(source))
                for (const std::wstring& name : impl->PropertyNames())
                    words.push_back(velor::ToUtf8(name));
    }
    return words;
}

// The commands defined here find their source through DataSourceNamed, so they follow whatever
// context the `context` command made current; `datasources` alone reads the registrar and does not
// depend on it.
void Session::DefineBindingCommands() {
    Define(
        "datasources", 0, 0, "datasources",
        [this](const Words&) {
            for (IDataSourceFactory* factory : IDataSourceRegistrar::GetInstance().Factories())
                out_ << velor::ToUtf8(factory->GetDataSourceName()) << ' '
                     << Quote(velor::ToUtf8(factory->GetCategory())) << '\n';
        },
        "lists the registered data source factories, with their categories");

    // A data context prints as the host's name for it.
    values_.Add(typeid(DataContext*),
                {"data context",
                 [this](const VlrUtils::Any& v) {
                     const DataContext* context = v.Get<DataContext*>();
                     // Tested before NameOf is asked, so that an empty name below can only mean a
                     // context that is missing from the host's own list.
                     if (!context)
                         return std::string("(no context)");
                     const std::string name = host_.NameOf(context);
                     return name.empty() ? std::string("(a context the host did not make)")
                                         : "(the " + name + " context)";
                 },
                 {},
                 {}});

    Define(
        "get", 1, 2, "get DS [PROP]",
        [this](const Words& w) {
            // The words include the command itself, so size 2 is `get DS` with no property.
            if (w.size() == 2) {
                // The bound properties, in the order the data source registered them.
                IDataSource& source = DataSourceNamed(w[1]);
                // The lists of names come from DataSourceImpl, not from the IDataSource interface,
                // hence the cast. Reading one named property below does not need it.
                const auto* impl = dynamic_cast<const DataSourceImpl*>(&source);
                if (!impl)
                    throw CommandError(w[1] + " does not list its properties");
                for (const std::wstring& name : impl->PropertyNames()) {
                    // Only the type is asked for here; the listing does not print values.
                    const runtime_type type = velor::binding::PropertyType(source, name);
                    out_ << velor::ToUtf8(name) << ": " << values_.TypeName(type.type)
                         << (velor::binding::IsWritable(source, name) ? "" : " (read-only)")
                         << '\n';
                }
                for (const std::wstring& name : impl->CommandNames())
                    out_ << velor::ToUtf8(name) << ": (command)\n";
                return;
            }
            const std::string text = ReadText(w[1], w[2]);
            // Text that begins with a line break gets no space after the equals sign, so a value
            // of several lines starts on its own line without a trailing blank: " = 5" for "5",
            // but " =" and then the lines.
            out_ << w[1] << '.' << w[2] << " =" << (text.starts_with('\n') ? "" : " ") << text
                 << '\n';
        },
        "prints a bound property of a data source, or lists them all");

    Define(
        "set", 3, 3, "set DS PROP VALUE",
        [this](const Words& w) {
            IDataSource& source = DataSourceNamed(w[1]);
            const std::wstring property = velor::FromUtf8(w[2]);
            // Tested before the value is parsed, so a read-only property is reported as such even
            // when the word given would not parse either.
            if (!velor::binding::IsWritable(source, property))
                throw CommandError(w[1] + "." + w[2] + " cannot be written");
            // The property's own type decides how the word is read; the user never states a type,
            // and a word that does not parse stops the command before anything is written.
            const runtime_type type = velor::binding::PropertyType(source, property);
            velor::binding::WriteProperty(source, property, values_.Parse(type, w[3]));
        },
        "writes a bound property of a data source");

    Define(
        "run", 2, 2, "run DS COMMAND",
        [this](const Words& w) {
            velor::binding::RunCommand(DataSourceNamed(w[1]), velor::FromUtf8(w[2]));
        },
        "runs a bound command of a data source");

    Define(
        "expect", 3, 3, "expect DS PROP VALUE",
        [this](const Words& w) {
            // A check that cannot even read its property counts as failed.
            ++checks_;
            // Set before the read and cleared only on a match, so an exception from any step
            // between leaves the check failed.
            checkFailed_ = true;
            const auto value =
                velor::binding::ReadProperty(DataSourceNamed(w[1]), velor::FromUtf8(w[2]));
            // The comparison is of exact text, with no conversion of the expected word to the
            // property's type: "1.0" does not match a value whose plain form is "1". The error
            // message shows the Print form.
            const std::string actual = values_.Plain(value);
            if (actual == w[3])
                checkFailed_ = false;
            else
                throw CommandError("expected " + w[1] + "." + w[2] + " to be " + Quote(w[3]) +
                                   ", it is " + values_.Print(value));
        },
        "fails unless a bound property reads that value (a check the run counts)");

    Define(
        "context", 1, 99, "context NAME [CATEGORY ...] | context drop NAME",
        [this](const Words& w) {
            // "drop" is taken as the subcommand first, so this command cannot make or select a
            // context of that name.
            if (w[1] == "drop") {
                // The bounds given to Define must allow a list of categories, so the exact count
                // for a drop is checked here.
                if (w.size() != 3)
                    throw CommandError("usage: context drop NAME");
                // Host::DropContext throws std::invalid_argument for this name; the test here
                // turns that case into an ordinary command error.
                if (w[2] == Host::DockerContextName)
                    throw CommandError("the docker's own context cannot be dropped");
                if (!host_.DropContext(w[2]))
                    throw CommandError("no context '" + w[2] + "'");
                // Commands that went to the dropped context go back to the docker's.
                if (currentContext_ == w[2])
                    currentContext_ = Host::DockerContextName;
                return;
            }
            std::vector<std::wstring> categories;
            for (std::size_t i = 2; i < w.size(); ++i)
                categories.push_back(velor::FromUtf8(w[i]));
            // Naming the docker's context without categories is the way back to it after working
            // in another.
            if (w[1] == Host::DockerContextName && categories.empty()) {
                currentContext_ = w[1];
                return;
            }
            if (DataContext* existing = host_.FindContext(w[1])) {
                std::vector<std::wstring> have = existing->Categories();
                // No categories means "whichever it has". Otherwise the two lists must be equal
                // element by element, order included: A B does not match a context that reports B
                // A.
                if (!categories.empty() && categories != have)
                    throw CommandError("context '" + w[1] + "' exists with other categories");
            } else {
                // Host::Context returns an existing context without looking at the categories,
                // which is why the lookup and comparison above come first.
                host_.Context(w[1], categories);
            }
            // Reached only once the context exists and its categories were accepted, so a refused
            // command leaves the current context as it was.
            currentContext_ = w[1];
        },
        "makes a further data context and sends get, set and run to it, or drops one");
}

} // namespace opdock
