# Checks that includes point one way only, by where each included file lies in the tree:
#
#   host (src/host)        the host interfaces and the standard library, nothing else
#   module (src)           its own headers, the host interfaces and the standard library
#   platform (platform)    its own headers, the host interfaces and any system library
#   opdock (app)           its own headers, the platform, the host interfaces and any system library
#   tests, fuzz, bench     anything but the module's headers: only the module tests see those
#
# Usage: cmake -DROOT=<top of the tree> -P CheckIncludes.cmake
# Prints one line per crossing ("file:line: the module includes "platform/x.h", a platform
# header") and fails when there is any.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "ROOT names the top of the tree to check")
endif()
cmake_path(NORMAL_PATH ROOT)
string(REGEX REPLACE "/$" "" ROOT "${ROOT}")

# The C++ standard library (C++23 included), as the host and the module may use it.
set(standard_headers
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
    chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
    cwctype deque exception execution expected filesystem flat_map flat_set format forward_list
    fstream functional future generator initializer_list iomanip ios iosfwd iostream istream
    iterator latch limits list locale map mdspan memory memory_resource mutex new numbers numeric
    optional ostream print queue random ranges ratio regex scoped_allocator semaphore set
    shared_mutex source_location span spanstream sstream stack stacktrace stdexcept stdfloat
    stop_token streambuf string string_view syncstream system_error thread tuple type_traits
    typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)

# What part of the tree a file belongs to.
function(part_of file out)
    file(RELATIVE_PATH path "${ROOT}" "${file}")
    if(path MATCHES "^src/host/")
        set(part host)
    elseif(path MATCHES "^src/")
        set(part module)
    elseif(path MATCHES "^platform/")
        set(part platform)
    elseif(path MATCHES "^app/")
        set(part opdock)
    elseif(path MATCHES "^tests/module/")
        set(part module-tests)
    elseif(path MATCHES "^(tests|fuzz|bench)/")
        set(part tests)
    else()
        set(part other)
    endif()
    set(${out} ${part} PARENT_SCOPE)
endfunction()

# What each part may include, and whether it keeps to the standard library among system headers.
set(allowed_host host)
set(allowed_module module host)
set(allowed_platform platform host)
set(allowed_opdock opdock platform host)
set(allowed_module-tests module-tests tests module host platform opdock)
set(allowed_tests tests host platform opdock)
set(standard_only_host TRUE)
set(standard_only_module TRUE)

# How the report names a part: as the one that includes, and as the owner of a header.
set(subject_host "a host interface header")
set(subject_module "the module")
set(subject_platform "the platform")
set(subject_opdock "opdock")
set(subject_module-tests "a module test")
set(subject_tests "a test")
set(owner_host "the host interfaces")
set(owner_module "the module")
set(owner_platform "the platform")
set(owner_opdock "opdock")
set(owner_module-tests "the module tests")
set(owner_tests "the tests")
set(owner_other "no part of the project")

# The file an include names, as the compiler would find it from any of the tree's include roots;
# empty when it is not a file of the tree.
function(resolve file spelling quoted out)
    set(candidates)
    if(quoted)
        get_filename_component(folder "${file}" DIRECTORY)
        list(APPEND candidates "${folder}/${spelling}")
    endif()
    list(APPEND candidates "${ROOT}/src/${spelling}" "${ROOT}/${spelling}" "${ROOT}/tests/${spelling}")
    foreach(candidate IN LISTS candidates)
        if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
            cmake_path(NORMAL_PATH candidate)
            set(${out} "${candidate}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(crossings 0)
set(checked 0)
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${ROOT}/src/*" "${ROOT}/platform/*" "${ROOT}/app/*" "${ROOT}/tests/*" "${ROOT}/fuzz/*"
     "${ROOT}/bench/*")
list(FILTER sources INCLUDE REGEX "\\.(h|hh|hpp|c|cc|cpp|cxx|inc|ipp)$")
# This check's own trees of examples are not part of the project.
list(FILTER sources EXCLUDE REGEX "^${ROOT}/tests/layering/")
foreach(file IN LISTS sources)
    part_of("${file}" part)
    math(EXPR checked "${checked} + 1")
    file(READ "${file}" content)
    string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*[<\"][^>\"\n]+[>\"]" includes "${content}")
    set(offset 0)
    foreach(include IN LISTS includes)
        # The line of the include, for the report.
        string(SUBSTRING "${content}" ${offset} -1 rest)
        string(FIND "${rest}" "${include}" at)
        math(EXPR at "${offset} + ${at}")
        string(LENGTH "${include}" length)
        math(EXPR offset "${at} + ${length}")
        string(SUBSTRING "${content}" 0 ${at} before)
        string(REGEX MATCHALL "\n" newlines "${before}")
        list(LENGTH newlines line)
        if(include MATCHES "^\n")
            math(EXPR line "${line} + 2")
        else()
            math(EXPR line "${line} + 1")
        endif()

        string(REGEX MATCH "([<\"])([^>\"]+)[>\"]$" spelled "${include}")
        set(spelling "${CMAKE_MATCH_2}")
        if(CMAKE_MATCH_1 STREQUAL "\"")
            set(quoted TRUE)
            set(shown "\"${spelling}\"")
        else()
            set(quoted FALSE)
            set(shown "<${spelling}>")
        endif()
        file(RELATIVE_PATH where "${ROOT}" "${file}")

        resolve("${file}" "${spelling}" ${quoted} target)
        set(problem "")
        if(target STREQUAL "")
            if(quoted)
                set(problem "names no file of the tree")
            elseif(standard_only_${part} AND NOT spelling IN_LIST standard_headers)
                set(problem "is not a header of the standard library")
            endif()
        else()
            part_of("${target}" target_part)
            if(NOT part STREQUAL "other" AND NOT target_part IN_LIST allowed_${part})
                set(problem "is a header of ${owner_${target_part}}")
            endif()
        endif()
        if(NOT problem STREQUAL "")
            message("${where}:${line}: ${subject_${part}} includes ${shown}, which ${problem}")
            math(EXPR crossings "${crossings} + 1")
        endif()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no source files under ${ROOT}")
endif()
if(crossings GREATER 0)
    message(FATAL_ERROR "${crossings} include(s) cross the layering (${checked} files checked)")
endif()
message(STATUS "${checked} files checked; every include points the right way")
