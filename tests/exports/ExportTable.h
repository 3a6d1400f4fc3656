#pragma once
// A shared library's export table as `nm -D` lists it, and the review of it that a component
// module must pass: nothing of its own making exported but its entry point.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace export_table {

struct Symbol {
    std::string name;
    char type = '?';
    std::string demangled;
};

inline std::string Demangle(const std::string& name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : name;
    std::free(text);
    return result;
}

// The symbols the library defines in its dynamic symbol table, as `nm -D --defined-only` lists
// them.
inline std::vector<Symbol> ExportedSymbols(const std::string& library) {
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
inline std::set<std::string> DeclaredNames(const std::filesystem::path& folder,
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
inline std::string StripSpecialName(std::string text, bool& isType) {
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

inline bool IsStandardName(const std::string& name) {
    return name.starts_with("std::") || name.starts_with("__gnu_cxx::");
}

// The qualified name of an entity as demangled: what stands before its parameter list (the last
// parenthesised group outside template arguments), after its return type.
// "void* std::__any_caster<bool>(std::any const*)" names std::__any_caster<bool>;
// "std::_Sp_make_shared_tag::_S_ti()::__tag" names std::_Sp_make_shared_tag::_S_ti.
inline std::string QualifiedName(std::string entity) {
    for (const char* op : {"operator<=>", "operator<<=", "operator>>=", "operator<<", "operator>>",
                           "operator<=", "operator>=", "operator->", "operator<", "operator>"})
        for (std::size_t at; (at = entity.find(op)) != std::string::npos;)
            entity.replace(at, std::string(op).size(), "operator_");
    int angles = 0;
    int parens = 0;
    std::size_t start = 0;
    std::size_t nameStart = 0;
    std::size_t parameters = std::string::npos;
    for (std::size_t i = 0; i < entity.size(); ++i) {
        const char c = entity[i];
        if (c == '<') {
            ++angles;
        } else if (c == '>') {
            --angles;
        } else if (c == '(' && angles == 0) {
            if (parens++ == 0) {
                parameters = i;
                nameStart = start;
            }
        } else if (c == ')' && angles == 0) {
            --parens;
        } else if (c == ' ' && angles == 0 && parens == 0) {
            start = i + 1;
        }
    }
    if (parameters == std::string::npos)
        return entity.substr(start);
    return entity.substr(nameStart, parameters - nameStart);
}

// A type spelled with fundamental types and names of the standard library only, such as the
// function type "void (bool const&)" or "bool (std::_Any_data const&)".
inline bool NamesOnlyTheStandardLibrary(const std::string& type) {
    static const std::set<std::string> keywords = {
        "void",     "bool",     "char",   "wchar_t",  "char8_t", "char16_t", "char32_t", "short",
        "int",      "long",     "signed", "unsigned", "float",   "double",   "const",    "volatile",
        "__int128", "decltype", "auto",   "noexcept", "true",    "false"};
    // A name, qualified or not; a number (a template argument such as 16ul) is no name.
    static const std::regex name(R"([0-9]\w*|(?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)");
    for (std::sregex_iterator it(type.begin(), type.end(), name), end; it != end; ++it) {
        const std::string token = it->str();
        const auto at = static_cast<std::size_t>(it->position());
        // Digits, and the member part of "std::vector<int>::iterator", belong to what went before.
        if (std::isdigit(static_cast<unsigned char>(token[0])) ||
            (at >= 2 && type.compare(at - 2, 2, "::") == 0))
            continue;
        if (!keywords.contains(token) && !IsStandardName(token))
            return false;
    }
    return true;
}

// Clang gives a function that the standard library defines as a friend inside a class template
// (std::iter_move of a reverse_iterator) the default visibility of namespace std, whatever its
// arguments; GCC hides it when they are the module's types. Such a function is no template itself:
// its name has no template arguments.
inline bool IsHiddenFriendOfTheStandardLibrary(const std::string& demangled) {
#if defined(__clang__)
    bool isType = false;
    const std::string entity = StripSpecialName(demangled, isType);
    const std::string name = QualifiedName(entity);
    return !isType && name.starts_with("std::") && name.find('<') == std::string::npos;
#else
    (void)demangled;
    return false;
#endif
}

// Symbols the linker makes for the bounds of a section (the coverage counters of fuzz builds).
inline bool IsSectionBound(const std::string& name) {
    return name.starts_with("__start_") || name.starts_with("__stop_");
}

// The module names that appear, as whole words, in text.
inline std::vector<std::string> ModuleNamesIn(const std::string& text,
                                              const std::set<std::string>& moduleNames) {
    std::vector<std::string> found;
    static const std::regex word(R"([A-Za-z_]\w*)");
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it)
        if (moduleNames.contains(it->str()))
            found.push_back(it->str());
    return found;
}

// What a module's export table shows: whether it exports its entry point as a function, how many
// symbols it defines, and each that is of its own making (it names one of moduleNames), or is
// neither explained (a symbol in explained) nor the standard library's.
struct Review {
    bool entryPoint = false;
    std::size_t symbols = 0;
    std::vector<std::string> wrong;
};

inline Review ReviewExports(const std::string& library, const std::set<std::string>& moduleNames,
                            const std::set<std::string>& explained,
                            const std::string& entryPoint = "CreateVelorComponent") {
    Review review;
    const auto symbols = ExportedSymbols(library);
    review.symbols = symbols.size();
    for (const Symbol& symbol : symbols) {
        if (symbol.name == entryPoint) {
            review.entryPoint = symbol.type == 'T';
            continue;
        }
        const auto names = ModuleNamesIn(symbol.demangled, moduleNames);
        if (!names.empty() && !IsHiddenFriendOfTheStandardLibrary(symbol.demangled)) {
            review.wrong.push_back(symbol.demangled + "  (names the module's " + names.front() +
                                   ")");
            continue;
        }
        if (explained.contains(symbol.demangled) || IsSectionBound(symbol.name))
            continue;
        // Everything else must be the standard library's: instantiations of its templates, which
        // it declares with default visibility, and the type_info of types made of fundamental
        // types and its own (function types, as std::function and sanitizers name them).
        bool isType = false;
        const std::string entity = StripSpecialName(symbol.demangled, isType);
        const bool standard = isType ? IsStandardName(entity) || NamesOnlyTheStandardLibrary(entity)
                                     : IsStandardName(QualifiedName(entity));
        if (!standard)
            review.wrong.push_back(symbol.demangled);
    }
    return review;
}

// The names declared under folder (not under skip) that the host's sources do not declare.
inline std::set<std::string> ModuleOwnNames(const std::filesystem::path& folder,
                                            const std::filesystem::path& hostFolder,
                                            const std::filesystem::path& skip = {}) {
    const std::set<std::string> hostNames = DeclaredNames(hostFolder);
    std::set<std::string> own;
    for (const auto& name : DeclaredNames(folder, skip))
        if (!hostNames.contains(name))
            own.insert(name);
    return own;
}

inline std::string Listed(const std::vector<std::string>& lines) {
    std::string list;
    for (const auto& line : lines)
        list += "\n  " + line;
    return list;
}

} // namespace export_table
