// Throughput of the replacement engine on large documents, each case next to memcpy of the
// same bytes measured in the same run (bench/README.md says how to run it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_documents.h"
#include "bench/engine_cases.h"
#include "bench/ratio_reporter.h"
#include "engine/replace.h"
#include "engine/simd_level.h"

namespace tagfeger::bench {
namespace {

constexpr std::size_t kAdversarialSize = 10'000'000;
constexpr const char* kUsage =
    "usage: bench_engine [benchmark flags] DOC_UTF8 [DOC_WINDOWS1252]\n"
    "  (or set TAGFEGER_BENCH_DOC and TAGFEGER_BENCH_DOC_1252; bench/run_all.sh makes the"
    " documents)\n";

struct Documents {
  Document utf8;
  Document windows1252;
  Document adversarial;

  [[nodiscard]] const std::string& Get(Corpus corpus) const {
    if (corpus == Corpus::Utf8) return utf8.bytes;
    return corpus == Corpus::Windows1252 ? windows1252.bytes : adversarial.bytes;
  }
};

Documents& TheDocuments() {
  static Documents documents;
  return documents;
}

void SetBytes(benchmark::State& state, std::size_t size) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(size));
}

std::size_t Apply(const EngineCase& c, std::string_view html, std::string& out) {
  if (c.radius < 0) {
    return ReplaceTagsOrTextInto(html, c.ist, c.soll, c.mode, c.comparison, ByteOutput{out});
  }
  return ReplaceNearInto(html, c.ist, c.soll, c.comparison, c.radius, c.near, ByteOutput{out});
}

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time of this thread: unlike wall time, it leaves out the time that other processes
// hold the core (page faults are included).
double ThreadSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }

// Each pass of the engine is followed by a memcpy of the same document, timed apart: their
// ratio ("paired") compares the two under the same load, a check on the ratio to the memcpy
// case, which ran at another moment. (That copy follows a pass that filled the caches with
// other data; it comes out slower than the memcpy case's back-to-back copies, and the
// paired ratio lower.)
void RunEngineCase(benchmark::State& state, const EngineCase& c) {
  const std::string& html = TheDocuments().Get(c.corpus);
  std::string& out = WarmBuffer(BufferUse::Output, html.size() + html.size() / 4);
  std::string& copy = WarmBuffer(BufferUse::Copy, html.size());
  copy.resize(html.size());
  // One unmeasured pass, so that any growth of the buffer has happened and been touched.
  std::size_t replaced = Apply(c, html, out);
  double engineSeconds = 0;
  double copySeconds = 0;
  double wallSeconds = 0;        // of the engine's passes
  double allThreadsSeconds = 0;  // CPU time of every thread during them
  for (auto _ : state) {
    const double wallStart = Seconds(CLOCK_MONOTONIC);
    const double allStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double start = ThreadSeconds();
    replaced = Apply(c, html, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    const double engineDone = ThreadSeconds();
    allThreadsSeconds += Seconds(CLOCK_PROCESS_CPUTIME_ID) - allStart;
    wallSeconds += Seconds(CLOCK_MONOTONIC) - wallStart;
    std::memcpy(copy.data(), html.data(), html.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
    const double copyDone = ThreadSeconds();
    state.SetIterationTime(engineDone - start);
    engineSeconds += engineDone - start;
    copySeconds += copyDone - engineDone;
  }
  SetBytes(state, html.size());
  state.counters["replaced"] = static_cast<double>(replaced);
  if (copySeconds > 0) state.counters[kPairedRatio] = engineSeconds / copySeconds;
  const auto bytes = static_cast<double>(state.iterations()) * static_cast<double>(html.size());
  if (wallSeconds > 0) state.counters[kWallBytesPerSecond] = bytes / wallSeconds;
  if (allThreadsSeconds > 0) state.counters[kAllThreadsBytesPerSecond] = bytes / allThreadsSeconds;
}

void RunMemcpy(benchmark::State& state, Corpus corpus) {
  const std::string& source = TheDocuments().Get(corpus);
  std::string& copy = WarmBuffer(BufferUse::Copy, source.size());
  copy.resize(source.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), source.data(), source.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, source.size());
}

// memcpy into memory allocated for each pass: what the first touch of fresh pages costs.
// (A block this large comes straight from the kernel and goes back to it when freed.)
void RunFirstTouchMemcpy(benchmark::State& state) {
  const std::string& source = TheDocuments().utf8.bytes;
  std::allocator<std::byte> allocator;
  for (auto _ : state) {
    std::byte* fresh = allocator.allocate(source.size());
    std::memcpy(fresh, source.data(), source.size());
    benchmark::DoNotOptimize(fresh);
    benchmark::ClobberMemory();
    allocator.deallocate(fresh, source.size());
  }
  SetBytes(state, source.size());
}

std::string DocumentPath(int argc, char** argv, int index, const char* variable) {
  if (argc > index) return argv[index];
  const char* value = std::getenv(variable);
  return value == nullptr ? std::string() : std::string(value);
}

// Reads the documents named on the command line or in the environment; false (after a
// message) when the UTF-8 document is missing or unreadable.
bool LoadDocuments(int argc, char** argv) {
  Documents& documents = TheDocuments();
  const std::string utf8Path = DocumentPath(argc, argv, 1, "TAGFEGER_BENCH_DOC");
  if (utf8Path.empty()) {
    std::cerr << kUsage;
    return false;
  }
  LoadResult utf8 = LoadDocument(utf8Path);
  if (!utf8.Ok()) {
    std::cerr << "bench_engine: " << utf8.message << "\n";
    return false;
  }
  documents.utf8 = std::move(utf8.document);
  const std::string windowsPath = DocumentPath(argc, argv, 2, "TAGFEGER_BENCH_DOC_1252");
  LoadResult windows1252 =
      windowsPath.empty() ? LoadResult{documents.utf8, {}} : LoadDocument(windowsPath);
  if (!windows1252.Ok()) {
    std::cerr << "bench_engine: " << windows1252.message << "\n";
    return false;
  }
  documents.windows1252 = std::move(windows1252.document);
  documents.adversarial = RepeatedLetter(kAdversarialSize, 'a');
  std::cerr << "UTF-8 document: " << documents.utf8.origin << " (" << documents.utf8.bytes.size()
            << " bytes)\nWindows-1252 document: " << documents.windows1252.origin << " ("
            << documents.windows1252.bytes.size()
            << " bytes)\nVector level: " << SimdLevelName(ActiveSimdLevel())
            << " (TAGFEGER_SIMD_LEVEL chooses a lower one)\n";
  return true;
}

// Throughput is taken over the thread's CPU time (page faults included): on a shared
// machine, wall time also counts the time other processes hold the core.
benchmark::internal::Benchmark* Tune(benchmark::internal::Benchmark* benchmark) {
  return benchmark->Unit(benchmark::kMillisecond);
}

// Registers every case in running order and returns the rows of the closing table.
std::vector<RatioRow> RegisterCases() {
  std::vector<RatioRow> rows;
  Tune(benchmark::RegisterBenchmark(kMemcpy, RunMemcpy, Corpus::Utf8));
  rows.push_back({kMemcpy, "", 0, false});
  const std::string firstTouch = "Memcpy/FirstTouch";
  Tune(benchmark::RegisterBenchmark(firstTouch.c_str(), RunFirstTouchMemcpy));
  rows.push_back({firstTouch, kMemcpy, 0, false});
  bool adversarialBaseline = false;
  for (const EngineCase& c : EngineCases()) {
    if (c.baseline == kAdversarialMemcpy && !adversarialBaseline) {
      Tune(benchmark::RegisterBenchmark(kAdversarialMemcpy, RunMemcpy, Corpus::Adversarial));
      rows.push_back({kAdversarialMemcpy, "", 0, false});
      adversarialBaseline = true;
    }
    Tune(benchmark::RegisterBenchmark(c.name.c_str(), RunEngineCase, c))->UseManualTime();
    if (c.wallTime) {
      rows.push_back({c.name, c.baseline, c.target, false, kWallBytesPerSecond});
      rows.push_back({c.name, c.baseline, 0, false, kAllThreadsBytesPerSecond});
    } else {
      rows.push_back({c.name, c.baseline, c.target, true});
    }
    // The small baseline partly runs from cache; show the large one beside it too.
    if (c.baseline != kMemcpy && !c.wallTime) rows.push_back({c.name, kMemcpy, 0, false});
  }
  return rows;
}

benchmark::ConsoleReporter::OutputOptions ConsoleOptions() {
  int options = benchmark::ConsoleReporter::OO_Tabular;
  if (isatty(STDOUT_FILENO) != 0) options |= benchmark::ConsoleReporter::OO_Color;
  return static_cast<benchmark::ConsoleReporter::OutputOptions>(options);
}

}  // namespace
}  // namespace tagfeger::bench

int main(int argc, char** argv) {
  using namespace tagfeger::bench;
  benchmark::Initialize(&argc, argv);
  if (argc > 3) {
    std::cerr << kUsage;
    return 2;
  }
  if (!LoadDocuments(argc, argv)) return 2;
  RatioReporter reporter(RegisterCases(), ConsoleOptions());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
