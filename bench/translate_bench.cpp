// In-process benchmarks of the translator's hot paths, one script in memory:
// the lexer alone (with a token handler that only opens comments), the token
// classifier on the file's own tokens, the token handler alone (fed the
// tokens a parse handed to it), the vJass stage alone (a single-file run's
// Learn and Lower), the typing step alone on a parsed tree, the whole parse
// (stage and typing included), the Lua writer on a parsed tree, and parse
// plus write.
//
// The script is $TARVELIN_BENCH_INPUT, or else the generated 100,000-line
// script that bench/run.sh leaves in bench/out/inputs/. Throughput is
// reported in bytes of script per second. Logging is at LogLevel 3, as in
// the figures the issue asks for, with no log file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "nodes/TreePreparation.h"
#include "parser/Parser2.h"
#include "platform/Platform.h"
#include "support/Logger.h"
#include "support/Settings.h"
#include "vjass/Stage.h"

namespace {

std::string InputPath() {
    if (const char* path = std::getenv("TARVELIN_BENCH_INPUT")) return path;
    return TARVELIN_SOURCE_DIR "/bench/out/inputs/gen_100000.j";
}

// The script's bytes, read once.
const std::string& Script() {
    static const std::string script = [] {
        std::string bytes;
        if (!platform::ReadWholeFile(InputPath(), bytes)) bytes.clear();
        return bytes;
    }();
    return script;
}

// One parser for the whole program, as in the translator itself.
cJass::Parser2& Parser() {
    static cJass::Parser2* parser = [] {
        _____LOGGER::GlobalLogger().SetMinimumLevel(_____LOGGER::Warning);
        g_Settings.LogLevel = _____LOGGER::Warning;
        auto* made = new cJass::Parser2();
        cJass::g_Parser = made;
        return made;
    }();
    return *parser;
}

bool HaveScript(benchmark::State& state) {
    if (!Script().empty()) return true;
    state.SkipWithError(("no script at " + InputPath() + " (run bench/run.sh, or set TARVELIN_BENCH_INPUT)").c_str());
    return false;
}

// Frees the tree of the last iteration outside the timing: the program
// itself never frees a tree before it exits.
void DropTree(benchmark::State& state, cJass::Parser2& parser) {
    state.PauseTiming();
    parser.Root().Reset();
    state.ResumeTiming();
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Script().size()));
}

// Points the parser's sink at /dev/null without write-through, the way the
// driver writes a Lua file: collected in memory, written in large blocks.
void OpenNullSink(cJass::Parser2& parser) {
    parser.SetWriteThrough(false);
    parser.OpenFile("/dev/null");
}

void BM_Lexer(benchmark::State& state) {
    if (!HaveScript(state)) return;
    cJass::Parser2& parser = Parser();
    for (auto _ : state) parser.LexOnly(Script(), InputPath());
    SetBytes(state);
}
BENCHMARK(BM_Lexer)->Unit(benchmark::kMillisecond);

void BM_ClassifyTokens(benchmark::State& state) {
    if (!HaveScript(state)) return;
    cJass::Parser2& parser = Parser();
    std::vector<std::string> tokens;
    for (const auto& token : parser.RecordTokens(Script(), InputPath()))
        if (!token.text.empty()) tokens.push_back(token.text);
    for (auto _ : state) {
        for (const std::string& token : tokens) benchmark::DoNotOptimize(parser._classifyToken(token));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tokens.size()));
}
BENCHMARK(BM_ClassifyTokens)->Unit(benchmark::kMillisecond);

void BM_TokenHandler(benchmark::State& state) {
    if (!HaveScript(state)) return;
    cJass::Parser2& parser = Parser();
    const std::vector<cJass::Parser2::RecordedToken> tokens = parser.RecordTokens(Script(), InputPath());
    for (auto _ : state) {
        DropTree(state, parser);
        parser.ReplayTokens(tokens, Script(), InputPath());
    }
    SetBytes(state);
    state.counters["tokens"] = static_cast<double>(tokens.size());
}
BENCHMARK(BM_TokenHandler)->Unit(benchmark::kMillisecond);

void BM_VJassStage(benchmark::State& state) {
    if (!HaveScript(state)) return;
    Parser();  // the logger's level
    vjass::StageRun run;
    for (auto _ : state) {
        run.Clear();
        run.LearnOnly(Script());
        if (run.Needed()) benchmark::DoNotOptimize(vjass::Lower(Script(), run).source.text.size());
    }
    SetBytes(state);
}
BENCHMARK(BM_VJassStage)->Unit(benchmark::kMillisecond);

// Preparing a tree again gives the same tree, so one parse serves every
// iteration.
void BM_PrepareTree(benchmark::State& state) {
    if (!HaveScript(state)) return;
    cJass::Parser2& parser = Parser();
    parser.ParseContent(Script(), InputPath(), nullptr);
    for (auto _ : state) cJass::PrepareTree(parser.Root());
    SetBytes(state);
}
BENCHMARK(BM_PrepareTree)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State& state) {
    if (!HaveScript(state)) return;
    cJass::Parser2& parser = Parser();
    for (auto _ : state) {
        DropTree(state, parser);
        parser.ParseContent(Script(), InputPath(), nullptr);
    }
    SetBytes(state);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_WriteLua(benchmark::State& state) {
    if (!HaveScript(state)) return;
    cJass::Parser2& parser = Parser();
    parser.ParseContent(Script(), InputPath(), nullptr);
    OpenNullSink(parser);
    for (auto _ : state) parser.Root().ToLua();
    parser.ReleaseFile();
    SetBytes(state);
}
BENCHMARK(BM_WriteLua)->Unit(benchmark::kMillisecond);

void BM_ParseAndWrite(benchmark::State& state) {
    if (!HaveScript(state)) return;
    cJass::Parser2& parser = Parser();
    for (auto _ : state) {
        DropTree(state, parser);
        parser.ParseContent(Script(), InputPath(), nullptr);
        OpenNullSink(parser);
        parser.Root().ToLua();
        parser.ReleaseFile();
    }
    SetBytes(state);
}
BENCHMARK(BM_ParseAndWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
