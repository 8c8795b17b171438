/*
 * Keeps the library name in a function-local static, created on first use and read or replaced
 * under one mutex; Name returns a copy, so callers hold nothing shared.
 */
#include "platform/nrbf/GameLibrary.h"

#include <mutex>

namespace platform::nrbf {

namespace {

std::mutex& Mutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& Current()
{
    static std::string name = GameLibrary::DEFAULT_NAME;
    return name;
}

} // namespace

std::string GameLibrary::Name()
{
    std::lock_guard lock(Mutex());
    return Current();
}

void GameLibrary::SetName(std::string name)
{
    std::lock_guard lock(Mutex());
    Current() = std::move(name);
}

} // namespace platform::nrbf
