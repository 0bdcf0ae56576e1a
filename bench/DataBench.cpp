// Preference-store benchmarks: a store of 1,000 keys, its text alone and the whole durable save, each
// beside its floor (the JSON library's own writer for the same store; a plain write and fsync of the
// same number of bytes). Run with build/test/engine_bench --benchmark_filter=Prefs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;

constexpr int Keys = 1000;

// A data folder of the benchmark's own, filled with 1,000 keys of every kind and saved once; the same
// store as a JSON library tree, for the floor.
struct Fixture {
    Fixture() {
        char pattern[] = "/tmp/data-bench-XXXXXX";
        Folder = ::mkdtemp(pattern);
        engine::DataFolder::SetPath(Folder);
        engine::PlayerPrefs::Reload();
        nlohmann::json values = nlohmann::json::object();
        for (int i = 0; i < Keys; ++i) {
            const std::string key = "key." + std::to_string(i);
            switch (i % 3) {
                case 0:
                    engine::PlayerPrefs::SetString(key, "value \"" + std::to_string(i) + "\" for the player");
                    values[key] = {{"string", "value \"" + std::to_string(i) + "\" for the player"}};
                    break;
                case 1:
                    engine::PlayerPrefs::SetInt(key, i * 7919);
                    values[key] = {{"int", i * 7919}};
                    break;
                default:
                    engine::PlayerPrefs::SetFloat(key, static_cast<float>(i) / 7.0f);
                    values[key] = {{"float", static_cast<double>(static_cast<float>(i) / 7.0f)}};
            }
        }
        engine::PlayerPrefs::Save();
        Tree = {{"format", 1}, {"values", values}};
    }
    ~Fixture() {
        engine::DataFolder::Reset();
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }
    fs::path Folder;
    nlohmann::json Tree;
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void PrefsText1000Keys(benchmark::State& state) {
    TheFixture();
    std::string text;
    for (auto _ : state) {
        engine::PlayerPrefs::Text(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(PrefsText1000Keys);

// Floor for the text: the library building and dumping the same tree (what a save cost before).
void PrefsTextFloorLibraryDump(benchmark::State& state) {
    const Fixture& fixture = TheFixture();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = fixture.Tree.dump(2) + "\n";
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(PrefsTextFloorLibraryDump);

void PrefsSave1000Keys(benchmark::State& state) {
    TheFixture();
    int round = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::SetInt("key.1", ++round);  // a change, so every save writes
        if (!engine::PlayerPrefs::Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(PrefsSave1000Keys)->Unit(benchmark::kMicrosecond);

// Floor for the save: one write and one fsync of the same number of bytes into a file of that folder.
void PrefsSaveFloorWriteFsync(benchmark::State& state) {
    const Fixture& fixture = TheFixture();
    std::string text;
    engine::PlayerPrefs::Text(text);
    const fs::path file = fixture.Folder / "floor.bin";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (auto _ : state) {
        if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0)
            state.SkipWithError("write failed");
    }
    ::close(fd);
    ::unlink(file.c_str());
}
BENCHMARK(PrefsSaveFloorWriteFsync)->Unit(benchmark::kMicrosecond);

}  // namespace
