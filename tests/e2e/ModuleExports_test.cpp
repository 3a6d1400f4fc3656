// What the module shows the host: its export table holds its entry point and nothing else of its
// own making, and the host types that cross the boundary still match on both sides.
#include "app/opdock/Host.h"
#include "host/binding/DataSourceImpl.h"
#include "host/binding/IBroadcaster.h"
#include "host/binding/IDataSource.h"
#include "host/binding/IReflectable.h"
#include "host/utils/PostConstructible.h"
#include "host/xml/WXmlNode.h"
#include "platform/binding/PropertyAccess.h"

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

namespace {

struct Symbol {
    std::string name;
    char type = '?';
    std::string demangled;
};

std::string Demangle(const std::string& name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : name;
    std::free(text);
    return result;
}

// The symbols the library defines in its dynamic symbol table, as `nm -D --defined-only` lists
// them.
std::vector<Symbol> ExportedSymbols(const std::string& library) {
    const std::string command = "nm -D --defined-only --format=posix '" + library + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << command << " failed:\n" << output;
        return {};
    }
    std::vector<Symbol> symbols;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Symbol symbol;
        fields >> symbol.name >> symbol.type;
        if (symbol.name.empty())
            continue;
        symbol.demangled = Demangle(symbol.name);
        symbols.push_back(symbol);
    }
    return symbols;
}

// The names of the classes, structs, enumerations and namespaces declared in the sources under
// folder (but not under skip), attributes and export macros before a name skipped.
std::set<std::string> DeclaredNames(const std::filesystem::path& folder,
                                    const std::filesystem::path& skip = {}) {
    static const std::regex declaration(
        R"(^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct|union|namespace|enum(?:\s+class|\s+struct)?)\s+)"
        R"((?:(?:__attribute__\(\((?:[^()]|\([^()]*\))*\)\)|\[\[[^\]]*\]\]|[A-Z][A-Z0-9_]+)\s+)*)"
        R"(([A-Za-z_]\w*))");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        if (!skip.empty() && path.string().starts_with(skip.string() + "/"))
            continue;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            std::smatch match;
            if (std::regex_search(line, match, declaration))
                names.insert(match[1]);
        }
    }
    return names;
}

// "typeinfo for X" and the like name X, a type or an entity; the rest name an entity.
std::string StripSpecialName(std::string text, bool& isType) {
    static const char* const typePrefixes[] = {"typeinfo name for ", "typeinfo for ", "vtable for ",
                                               "VTT for ", "construction vtable for "};
    static const char* const entityPrefixes[] = {
        "guard variable for ",        "non-virtual thunk to ",  "virtual thunk to ",
        "covariant return thunk to ", "TLS init function for ", "TLS wrapper function for "};
    isType = false;
    for (const char* prefix : typePrefixes)
        if (text.starts_with(prefix)) {
            isType = true;
            return text.substr(std::string(prefix).size());
        }
    for (const char* prefix : entityPrefixes)
        if (text.starts_with(prefix))
            return text.substr(std::string(prefix).size());
    return text;
}

// The qualified name of an entity as demangled: before its parameter list, after its return type
// ("void* std::__any_caster<bool>(std::any const*)" names std::__any_caster<bool>).
std::string QualifiedName(std::string entity) {
    for (const char* op : {"operator<=>", "operator<<=", "operator>>=", "operator<<", "operator>>",
                           "operator<=", "operator>=", "operator->", "operator<", "operator>"})
        for (std::size_t at; (at = entity.find(op)) != std::string::npos;)
            entity.replace(at, std::string(op).size(), "operator_");
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < entity.size(); ++i) {
        const char c = entity[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ' ')
            start = i + 1;
        else if (depth == 0 && c == '(')
            return entity.substr(start, i - start);
    }
    return entity.substr(start);
}

// A type spelled with fundamental types only, such as the function type "void (bool const&)".
bool IsFundamentalOnly(const std::string& type) {
    static const std::set<std::string> keywords = {
        "void",  "bool",     "char",     "wchar_t",  "char8_t",  "char16_t", "char32_t",
        "short", "int",      "long",     "signed",   "unsigned", "float",    "double",
        "const", "volatile", "__int128", "decltype", "noexcept"};
    static const std::regex word(R"([A-Za-z_]\w*)");
    for (std::sregex_iterator it(type.begin(), type.end(), word), end; it != end; ++it)
        if (!keywords.contains(it->str()))
            return false;
    return true;
}

// The module names that appear, as whole words, in text.
std::vector<std::string> ModuleNamesIn(const std::string& text,
                                       const std::set<std::string>& moduleNames) {
    std::vector<std::string> found;
    static const std::regex word(R"([A-Za-z_]\w*)");
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it)
        if (moduleNames.contains(it->str()))
            found.push_back(it->str());
    return found;
}

// The host enumeration the module names in typeid (the delegate parameter of the effects list's
// row events). GCC gives enumeration types no hidden visibility, so its type_info is emitted with
// default visibility wherever it is named; a weak copy, equal to the host's by name.
const std::set<std::string> kExplainedHostSymbols = {
    "typeinfo for Framework::ListData::Event",
    "typeinfo name for Framework::ListData::Event",
};

} // namespace

TEST(ModuleExports, TheEntryPointIsTheOnlyExportOfTheModulesOwn) {
    const std::set<std::string> hostNames = DeclaredNames(OP_HOST_SOURCE_DIR);
    std::set<std::string> moduleNames;
    for (const auto& name : DeclaredNames(OP_MODULE_SOURCE_DIR, OP_HOST_SOURCE_DIR))
        if (!hostNames.contains(name))
            moduleNames.insert(name);
    // The scan found the module's classes, or the check of names below would prove nothing.
    ASSERT_TRUE(moduleNames.contains("ObjectPropertiesComponent"));
    ASSERT_TRUE(moduleNames.contains("ObjectPropertiesDS"));
    ASSERT_TRUE(moduleNames.contains("DockerPreferencesDS"));

    const auto symbols = ExportedSymbols(OP_MODULE_PATH);
    ASSERT_FALSE(symbols.empty());
    bool entryPoint = false;
    std::vector<std::string> wrong;
    for (const Symbol& symbol : symbols) {
        if (symbol.name == "CreateVelorComponent") {
            entryPoint = symbol.type == 'T';
            continue;
        }
        const auto names = ModuleNamesIn(symbol.demangled, moduleNames);
        if (!names.empty()) {
            wrong.push_back(symbol.demangled + "  (names the module's " + names.front() + ")");
            continue;
        }
        if (kExplainedHostSymbols.contains(symbol.demangled))
            continue;
        // Everything else must be the standard library's: instantiations of its templates, which
        // it declares with default visibility, and the type_info of types made of fundamental
        // types alone (function types in std::function).
        bool isType = false;
        const std::string entity = StripSpecialName(symbol.demangled, isType);
        const std::string name = isType ? entity : QualifiedName(entity);
        const bool standard = name.starts_with("std::") || name.starts_with("__gnu_cxx::");
        if (!standard && !(isType && IsFundamentalOnly(entity)))
            wrong.push_back(symbol.demangled);
    }
    EXPECT_TRUE(entryPoint) << "CreateVelorComponent is not exported as a function";
    std::string list;
    for (const auto& line : wrong)
        list += "\n  " + line;
    EXPECT_TRUE(wrong.empty()) << wrong.size()
                               << " exported symbol(s) of the module's making:" << list;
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
