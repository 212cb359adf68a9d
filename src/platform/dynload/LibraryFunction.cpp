/*
 * Opens a system library on demand and resolves one function address in it, or logs what to
 * install and exits with status 1, so callers need no null check.
 */
#include "platform/dynload/LibraryFunction.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

[[noreturn]] void fail(const char* soname, const char* package, const char* why) {
    Log::error(std::string("cannot use ") + soname + " (" + (why ? why : "unknown error") +
               "): install the package " + package + ", or run with --headless");
    std::exit(1);
}

}  // namespace

void* libraryFunction(const char* soname, const char* package, const char* name) {
    // RTLD_NOLOAD only finds a library already in the process, so the debug line below appears on
    // the first load and not for each function looked up.
    void* library = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (!library) {
        // Never closed: the game holds windows, contexts and devices of it until exit.
        library = dlopen(soname, RTLD_NOW | RTLD_NODELETE);
        if (!library)
            fail(soname, package, dlerror());
        Log::debug(std::string("loaded ") + soname);
    }
    void* function = dlsym(library, name);
    if (!function)
        fail(soname, package, dlerror());
    return function;
}

}  // namespace skid
