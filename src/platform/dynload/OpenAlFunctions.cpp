// The OpenAL functions the game calls, each opening the library on the first call made. A call to one
// missing here fails to link: add it with the declaration from the OpenAL headers.
#include <AL/al.h>
#include <AL/alc.h>

#include "platform/dynload/LibraryFunction.hpp"

// The variable arguments carry four items: return type, name, parameter list and argument list.
// Each list keeps its own parentheses, so commas inside it don't split it. SKID_OPENAL_SONAME has
// to be defined by the build as a string usable as the soname.
#define SKID_AL(...) SKID_CALL_THROUGH(SKID_OPENAL_SONAME, "libopenal1", __VA_ARGS__)

// This defines alBufferData itself, and its static pointer keeps the address found for later
// calls. A later alBufferData(b, f, d, s, r) costs one initialisation check and one indirect call.
// The lookup uses the library's own handle, so it finds the real function, not this definition of
// the same name.
SKID_AL(void, alBufferData, (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),
        (buffer, format, data, size, freq))
SKID_AL(void, alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers))
SKID_AL(void, alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources))
SKID_AL(void, alDistanceModel, (ALenum distanceModel), (distanceModel))
SKID_AL(void, alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers))
SKID_AL(void, alGenSources, (ALsizei n, ALuint* sources), (n, sources))
SKID_AL(ALenum, alGetError, (void), ())
SKID_AL(void, alGetListenerf, (ALenum param, ALfloat* value), (param, value))
SKID_AL(void, alGetSourcei, (ALuint source, ALenum param, ALint* value), (source, param, value))
SKID_AL(const ALchar*, alGetString, (ALenum param), (param))
SKID_AL(void, alListenerf, (ALenum param, ALfloat value), (param, value))
SKID_AL(void, alSource3f, (ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3),
        (source, param, value1, value2, value3))
SKID_AL(void, alSourcePause, (ALuint source), (source))
SKID_AL(void, alSourcePlay, (ALuint source), (source))
SKID_AL(void, alSourceStop, (ALuint source), (source))
SKID_AL(void, alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value))
SKID_AL(void, alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value))
SKID_AL(ALCboolean, alcCloseDevice, (ALCdevice * device), (device))
SKID_AL(ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attrlist), (device, attrlist))
SKID_AL(void, alcDestroyContext, (ALCcontext * context), (context))
SKID_AL(ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context))
SKID_AL(ALCdevice*, alcOpenDevice, (const ALCchar* devicename), (devicename))
