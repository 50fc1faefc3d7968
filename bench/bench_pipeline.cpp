// The whole reply pipeline on big replies arriving in 1 KiB chunks with page
// breaks: cleaning, paging answer, buffering, completion, marker routing,
// parsing and the grid model.
#include "replies/GridColumns.h"
#include "replies/GridModel.h"
#include "support/ChunkProfile.h"
#include "support/Goals.h"
#include "support/Inputs.h"
#include "support/PipelineRig.h"
#include "support/Reference.h"

#include <benchmark/benchmark.h>

namespace {

using olt::bench::ChunkProfile;
using olt::bench::PipelineRig;

// Split into wire chunks once by onWire and kept for every benchmark in the file, so the splitting
// is never timed.
const QList<QByteArray> &ontListChunks()
{
    static const QList<QByteArray> chunks = olt::bench::onWire(olt::bench::ontListReply(32768));
    return chunks;
}

const QList<QByteArray> &configurationChunks()
{
    // 5 << 20 is 5,242,880, the 5 MiB size passed to configurationReply.
    static const QList<QByteArray> chunks =
        olt::bench::onWire(olt::bench::configurationReply(5 << 20));
    return chunks;
}

// The ONT list grid is filled the way the main window fills it
// (MainWindow::showOntList).
void wireGrid(PipelineRig &rig, olt::replies::GridModel &grid)
{
    // Captures the grid by reference, so the grid must stay alive for as long as the rig may
    // deliver an ONT list.
    rig.targets.ontList = [&grid](const olt::replies::OntRowTable &rows) {
        grid.setParsedRows(rows);
    };
}

// Feeds the chunks in wire order, one call each, as a socket would hand them on.
void feedAll(PipelineRig &rig, const QList<QByteArray> &chunks)
{
    for (const QByteArray &c : chunks)
        rig.pipeline->onChunk(c);
}

void BM_PipelineOntList(benchmark::State &state)
{
    const QList<QByteArray> &chunks = ontListChunks();
    PipelineRig rig;
    olt::replies::GridModel grid(olt::replies::ontListColumns());
    wireGrid(rig, grid);
    int pages = 0;
    for (auto _ : state) {
        // Resetting the rig and clearing the grid are kept out of the timing, so each timed pass
        // starts from an empty pipeline and grid.
        state.PauseTiming();
        rig.reset();
        grid.clear();
        state.ResumeTiming();
        feedAll(rig, chunks);
        // Sends on the rig's channel during the pass; the counter below adds one, so 40 sends
        // would show as 41 pages.
        pages = rig.channel.sends;
    }
    // Checked after the final pass: all 32,768 rows are in the grid and the pipeline has no reply
    // still pending.
    if (grid.rowCount() != 32768 || rig.pipeline->replyPending())
        state.SkipWithError("reply not parsed whole");
    state.counters["chunks"] = double(chunks.size());
    state.counters["pages"] = double(pages + 1);
    state.counters["wire_bytes"] = double(olt::bench::joined(chunks).size());
}
BENCHMARK(BM_PipelineOntList)->Unit(benchmark::kMillisecond);

void BM_ReferenceOntListWire(benchmark::State &state)
{
    // Joined once outside the loop, so the reference runs over exactly the bytes that arrive as
    // chunks.
    const QByteArray bytes = olt::bench::joined(ontListChunks());
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::bench::reference(bytes));
}
BENCHMARK(BM_ReferenceOntListWire)->Unit(benchmark::kMillisecond);

// Per-chunk times of the same run, timed separately so the clock reads do
// not weigh on the total above.
void BM_PipelineOntListPerChunk(benchmark::State &state)
{
    const QList<QByteArray> &chunks = ontListChunks();
    PipelineRig rig;
    olt::replies::GridModel grid(olt::replies::ontListColumns());
    wireGrid(rig, grid);
    // Sized to the chunk count, because profile.time is called with each chunk's index.
    ChunkProfile profile(std::size_t(chunks.size()));
    for (auto _ : state) {
        state.PauseTiming();
        rig.reset();
        grid.clear();
        state.ResumeTiming();
        for (qsizetype i = 0; i < chunks.size(); ++i)
            profile.time(std::size_t(i), [&] { rig.pipeline->onChunk(chunks[i]); });
    }
    if (grid.rowCount() != 32768)
        state.SkipWithError("reply not parsed whole");
    profile.report(state, 1);
}
// Five fixed iterations, since every chunk adds its own clock reads.
BENCHMARK(BM_PipelineOntListPerChunk)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PipelineConfiguration(benchmark::State &state)
{
    const QList<QByteArray> &chunks = configurationChunks();
    PipelineRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
        feedAll(rig, chunks);
    }
    // The configuration reply fills no grid; success means nothing is pending and the console pane
    // received characters.
    if (rig.pipeline->replyPending() || rig.targets.paneChars == 0)
        state.SkipWithError("reply not dispatched");
    state.counters["chunks"] = double(chunks.size());
    state.counters["wire_bytes"] = double(olt::bench::joined(chunks).size());
}
BENCHMARK(BM_PipelineConfiguration)->Unit(benchmark::kMillisecond);

void BM_ReferenceConfigurationWire(benchmark::State &state)
{
    const QByteArray bytes = olt::bench::joined(configurationChunks());
    for (auto _ : state)
        benchmark::DoNotOptimize(olt::bench::reference(bytes));
}
BENCHMARK(BM_ReferenceConfigurationWire)->Unit(benchmark::kMillisecond);

void BM_PipelineConfigurationPerChunk(benchmark::State &state)
{
    const QList<QByteArray> &chunks = configurationChunks();
    PipelineRig rig;
    ChunkProfile profile(std::size_t(chunks.size()));
    for (auto _ : state) {
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
        for (qsizetype i = 0; i < chunks.size(); ++i)
            profile.time(std::size_t(i), [&] { rig.pipeline->onChunk(chunks[i]); });
    }
    profile.report(state, 1);
}
BENCHMARK(BM_PipelineConfigurationPerChunk)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // The two whole-reply entries are judged against their reference with 4.0; the per-chunk
    // entries use the growth counter with 1.5, comparing the late chunks with the first tenth as
    // their labels say.
    return olt::bench::runWithGoals(argc, argv,
                                    {{"BM_PipelineOntList", "BM_ReferenceOntListWire", 4.0,
                                      "pipeline, 32,768-row reply, 1 KiB chunks"},
                                     {"BM_PipelineOntListPerChunk", "", 1.5,
                                      "pipeline per chunk: slowest last / first tenth", "growth"},
                                     {"BM_PipelineConfiguration", "BM_ReferenceConfigurationWire",
                                      4.0, "pipeline, 5 MiB configuration reply"},
                                     {"BM_PipelineConfigurationPerChunk", "", 1.5,
                                      "pipeline per chunk (5 MiB): last / first tenth", "growth"}});
}
