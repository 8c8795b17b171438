// Reads an arbitrary stream, binds it to each saved class, and for every class that binds writes the
// record again and reads that back: a stream the writer produces must always read, and rewriting it
// must give the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Record.h"
#include "tests/platform/support/NrbfRecords.h"

namespace {

using namespace platform::nrbf;

template <class T>
void Check(const Graph& graph, const Schema<T>& schema)
{
    auto bound = BindRecord(graph, schema);
    if (!bound) {
        return;
    }
    const std::vector<uint8_t> first = WriteRecord(bound->record, schema);
    auto again = ReadRecord(first, schema);
    if (!again) {
        std::fprintf(stderr, "rewritten %s does not read: %s\n", schema.ClassName().c_str(), again.GetError().ToString().c_str());
        std::abort();
    }
    if (WriteRecord(again->record, schema) != first) {
        std::fprintf(stderr, "rewritten %s changes on a second round\n", schema.ClassName().c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        engine::log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    auto graph = Reader().Read(std::span<const uint8_t>(data, size));
    if (!graph) {
        return 0;
    }
    Check(*graph, test::nrbf::ProfileSchema());
    Check(*graph, test::nrbf::LevelDefinitionSchema());
    Check(*graph, test::nrbf::TransactionsQueueSchema());
    Check(*graph, test::nrbf::AnalyticsProfileSchema());
    Check(*graph, test::nrbf::LocalNotificationsIdsSchema());
    return 0;
}
