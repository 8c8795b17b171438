#pragma once
// Reading and writing one whole record through its schema: the entry points the game's loaders and
// savers use. Nothing here throws; a damaged stream comes back as an Error with its byte offset.
//
//     std::vector<uint8_t> bytes = WriteRecord(profile, ProfileSchema());
//     auto loaded = ReadRecord(bytes, ProfileSchema());
//     if (!loaded) { log(loaded.GetError().ToString()); ... }
//     Profile& p = loaded->record;  loaded->report.Missing("boosters") ...

#include <cstdint>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "platform/nrbf/BindContext.h"
#include "platform/nrbf/BindReport.h"
#include "platform/nrbf/Expected.h"
#include "platform/nrbf/GameLibrary.h"
#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Limits.h"
#include "platform/nrbf/Loaded.h"
#include "platform/nrbf/ReadOptions.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Schema.h"
#include "platform/nrbf/Writer.h"

namespace platform::nrbf {

// Binds an already read record table to the schema (its root must be a schema-class record).
template <class T>
Expected<Loaded<T>> BindRecord(const Graph& graph, const Schema<T>& schema, const ReadOptions& options = {})
{
    try {
        BindContext ctx(graph, options.limits, options.library.empty() ? GameLibrary::Name() : options.library);
        Loaded<T> loaded;
        const Object* root = graph.Root();
        if (root == nullptr) {
            return Error{0, "the stream has no root object"};
        }
        schema.Bind(*root, loaded.record, ctx, &loaded.report);
        return loaded;
    } catch (const BindFailure& failure) {
        return Error{failure.offset, failure.message};
    } catch (const std::bad_alloc&) {
        return Error{0, "out of memory while binding the stream"};
    } catch (const std::exception& e) {
        return Error{0, std::string("unexpected failure while binding the stream: ") + e.what()};
    }
}

template <class T>
Expected<Loaded<T>> ReadRecord(std::span<const uint8_t> bytes, const Schema<T>& schema, const ReadOptions& options = {})
{
    auto graph = Reader(options.limits).Read(bytes);
    if (!graph) {
        return graph.GetError();
    }
    return BindRecord(*graph, schema, options);
}

// library: the name written for the game's classes; empty means the setting.
template <class T>
std::vector<uint8_t> WriteRecord(const T& record, const Schema<T>& schema, const std::string& library = {})
{
    Writer writer(library.empty() ? GameLibrary::Name() : library);
    return writer.Write([&](Writer& w, int32_t id) { schema.WriteInstance(record, w, id); });
}

} // namespace platform::nrbf
