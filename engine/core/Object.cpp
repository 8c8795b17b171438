/*
 * Numbers objects from 1 up and clears the shared alive flag when one dies.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : lifeline(std::make_shared<detail::Lifeline>()), instanceId(nextInstanceId++) {}

Object::~Object() { lifeline->alive = false; }

} // namespace engine
