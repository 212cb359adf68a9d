#pragma once
// System libraries opened when the game first calls into them, not at process start: headless runs
// (listings, races without a window, most tests) then never load SDL2 or OpenAL, nor the dozens of
// display and sound libraries those bring with them.

namespace skid {

// The address of the function `name` of the library `soname`, which is opened the first time and
// stays open for the run. A missing library or function ends the process with a message naming
// `package` to install, as the dynamic loader did when the library was linked.
void* libraryFunction(const char* soname, const char* package, const char* name);

}  // namespace skid

// Defines the library function `name` (declared by the library's own header) as a call through to
// the library, looked up on its first call. `params` and `args` are the parenthesised parameter list
// and the names in it; the header's declaration and this definition must agree, or it will not compile.
#define SKID_CALL_THROUGH(soname, package, ret, name, params, args)                           \
    extern "C" ret name params {                                                              \
        static const auto real =                                                              \
            reinterpret_cast<decltype(&name)>(skid::libraryFunction(soname, package, #name)); \
        return real args;                                                                     \
    }
