#pragma once
// A value or the error that prevented it; the stream layer's failures travel in one of these and
// never as exceptions.

#include <optional>
#include <utility>

#include "platform/nrbf/Error.h"

namespace platform::nrbf {

template <class T>
class Expected {
public:
    Expected(T value) : value(std::move(value)) {}
    Expected(Error error) : error(std::move(error)) {}

    bool HasValue() const { return value.has_value(); }
    explicit operator bool() const { return value.has_value(); }

    T& Value() & { return *value; }
    const T& Value() const& { return *value; }
    T&& Value() && { return std::move(*value); }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }

    // Only meaningful when there is no value.
    const Error& GetError() const { return error; }

private:
    std::optional<T> value;
    Error error;
};

} // namespace platform::nrbf
