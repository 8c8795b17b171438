/*
 * Moves single fields between C++ records and the objects of a binary stream. On the way in, a
 * member's Accepts judges the declared type, then Read or Clear sets the field, and Finish runs
 * once all members are bound; on the way out, Layout describes the field and Write emits its
 * value. The member objects hold no per-record state: everything that changes lives in the record,
 * the BindContext or the Writer. BindContext carries the work budget (Charge), the scopes of
 * objects being read (Visit) and the failures, while Codec and the two class-array helpers hold
 * the list and array handling that several kinds share. Order matters in two places: a grid's size
 * field must be bound before the grid, and values must be written in the order their layout lists
 * them.
 */
#pragma once
// The member kinds a Schema is made of: one class per stream encoding, each reading, checking,
// padding and writing its field. Included by Schema.h; not used directly.

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/nrbf/BindContext.h"
#include "platform/nrbf/Format.h"
#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Range.h"
#include "platform/nrbf/Writer.h"

namespace platform::nrbf {

// Only declared here, because Schema is itself built from these members. The kinds below hold a
// Schema<U> by value, so the full definition must be visible wherever one of them is instantiated.
template <class T>
class Schema;

namespace detail {

// Asks only that the two data members exist, not what type they have. PrimitiveMember assigns
// exactly these two for a date that has no conversion of its own.
template <class F>
concept DateTimeLike = requires(F f) {
    f.ticks;
    f.kind;
};

// A date type that converts to and from the stream's 64-bit form itself (the clock's DateTime).
template <class F>
concept DateDataLike = requires(const F f, uint64_t data) {
    { f.ToDateData() } -> std::convertible_to<uint64_t>;
    { F::FromDateData(data) } -> std::convertible_to<F>;
};

// A type with both ticks and kind satisfies this as well, so code that must tell a date from a
// time span has to test for kind first.
template <class F>
concept TicksLike = requires(F f) { f.ticks; };

// A time span with Ticks() and a constructor from ticks (the clock's TimeSpan).
template <class F>
concept TicksMethodLike = requires(const F f) {
    { f.Ticks() } -> std::convertible_to<int64_t>;
} && std::is_constructible_v<F, int64_t>;

// Tells fixed-length fields from growable ones: a std::array can't be resized, so Int32ArrayMember
// fills it in place and skips the padding step.
template <class F>
struct IsStdArray : std::false_type {};
template <class E, size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};

// A nullable holder of a nested record: std::optional, std::unique_ptr or std::shared_ptr.
template <class F>
struct Nullable;
// The general template has no body, so a NestedMember over any other holder type fails to compile
// instead of misbehaving at run time.
template <class U>
struct Nullable<std::optional<U>> {
    using Type = U;
    static void Set(std::optional<U>& f, U&& u) { f = std::move(u); }
};
template <class U>
struct Nullable<std::unique_ptr<U>> {
    using Type = U;
    static void Set(std::unique_ptr<U>& f, U&& u) { f = std::make_unique<U>(std::move(u)); }
};
template <class U>
struct Nullable<std::shared_ptr<U>> {
    using Type = U;
    // Each call allocates a new record. Two fields set this way never share one, even where the
    // holder is a shared_ptr.
    static void Set(std::shared_ptr<U>& f, U&& u) { f = std::make_shared<U>(std::move(u)); }
};

// Grids: any type with a (rows, columns) constructor, Rows(), Columns() and row-major cells through
// Cells() or Values() (Grid here, the game's own grid types).
template <class G>
decltype(auto) GridCells(G& grid)
{
    // decltype(auto) passes on the reference that the accessor returns. With plain auto the result
    // would be a copy, and GridMember::Read, which binds it to auto& and fills the cells through
    // it, would not compile.
    if constexpr (requires { grid.Cells(); }) {
        return (grid.Cells());
    } else {
        return (grid.Values());
    }
}

// Taken from the cell container's value_type, not from the type of an indexed cell, so a
// std::vector<bool> yields bool and not its proxy class.
template <class G>
using GridElement = typename std::remove_cvref_t<decltype(GridCells(std::declval<G&>()))>::value_type;

// The class cases return a view into t.className, so the result must not outlive t.
inline std::string_view TypeName(const MemberType& t)
{
    switch (t.binaryType) {
    case BinaryType::PRIMITIVE:
        return Format::PrimitiveName(t.primitive);
    case BinaryType::STRING:
        return "String";
    case BinaryType::OBJECT:
        return "Object";
    case BinaryType::SYSTEM_CLASS:
    case BinaryType::CLASS:
        return t.className;
    case BinaryType::OBJECT_ARRAY:
        return "Object[]";
    case BinaryType::STRING_ARRAY:
        return "String[]";
    case BinaryType::PRIMITIVE_ARRAY:
        return "primitive array";
    }
    // Reached only when binaryType holds a value that matches none of the cases.
    return "?";
}

// The shared codecs for lists and arrays, used by several member kinds.
struct Codec {
    // Built on the first call and kept, so callers may hold the reference for the life of the
    // program.
    static const std::string& Int32ListName()
    {
        static const std::string name = Format::Int32ListName();
        return name;
    }

    static const std::string& ListGridName()
    {
        static const std::string name = Format::Int32ListName() + "[,]";
        return name;
    }

    // Describes a framework list as its three members. Callers pass items with an empty name,
    // since it is overwritten here and only its type counts. The order _items, _size, _version is
    // the order in which WriteInt32List and ClassListMember::Write emit the values; change one and
    // the others must follow.
    static ClassLayout ListLayout(std::string name, MemberLayout items)
    {
        ClassLayout layout;
        layout.name = std::move(name);
        layout.systemClass = true;
        items.name = "_items";
        layout.members.push_back(std::move(items));
        layout.members.push_back({"_size", BinaryType::PRIMITIVE, PrimitiveType::INT32, {}});
        layout.members.push_back({"_version", BinaryType::PRIMITIVE, PrimitiveType::INT32, {}});
        return layout;
    }

    // Writes the list without spare capacity: the _items array has exactly list->size() entries,
    // so _size equals its length. The list is passed as a pointer and captured by value, so it has
    // to stay alive and unchanged until the writer has run the callback.
    static void WriteInt32List(Writer& w, int32_t id, const std::vector<int32_t>* list)
    {
        w.BeginClass(id, Int32ListName(), [] {
            return ListLayout(Int32ListName(), {"", BinaryType::PRIMITIVE_ARRAY, PrimitiveType::INT32, {}});
        });
        w.Reference([list](Writer& w2, int32_t itemsId) { w2.Int32Array(itemsId, *list); });
        w.Int32(static_cast<int32_t>(list->size()));
        // This is _version, written as 0. Reading ignores the member, so its value never reaches a
        // record.
        w.Int32(0);
    }

    // A one-dimensional Int32 array (ArraySinglePrimitive or BinaryArray Single).
    static const ArrayObject& Int32Array(BindContext& ctx, const Object& object, std::string_view what)
    {
        const ArrayObject& a = ctx.ArrayTarget(object, what);
        if (a.Rank() != 1 || a.arrayType != BinaryArrayType::SINGLE || !a.IsPrimitive() ||
            a.elementType.primitive != PrimitiveType::INT32) {
            BindContext::Fail(object.offset, fmt::format("{} is not an Int32 array", what));
        }
        return a;
    }

    // Does no bounds check of its own: count must be at most a.count. List ensures that for list
    // items, and Int32ArrayMember passes a.count itself.
    static std::vector<int32_t> Int32Values(const ArrayObject& a, size_t count)
    {
        std::vector<int32_t> values(count);
        for (size_t i = 0; i < count; ++i) {
            values[i] = a.Int32At(i);
        }
        return values;
    }

    // The `_items` and `_size` of a List`1 record; checks 0 <= _size <= capacity.
    struct ListParts {
        const Object* items = nullptr; // null: no array
        size_t size = 0;
    };

    // Checks the shape of the list only. What the array holds, and its rank, are left to the
    // caller, because lists of numbers and lists of records need different tests.
    static ListParts List(BindContext& ctx, const Object& object, std::string_view item, std::string_view what)
    {
        const ClassObject& c = ctx.ClassTarget(object, what);
        const ClassMeta& meta = ctx.GetGraph().Meta(c);
        if (!Format::IsListOf(meta.name, item)) {
            BindContext::Fail(object.offset, fmt::format("{} is a {}, not a list of {}", what, meta.name, item));
        }
        const int itemsIndex = meta.MemberIndex("_items");
        const int sizeIndex = meta.MemberIndex("_size");
        // MemberIndex reports a missing name as a negative number, so this test has to come before
        // the casts to size_t below, which would turn -1 into a huge index.
        if (itemsIndex < 0 || sizeIndex < 0) {
            BindContext::Fail(object.offset, fmt::format("{} lacks _items or _size", what));
        }
        const Value& sizeValue = c.values[static_cast<size_t>(sizeIndex)];
        if (!sizeValue.IsPrimitive() || sizeValue.primitive != PrimitiveType::INT32) {
            BindContext::Fail(object.offset, fmt::format("{} has a _size that is not an Int32", what));
        }
        const int32_t size = sizeValue.AsInt32();
        ListParts parts;
        const Value& items = c.values[static_cast<size_t>(itemsIndex)];
        // Stays 0 when _items is null, so a list without an array passes only with _size 0. With
        // an array of 4 entries, _size 3 is accepted and the last entry is spare, while 5 or -1
        // fails.
        size_t capacity = 0;
        if (!items.IsNull()) {
            parts.items = &ctx.Target(items, object.offset, what);
            const ArrayObject* a = parts.items->AsArray();
            if (a == nullptr) {
                BindContext::Fail(object.offset, fmt::format("{} has _items that are not an array", what));
            }
            capacity = a->count;
        }
        // The sign is tested first because the cast would turn a negative size into a very large
        // one and the message would no longer match the cause.
        if (size < 0 || static_cast<size_t>(size) > capacity) {
            BindContext::Fail(object.offset, fmt::format("{} has _size {} outside 0..{}", what, size, capacity));
        }
        parts.size = static_cast<size_t>(size);
        return parts;
    }

    // Opens its own Visit for the list and a second one for its array, so callers such as
    // Int32ListMember::Read and the list grids must not open one for the same list object. A null
    // _items gives an empty vector.
    static std::vector<int32_t> Int32List(BindContext& ctx, const Object& object, std::string_view what)
    {
        BindContext::Visit visit(ctx, object);
        const ListParts parts = List(ctx, object, "System.Int32", what);
        if (parts.items == nullptr) {
            return {};
        }
        BindContext::Visit visitItems(ctx, *parts.items);
        // Charges the entries in use, not the capacity, and does so before the vector is
        // allocated.
        ctx.Charge(static_cast<int64_t>(parts.size), parts.items->offset);
        return Int32Values(Int32Array(ctx, *parts.items, what), parts.size);
    }
};

// The interface through which members of one record type T can be handled alike, whatever their
// field types. Read expects a value that is present and not null; the other case belongs to Clear.
// Finish is the only step with a default, since many kinds have nothing to check or pad.
template <class T>
class Member {
public:
    explicit Member(std::string name) : name(std::move(name)) {}
    virtual ~Member() = default;

    const std::string& Name() const { return name; }
    virtual MemberLayout Layout(const Writer& writer) const = 0;
    // The stream's member type fits this member's encoding.
    virtual bool Accepts(const MemberType& type) const = 0;
    // A present, non-null value.
    virtual void Read(T& record, const Value& value, BindContext& ctx, size_t offset) const = 0;
    // Absent or null: the zero value.
    virtual void Clear(T& record) const = 0;
    // After every member is bound: shape checks and padding.
    virtual void Finish(T&, BindContext&, size_t) const {}
    virtual void Write(const T& record, Writer& writer) const = 0;

protected:
    std::string name;

    std::string What() const { return "member " + name; }
};

// Binds a member to its field through a pointer to member, so one object serves any number of
// records. Clear assigns a value-initialised F: 0, false, an empty string or vector, an empty
// holder, or an array of zeros.
template <class T, class F>
class FieldMember : public Member<T> {
public:
    FieldMember(std::string name, F T::*field) : Member<T>(std::move(name)), field(field) {}
    void Clear(T& record) const override { record.*field = F{}; }

protected:
    F T::*field;
};

// One template covers the primitive kinds, with P for the stream's type and F for the field's. The
// if constexpr chains matter: only the branch for P is compiled, so an int field never has to
// support f.ticks or FromDateData.
template <class T, class F, PrimitiveType P>
class PrimitiveMember final : public FieldMember<T, F> {
public:
    PrimitiveMember(std::string name, F T::*field, Range range = {}) : FieldMember<T, F>(std::move(name), field), range(range) {}

    MemberLayout Layout(const Writer&) const override { return {this->name, BinaryType::PRIMITIVE, P, {}}; }

    // A member declared as plain object is let through too, since its declaration says nothing
    // about the value. Read therefore checks the value's own type again.
    bool Accepts(const MemberType& type) const override
    {
        return (type.binaryType == BinaryType::PRIMITIVE && type.primitive == P) || type.binaryType == BinaryType::OBJECT;
    }

    void Read(T& record, const Value& value, BindContext&, size_t offset) const override
    {
        if (!value.IsPrimitive() || value.primitive != P) {
            BindContext::Fail(offset, fmt::format("{} is not a {}", this->What(), Format::PrimitiveName(P)));
        }
        F& f = record.*(this->field);
        if constexpr (P == PrimitiveType::BOOLEAN) {
            f = value.AsBoolean();
        } else if constexpr (P == PrimitiveType::SINGLE) {
            f = value.AsSingle();
        } else if constexpr (P == PrimitiveType::INT32) {
            // The range is tested on the stream's 32-bit number before the cast, so a field of a
            // narrower or enum type can't hide an out-of-range value by changing it. Both ends are
            // allowed.
            const int32_t v = value.AsInt32();
            if (v < range.min || v > range.max) {
                BindContext::Fail(offset, fmt::format("{} is {}, outside {}..{}", this->What(), v, range.min, range.max));
            }
            f = static_cast<F>(v);
        } else if constexpr (P == PrimitiveType::INT64) {
            f = static_cast<F>(value.AsInt64());
        } else if constexpr (P == PrimitiveType::DATE_TIME) {
            // The 64 bits hold two things: the ticks under the mask and the kind in the top two
            // bits. The shift leaves a kind of 0 to 3, and 3 is folded into 2, so a field sees
            // only 0, 1 or 2.
            const auto ticks = static_cast<int64_t>(value.bits & Format::TICKS_MASK);
            auto kind = static_cast<uint8_t>(value.bits >> 62);
            kind = kind == 3 ? 2 : kind; // 3 is "local, ambiguous daylight time": local
            if constexpr (DateDataLike<F>) {
                f = F::FromDateData(static_cast<uint64_t>(ticks) | (uint64_t{kind} << 62));
            } else {
                f.ticks = ticks;
                f.kind = static_cast<decltype(f.kind)>(kind);
            }
        } else if constexpr (P == PrimitiveType::TIME_SPAN) {
            // Three forms of time span are tried in turn: a ticks data member, a type with Ticks()
            // that is built from ticks, and last a plain number or enum that takes the count
            // through a cast.
            if constexpr (TicksLike<F>) {
                f.ticks = value.AsInt64();
            } else if constexpr (TicksMethodLike<F>) {
                f = F(value.AsInt64());
            } else {
                f = static_cast<F>(value.AsInt64());
            }
        }
    }

    // Runs after Clear as well as after Read, which is its point: with a range of 1..10, a member
    // missing from the stream is cleared to 0 and fails here, though Read never saw it.
    void Finish(T& record, BindContext&, size_t offset) const override
    {
        if constexpr (P == PrimitiveType::INT32) {
            // An absent member is 0, which must be in range too.
            const auto v = static_cast<int64_t>(record.*(this->field));
            if (v < range.min || v > range.max) {
                BindContext::Fail(offset, fmt::format("{} is {}, outside {}..{}", this->What(), v, range.min, range.max));
            }
        }
    }

    // Mirrors the branches of Read, so a new type or field form has to be added in both. The range
    // is not checked on the way out.
    void Write(const T& record, Writer& w) const override
    {
        const F& f = record.*(this->field);
        if constexpr (P == PrimitiveType::BOOLEAN) {
            w.Boolean(f);
        } else if constexpr (P == PrimitiveType::SINGLE) {
            w.Single(f);
        } else if constexpr (P == PrimitiveType::INT32) {
            w.Int32(static_cast<int32_t>(f));
        } else if constexpr (P == PrimitiveType::INT64) {
            w.Int64(static_cast<int64_t>(f));
        } else if constexpr (P == PrimitiveType::DATE_TIME) {
            // The field's own 64-bit form is split the same way as in Read, with the kind taken
            // from bits 62 and 63, because the writer wants ticks and kind apart.
            if constexpr (DateDataLike<F>) {
                const uint64_t data = f.ToDateData();
                w.DateTime(static_cast<int64_t>(data & Format::TICKS_MASK), static_cast<uint8_t>(data >> 62));
            } else {
                w.DateTime(f.ticks, static_cast<uint8_t>(f.kind));
            }
        } else if constexpr (P == PrimitiveType::TIME_SPAN) {
            if constexpr (TicksLike<F>) {
                w.TimeSpan(f.ticks);
            } else if constexpr (TicksMethodLike<F>) {
                w.TimeSpan(static_cast<int64_t>(f.Ticks()));
            } else {
                w.TimeSpan(static_cast<int64_t>(f));
            }
        }
    }

private:
    Range range;
};

template <class T>
class StringMember final : public FieldMember<T, std::string> {
public:
    using FieldMember<T, std::string>::FieldMember;

    MemberLayout Layout(const Writer&) const override { return {this->name, BinaryType::STRING, PrimitiveType::NONE, {}}; }
    bool Accepts(const MemberType& type) const override
    {
        return type.binaryType == BinaryType::STRING || type.binaryType == BinaryType::OBJECT;
    }
    void Read(T& record, const Value& value, BindContext& ctx, size_t offset) const override
    {
        const Object& object = ctx.Target(value, offset, this->What());
        const StringObject* s = object.AsString();
        // Fail has to leave the function here, since s is dereferenced straight after. The other
        // checks in these readers rely on that too.
        if (s == nullptr) {
            BindContext::Fail(object.offset, fmt::format("{} is not a string", this->What()));
        }
        record.*(this->field) = s->value;
    }
    void Write(const T& record, Writer& w) const override { w.String(record.*(this->field)); }
};

// int[] (PrimitiveArray Int32). size > 0 brings it to exactly that many entries after reading.
template <class T, class F>
class Int32ArrayMember final : public FieldMember<T, F> {
public:
    Int32ArrayMember(std::string name, F T::*field, int size) : FieldMember<T, F>(std::move(name), field), size(size) {}

    MemberLayout Layout(const Writer&) const override
    {
        return {this->name, BinaryType::PRIMITIVE_ARRAY, PrimitiveType::INT32, {}};
    }
    bool Accepts(const MemberType& type) const override
    {
        return (type.binaryType == BinaryType::PRIMITIVE_ARRAY && type.primitive == PrimitiveType::INT32) ||
               type.binaryType == BinaryType::OBJECT;
    }
    // The whole stream array is charged, even if a shorter std::array field keeps only part of it.
    // Such a field is zeroed first, so with 4 slots and a stream of {7, 8} it ends as {7, 8, 0,
    // 0}, and with 6 entries the last two are dropped.
    void Read(T& record, const Value& value, BindContext& ctx, size_t offset) const override
    {
        const Object& object = ctx.Target(value, offset, this->What());
        BindContext::Visit visit(ctx, object);
        const ArrayObject& a = Codec::Int32Array(ctx, object, this->What());
        ctx.Charge(static_cast<int64_t>(a.count), object.offset);
        F& f = record.*(this->field);
        if constexpr (IsStdArray<F>::value) {
            f = F{};
            for (size_t i = 0; i < f.size() && i < a.count; ++i) {
                f[i] = a.Int32At(i);
            }
        } else {
            f = Codec::Int32Values(a, a.count);
        }
    }
    // Works on a cleared field too: with size 4, an absent array becomes four zeros, {1, 2}
    // becomes {1, 2, 0, 0}, and a longer one is cut to its first four. A size of 0 or less keeps
    // the length that was read.
    void Finish(T& record, BindContext&, size_t) const override
    {
        if constexpr (!IsStdArray<F>::value) {
            if (size > 0) {
                (record.*(this->field)).resize(static_cast<size_t>(size), 0);
            }
        }
    }
    void Write(const T& record, Writer& w) const override
    {
        const F* f = &(record.*(this->field));
        // The callback captures a pointer to the field and no local of this function, so it
        // depends only on the record staying alive.
        w.Reference([f](Writer& w2, int32_t id) { w2.Int32Array(id, std::span<const int32_t>(f->data(), f->size())); });
    }

private:
    int size;
};

// List<int> in the framework list form.
template <class T>
class Int32ListMember final : public FieldMember<T, std::vector<int32_t>> {
public:
    using FieldMember<T, std::vector<int32_t>>::FieldMember;

    MemberLayout Layout(const Writer&) const override
    {
        return {this->name, BinaryType::SYSTEM_CLASS, PrimitiveType::NONE, Codec::Int32ListName()};
    }
    // The name goes through IsListOf and not through a comparison with Int32ListName, so that
    // Accepts and Codec::List apply the same test to a list's name.
    bool Accepts(const MemberType& type) const override
    {
        return (type.binaryType == BinaryType::SYSTEM_CLASS && Format::IsListOf(type.className, "System.Int32")) ||
               type.binaryType == BinaryType::OBJECT;
    }
    void Read(T& record, const Value& value, BindContext& ctx, size_t offset) const override
    {
        record.*(this->field) = Codec::Int32List(ctx, ctx.Target(value, offset, this->What()), this->What());
    }
    void Write(const T& record, Writer& w) const override
    {
        const std::vector<int32_t>* list = &(record.*(this->field));
        w.Reference([list](Writer& w2, int32_t id) { Codec::WriteInt32List(w2, id, list); });
    }
};

// Two-dimensional grids: bool[,], int[,] and List<int>[,] (null cells allowed). With a size field
// the grid must be exactly [size, size]; a null grid becomes one of that shape.
template <class T, class G>
class GridMember final : public FieldMember<T, G> {
public:
    using E = GridElement<G>;

    GridMember(std::string name, G T::*field, int32_t T::*sizeField) : FieldMember<T, G>(std::move(name), field), sizeField(sizeField)
    {
    }

    // Every element type other than bool and int32_t is treated as a list cell. Such a cell must
    // accept a std::vector<int32_t> and offer has_value() and *, as std::optional does.
    static constexpr bool IS_LIST = !std::is_same_v<E, bool> && !std::is_same_v<E, int32_t>;

    static const std::string& StreamName()
    {
        // The explicit std::string around the constants gives all three branches one type, which
        // the conditional operator needs.
        static const std::string name = std::is_same_v<E, bool>      ? std::string(Format::BOOLEAN_GRID)
                                        : std::is_same_v<E, int32_t> ? std::string(Format::INT32_GRID)
                                                                     : Codec::ListGridName();
        return name;
    }

    MemberLayout Layout(const Writer&) const override
    {
        return {this->name, BinaryType::SYSTEM_CLASS, PrimitiveType::NONE, StreamName()};
    }
    bool Accepts(const MemberType& type) const override
    {
        if (type.binaryType == BinaryType::OBJECT) {
            return true;
        }
        if (type.binaryType != BinaryType::SYSTEM_CLASS) {
            return false;
        }
        if constexpr (IS_LIST) {
            const std::string_view n = type.className;
            // Cuts the three characters of the grid suffix and tests the rest as a list name. The
            // length test comes first so that the subtraction can't wrap and something is left to
            // test: a name that is only the suffix is refused.
            return n.size() > 3 && n.substr(n.size() - 3) == "[,]" && Format::IsListOf(n.substr(0, n.size() - 3), "System.Int32");
        } else {
            return type.className == StreamName();
        }
    }
    void Read(T& record, const Value& value, BindContext& ctx, size_t offset) const override
    {
        const Object& object = ctx.Target(value, offset, this->What());
        BindContext::Visit visit(ctx, object);
        const ArrayObject& a = ctx.ArrayTarget(object, this->What());
        if (a.Rank() != 2 || a.arrayType != BinaryArrayType::RECTANGULAR) {
            BindContext::Fail(object.offset, fmt::format("{} is not a two-dimensional array", this->What()));
        }
        if (sizeField != nullptr) {
            // The size member comes earlier in the schema, so it is bound: a grid of another shape is
            // refused before it is built.
            const int32_t dim = record.*sizeField;
            if (a.lengths[0] != dim || a.lengths[1] != dim) {
                BindContext::Fail(object.offset, fmt::format("{} is {}x{}, expected {}x{}", this->What(), a.lengths[0],
                                                             a.lengths[1], dim, dim));
            }
        }
        // Charged before the grid is built, so an oversized array is counted before its memory is
        // taken. List cells are charged again, each for its own entries, inside Int32List.
        ctx.Charge(static_cast<int64_t>(a.count), object.offset);
        G& grid = record.*(this->field);
        grid = G(a.lengths[0], a.lengths[1]);
        auto& cells = GridCells(grid);
        if constexpr (IS_LIST) {
            if (a.IsPrimitive()) {
                BindContext::Fail(object.offset, fmt::format("{} holds primitives, not lists", this->What()));
            }
            // present names the cells that hold something, each with its slot, which is used
            // directly as the row-major index. Cells it does not name keep the value that G's
            // constructor gave them.
            for (const auto& cell : a.present) {
                cells[cell.slot] = Codec::Int32List(ctx, ctx.Target(cell.value, object.offset, this->What()), this->What());
            }
        } else {
            constexpr PrimitiveType P = std::is_same_v<E, bool> ? PrimitiveType::BOOLEAN : PrimitiveType::INT32;
            if (!a.IsPrimitive() || a.elementType.primitive != P) {
                BindContext::Fail(object.offset, fmt::format("{} is not a grid of {}", this->What(), Format::PrimitiveName(P)));
            }
            for (size_t i = 0; i < a.count; ++i) {
                if constexpr (std::is_same_v<E, bool>) {
                    cells[i] = a.BooleanAt(i);
                } else {
                    cells[i] = a.Int32At(i);
                }
            }
        }
    }
    // A 0 by 0 grid counts as missing, whether it was absent, null or cleared. Without a size
    // field it stays as it is; with one, it is replaced by a fresh dim by dim grid, and any other
    // shape must match.
    void Finish(T& record, BindContext& ctx, size_t offset) const override
    {
        if (sizeField == nullptr) {
            return;
        }
        const int32_t dim = record.*sizeField;
        G& grid = record.*(this->field);
        if (grid.Rows() == 0 && grid.Columns() == 0) {
            // A missing grid is made, so its size must be as bounded as one read from the stream.
            if (dim < 0 || int64_t{dim} * dim > ctx.GetLimits().maxArrayElements) {
                BindContext::Fail(offset, fmt::format("{}: grid size {} is out of range", this->What(), dim));
            }
            ctx.Charge(int64_t{dim} * dim, offset);
            grid = G(dim, dim);
        } else if (grid.Rows() != dim || grid.Columns() != dim) {
            BindContext::Fail(offset, fmt::format("{} is {}x{}, expected {}x{}", this->What(), grid.Rows(), grid.Columns(), dim, dim));
        }
    }
    void Write(const T& record, Writer& w) const override
    {
        const G* grid = &(record.*(this->field));
        // An empty grid goes out as null, which comes back through Clear and Finish: as an empty
        // grid without a size field, or as one of the size field's shape.
        if (grid->Rows() == 0 && grid->Columns() == 0) {
            w.Null();
            return;
        }
        w.Reference([grid](Writer& w2, int32_t id) {
            const int32_t lengths[2] = {grid->Rows(), grid->Columns()};
            if constexpr (IS_LIST) {
                w2.BeginArray(id, BinaryArrayType::RECTANGULAR, lengths,
                              {"", BinaryType::SYSTEM_CLASS, PrimitiveType::NONE, Codec::Int32ListName()});
                for (const auto& cell : GridCells(*grid)) {
                    if (cell.has_value()) {
                        // cell is a reference into the grid, so this pointer stays good after the
                        // loop moves on. Taking cell by value would leave it pointing at a loop
                        // local.
                        const std::vector<int32_t>* list = &*cell;
                        w2.Reference([list](Writer& w3, int32_t listId) { Codec::WriteInt32List(w3, listId, list); });
                    } else {
                        w2.Null();
                    }
                }
            } else if constexpr (std::is_same_v<E, bool>) {
                w2.BeginArray(id, BinaryArrayType::RECTANGULAR, lengths, {"", BinaryType::PRIMITIVE, PrimitiveType::BOOLEAN, {}});
                for (bool cell : GridCells(*grid)) {
                    w2.Boolean(cell);
                }
            } else {
                w2.BeginArray(id, BinaryArrayType::RECTANGULAR, lengths, {"", BinaryType::PRIMITIVE, PrimitiveType::INT32, {}});
                for (int32_t cell : GridCells(*grid)) {
                    w2.Int32(cell);
                }
            }
            w2.EndArray();
        });
    }

private:
    int32_t T::*sizeField;
};

// A nested record of a game class, by reference; null allowed.
template <class T, class F>
class NestedMember final : public FieldMember<T, F> {
public:
    using U = typename Nullable<F>::Type;

    NestedMember(std::string name, F T::*field, Schema<U> schema) : FieldMember<T, F>(std::move(name), field), schema(std::move(schema)) {}

    MemberLayout Layout(const Writer&) const override
    {
        return {this->name, BinaryType::CLASS, PrimitiveType::NONE, schema.ClassName()};
    }
    bool Accepts(const MemberType& type) const override
    {
        return (type.binaryType == BinaryType::CLASS && type.className == schema.ClassName()) ||
               type.binaryType == BinaryType::OBJECT;
    }
    // Binds into a local record and moves it into the holder only once Bind has returned, so a
    // failure part-way leaves the field as it was.
    void Read(T& record, const Value& value, BindContext& ctx, size_t offset) const override
    {
        U nested{};
        schema.Bind(ctx.Target(value, offset, this->What()), nested, ctx, nullptr);
        Nullable<F>::Set(record.*(this->field), std::move(nested));
    }
    void Write(const T& record, Writer& w) const override
    {
        const F& f = record.*(this->field);
        // Tests the holder, not the record: an empty optional or null pointer is written as null.
        // After that, &*f gives a plain pointer for all three holder types.
        if (!f) {
            w.Null();
            return;
        }
        const U* nested = &*f;
        const Schema<U>* s = &schema;
        w.Reference([nested, s](Writer& w2, int32_t id) { s->WriteInstance(*nested, w2, id); });
    }

private:
    Schema<U> schema;
};

// Elements of an array of game-class records: null elements become fresh records.
template <class U>
void BindClassElements(const Schema<U>& schema, const ArrayObject& a, size_t count, std::vector<U>& out,
                       BindContext& ctx, const Object& array, std::string_view what)
{
    if (a.IsPrimitive()) {
        BindContext::Fail(array.offset, fmt::format("{} holds primitives, not {} records", what, schema.ClassName()));
    }
    // The charge comes before the resize, so the count is accounted for before memory is taken.
    // Clearing first makes every record fresh; resize alone would keep old ones, and a slot with a
    // null element would show its former contents.
    ctx.Charge(static_cast<int64_t>(count), array.offset);
    out.clear();
    out.resize(count);
    // With count 3, an array of 4 and a null in slot 1, slots 0 and 2 are bound, slot 1 stays a
    // fresh record and slot 3 ends the loop. Stopping at the first slot past count is right only
    // while present is in ascending slot order.
    for (const auto& element : a.present) {
        if (element.slot >= count) {
            break;
        }
        schema.Bind(ctx.Target(element.value, array.offset, what), out[element.slot], ctx, nullptr);
    }
}

// Writes an instance for each record, so a null element that was read as a fresh record goes out
// as a full one. The pointer p leads into the vector, which must not be resized before the
// callbacks have run.
template <class U>
void WriteClassArray(Writer& w, int32_t id, const std::vector<U>* items, const Schema<U>* schema)
{
    const int32_t length = static_cast<int32_t>(items->size());
    w.BeginArray(id, BinaryArrayType::SINGLE, std::span<const int32_t>(&length, 1),
                 {"", BinaryType::CLASS, PrimitiveType::NONE, schema->ClassName()});
    for (const U& item : *items) {
        const U* p = &item;
        w.Reference([p, schema](Writer& w2, int32_t itemId) { schema->WriteInstance(*p, w2, itemId); });
    }
    w.EndArray();
}

// U[] of a game class. size > 0 brings it to exactly that many records after reading.
template <class T, class U>
class ClassArrayMember final : public FieldMember<T, std::vector<U>> {
public:
    ClassArrayMember(std::string name, std::vector<U> T::*field, Schema<U> schema, int size)
        : FieldMember<T, std::vector<U>>(std::move(name), field), schema(std::move(schema)), size(size)
    {
    }

    MemberLayout Layout(const Writer&) const override
    {
        return {this->name, BinaryType::CLASS, PrimitiveType::NONE, schema.ClassName() + "[]"};
    }
    // Arrays declared as object[] are accepted as well; whether the elements fit is then settled
    // one by one when BindClassElements binds them.
    bool Accepts(const MemberType& type) const override
    {
        return (type.binaryType == BinaryType::CLASS && type.className == schema.ClassName() + "[]") ||
               type.binaryType == BinaryType::OBJECT_ARRAY || type.binaryType == BinaryType::OBJECT;
    }
    void Read(T& record, const Value& value, BindContext& ctx, size_t offset) const override
    {
        const Object& object = ctx.Target(value, offset, this->What());
        BindContext::Visit visit(ctx, object);
        const ArrayObject& a = ctx.ArrayTarget(object, this->What());
        if (a.Rank() != 1 || a.arrayType != BinaryArrayType::SINGLE) {
            BindContext::Fail(object.offset, fmt::format("{} is not a one-dimensional array", this->What()));
        }
        BindClassElements(schema, a, a.count, record.*(this->field), ctx, object, this->What());
    }
    // Cuts or extends the vector to size, also after Clear, so an absent array becomes size
    // value-initialised records. A size of 0 or less means any length.
    void Finish(T& record, BindContext&, size_t) const override
    {
        if (size > 0) {
            (record.*(this->field)).resize(static_cast<size_t>(size));
        }
    }
    void Write(const T& record, Writer& w) const override
    {
        const std::vector<U>* items = &(record.*(this->field));
        const Schema<U>* s = &schema;
        w.Reference([items, s](Writer& w2, int32_t id) { WriteClassArray(w2, id, items, s); });
    }

private:
    Schema<U> schema;
    int size;
};

// List<U> of a game class in the framework list form.
template <class T, class U>
class ClassListMember final : public FieldMember<T, std::vector<U>> {
public:
    ClassListMember(std::string name, std::vector<U> T::*field, Schema<U> schema)
        : FieldMember<T, std::vector<U>>(std::move(name), field), schema(std::move(schema))
    {
    }

    // The stream name of the list depends on the library that holds the class, which only the
    // writer knows. That is why Layout takes a Writer, a parameter the other kinds here ignore.
    MemberLayout Layout(const Writer& w) const override
    {
        return {this->name, BinaryType::SYSTEM_CLASS, PrimitiveType::NONE, Format::ListName(schema.ClassName(), w.GameLibrary())};
    }
    bool Accepts(const MemberType& type) const override
    {
        return (type.binaryType == BinaryType::SYSTEM_CLASS && Format::IsListOf(type.className, schema.ClassName())) ||
               type.binaryType == BinaryType::OBJECT;
    }
    // Clears the field before the null test, so a list without an array leaves it empty and not
    // with its old records. Only the first _size elements are bound; spare capacity behind them is
    // skipped.
    void Read(T& record, const Value& value, BindContext& ctx, size_t offset) const override
    {
        const Object& object = ctx.Target(value, offset, this->What());
        BindContext::Visit visit(ctx, object);
        const Codec::ListParts parts = Codec::List(ctx, object, schema.ClassName(), this->What());
        std::vector<U>& out = record.*(this->field);
        out.clear();
        if (parts.items == nullptr) {
            return;
        }
        BindContext::Visit visitItems(ctx, *parts.items);
        const ArrayObject& a = ctx.ArrayTarget(*parts.items, this->What());
        if (a.Rank() != 1) {
            BindContext::Fail(parts.items->offset, fmt::format("{} has _items that are not one-dimensional", this->What()));
        }
        BindClassElements(schema, a, parts.size, out, ctx, *parts.items, this->What());
    }
    void Write(const T& record, Writer& w) const override
    {
        const std::vector<U>* items = &(record.*(this->field));
        const Schema<U>* s = &schema;
        w.Reference([items, s](Writer& w2, int32_t id) {
            const std::string listName = Format::ListName(s->ClassName(), w2.GameLibrary());
            // This callback captures listName by reference, so it must run before the enclosing
            // one returns. The callback for the array below captures only pointers, copied by
            // value, and has no such limit.
            w2.BeginClass(id, listName, [&] {
                return Codec::ListLayout(listName, {"", BinaryType::CLASS, PrimitiveType::NONE, s->ClassName() + "[]"});
            });
            // The three values follow ListLayout: the array, then _size, then _version as 0. The
            // array has no spare entries, so its length and _size agree.
            w2.Reference([items, s](Writer& w3, int32_t arrayId) { WriteClassArray(w3, arrayId, items, s); });
            w2.Int32(static_cast<int32_t>(items->size()));
            w2.Int32(0);
        });
    }

private:
    Schema<U> schema;
};

} // namespace detail

} // namespace platform::nrbf
