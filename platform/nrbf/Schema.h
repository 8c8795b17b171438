#pragma once
// Describes how one C++ record maps onto a class of the stream: each member's stream name, its
// encoding and its field. The same description writes the record and binds a read record table back
// onto it, version tolerant: members are matched by name, an absent one is left zero, false or null,
// an unknown one is skipped, and the BindReport says which were absent or null.
//
//     const Schema<LevelStats>& LevelStatsSchema()
//     {
//         static const auto schema = Schema<LevelStats>("LevelStats")
//             .Boolean("passed", &LevelStats::passed)
//             .Int32("stars", &LevelStats::stars);
//         return schema;
//     }

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/nrbf/BindContext.h"
#include "platform/nrbf/BindReport.h"
#include "platform/nrbf/Format.h"
#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Grid.h"
#include "platform/nrbf/Range.h"
#include "platform/nrbf/SchemaMembers.h"
#include "platform/nrbf/Writer.h"

namespace platform::nrbf {

template <class T>
class Schema {
public:
    // Runs after an instance is bound and its members are padded; a non-empty result rejects the
    // stream with that message. Records repair or check themselves here.
    using AfterReadHook = std::function<std::string(T& record, const BindReport& report)>;

    explicit Schema(std::string className) : impl(std::make_shared<Impl>())
    {
        impl->className = std::move(className);
    }

    const std::string& ClassName() const { return impl->className; }

    template <class F>
    Schema& Int32(std::string name, F T::*field, Range range = {})
    {
        static_assert(std::is_integral_v<F> || std::is_enum_v<F>, "Int32 binds a whole number or an enumeration");
        return Add<detail::PrimitiveMember<T, F, PrimitiveType::INT32>>(std::move(name), field, range);
    }
    template <class F>
    Schema& Int64(std::string name, F T::*field)
    {
        static_assert(std::is_integral_v<F>, "Int64 binds a whole number");
        return Add<detail::PrimitiveMember<T, F, PrimitiveType::INT64>>(std::move(name), field);
    }
    Schema& Boolean(std::string name, bool T::*field)
    {
        return Add<detail::PrimitiveMember<T, bool, PrimitiveType::BOOLEAN>>(std::move(name), field);
    }
    Schema& Single(std::string name, float T::*field)
    {
        return Add<detail::PrimitiveMember<T, float, PrimitiveType::SINGLE>>(std::move(name), field);
    }
    // The clock's DateTime (ToDateData / FromDateData), or any struct with `ticks` and `kind`
    // (DateTimeValue).
    template <class F>
        requires detail::DateTimeLike<F> || detail::DateDataLike<F>
    Schema& DateTime(std::string name, F T::*field)
    {
        return Add<detail::PrimitiveMember<T, F, PrimitiveType::DATE_TIME>>(std::move(name), field);
    }
    // The clock's TimeSpan (Ticks()), a struct with `ticks`, or a plain int64_t of ticks.
    template <class F>
        requires detail::TicksLike<F> || detail::TicksMethodLike<F> || std::is_integral_v<F>
    Schema& TimeSpan(std::string name, F T::*field)
    {
        return Add<detail::PrimitiveMember<T, F, PrimitiveType::TIME_SPAN>>(std::move(name), field);
    }
    // Null reads as "" (the report says it was null).
    Schema& String(std::string name, std::string T::*field)
    {
        return Add<detail::StringMember<T>>(std::move(name), field);
    }
    // int[]: std::vector<int32_t>, padded or cut to size when size > 0, or std::array<int32_t, N>.
    template <class F>
    Schema& Int32Array(std::string name, F T::*field, int size = 0)
    {
        return Add<detail::Int32ArrayMember<T, F>>(std::move(name), field, size);
    }
    // List<int>; null reads as empty.
    Schema& Int32List(std::string name, std::vector<int32_t> T::*field)
    {
        return Add<detail::Int32ListMember<T>>(std::move(name), field);
    }
    // bool[,] / int[,] / List<int>[,]. With sizeField the grid must be [size, size] and a null grid
    // reads as one of that shape.
    // G is Grid<...> or any grid type with the same shape (see GridCells).
    template <class G>
    Schema& BooleanGrid(std::string name, G T::*field, int32_t T::*sizeField = nullptr)
    {
        static_assert(std::is_same_v<detail::GridElement<G>, bool>, "BooleanGrid binds a grid of bool");
        return Add<detail::GridMember<T, G>>(std::move(name), field, sizeField);
    }
    template <class G>
    Schema& Int32Grid(std::string name, G T::*field, int32_t T::*sizeField = nullptr)
    {
        static_assert(std::is_same_v<detail::GridElement<G>, int32_t>, "Int32Grid binds a grid of int32_t");
        return Add<detail::GridMember<T, G>>(std::move(name), field, sizeField);
    }
    template <class G>
    Schema& Int32ListGrid(std::string name, G T::*field, int32_t T::*sizeField = nullptr)
    {
        static_assert(std::is_same_v<detail::GridElement<G>, std::optional<std::vector<int32_t>>>,
                      "Int32ListGrid binds a grid of std::optional<std::vector<int32_t>>");
        return Add<detail::GridMember<T, G>>(std::move(name), field, sizeField);
    }
    // A nested game-class record held in std::optional, std::unique_ptr or std::shared_ptr.
    template <class F>
    Schema& Nested(std::string name, F T::*field, Schema<typename detail::Nullable<F>::Type> schema)
    {
        return Add<detail::NestedMember<T, F>>(std::move(name), field, std::move(schema));
    }
    // U[]; null elements read as fresh records; size > 0 pads or cuts to that many.
    template <class U>
    Schema& ClassArray(std::string name, std::vector<U> T::*field, Schema<U> schema, int size = 0)
    {
        return Add<detail::ClassArrayMember<T, U>>(std::move(name), field, std::move(schema), size);
    }
    // List<U>; null reads as empty.
    template <class U>
    Schema& ClassList(std::string name, std::vector<U> T::*field, Schema<U> schema)
    {
        return Add<detail::ClassListMember<T, U>>(std::move(name), field, std::move(schema));
    }
    Schema& AfterRead(AfterReadHook hook)
    {
        Own();
        impl->afterRead = std::move(hook);
        return *this;
    }

    // For the binder and the writer.
    void Bind(const Object& object, T& out, BindContext& ctx, BindReport* report) const;
    void WriteInstance(const T& record, Writer& w, int32_t id) const;
    ClassLayout Layout(const Writer& w) const;

private:
    struct Impl {
        std::string className;
        std::vector<std::shared_ptr<const detail::Member<T>>> members;
        AfterReadHook afterRead;
    };
    std::shared_ptr<Impl> impl;

    // Schemas share their description; adding to a copy must not change the original.
    void Own()
    {
        if (impl.use_count() > 1) {
            impl = std::make_shared<Impl>(*impl);
        }
    }

    template <class M, class... Args>
    Schema& Add(Args&&... args)
    {
        Own();
        impl->members.push_back(std::make_shared<M>(std::forward<Args>(args)...));
        return *this;
    }
};

template <class T>
void Schema<T>::Bind(const Object& object, T& out, BindContext& ctx, BindReport* report) const
{
    BindContext::Visit visit(ctx, object);
    const ClassObject* c = object.AsClass();
    if (c == nullptr) {
        BindContext::Fail(object.offset, fmt::format("object {} is not a {} record", object.id, impl->className));
    }
    const ClassMeta& meta = ctx.GetGraph().Meta(*c);
    if (meta.name != impl->className) {
        BindContext::Fail(object.offset, fmt::format("found class {} where {} belongs", meta.name, impl->className));
    }
    ctx.CheckLibrary(meta);
    const auto& members = impl->members;
    const std::vector<int>* found = ctx.FindMemberMap(c->metaIndex, impl.get());
    if (found == nullptr) {
        std::vector<int> indices;
        indices.reserve(members.size());
        for (const auto& m : members) {
            const int index = meta.MemberIndex(m->Name());
            if (index >= 0 && !m->Accepts(meta.memberTypes[static_cast<size_t>(index)])) {
                BindContext::Fail(object.offset, fmt::format("member {}.{} is a {} in the stream, which does not fit",
                                                             impl->className, m->Name(),
                                                             detail::TypeName(meta.memberTypes[static_cast<size_t>(index)])));
            }
            indices.push_back(index);
        }
        found = &ctx.StoreMemberMap(c->metaIndex, impl.get(), std::move(indices));
    }
    const std::vector<int>& map = *found;
    BindReport local;
    BindReport* rep = report != nullptr ? report : (impl->afterRead ? &local : nullptr);
    for (size_t i = 0; i < members.size(); ++i) {
        const detail::Member<T>& m = *members[i];
        const int index = map[i];
        if (index < 0) {
            m.Clear(out);
            if (rep != nullptr) {
                rep->Set(m.Name(), Presence::ABSENT);
            }
            continue;
        }
        const Value& value = c->values[static_cast<size_t>(index)];
        if (value.IsNull()) {
            m.Clear(out);
        } else {
            m.Read(out, value, ctx, object.offset);
        }
        if (rep != nullptr) {
            rep->Set(m.Name(), value.IsNull() ? Presence::NULL_VALUE : Presence::PRESENT);
        }
    }
    for (const auto& m : members) {
        m->Finish(out, ctx, object.offset);
    }
    if (impl->afterRead) {
        std::string problem = impl->afterRead(out, *rep);
        if (!problem.empty()) {
            BindContext::Fail(object.offset, impl->className + ": " + problem);
        }
    }
}

template <class T>
ClassLayout Schema<T>::Layout(const Writer& w) const
{
    ClassLayout layout;
    layout.name = impl->className;
    for (const auto& m : impl->members) {
        layout.members.push_back(m->Layout(w));
    }
    return layout;
}

template <class T>
void Schema<T>::WriteInstance(const T& record, Writer& w, int32_t id) const
{
    w.BeginClass(id, impl->className, [&] { return Layout(w); });
    for (const auto& m : impl->members) {
        m->Write(record, w);
    }
}

} // namespace platform::nrbf
