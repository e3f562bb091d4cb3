// Preference store costs on the SQLite file: the game writes money on every pickup, so a Set must be cheap
// enough to happen within a frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/sqlite_preference_store.hpp"

namespace {

// A store in a fresh directory under the system's temporary folder, removed afterwards.
class ScratchStore {
 public:
  ScratchStore() : directory_(MakeDirectory()), store_(directory_) {}
  ~ScratchStore() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  fl::SqlitePreferenceStore& Store() { return store_; }

 private:
  static std::filesystem::path MakeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "forgeline-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::filesystem::filesystem_error("mkdtemp", std::error_code());
    return pattern;
  }

  std::filesystem::path directory_;
  fl::SqlitePreferenceStore store_;
};

void BM_SqliteSetInt(benchmark::State& state) {
  ScratchStore scratch;
  std::int32_t money = 0;
  for (auto _ : state) scratch.Store().SetInt("MoneyAmount", ++money);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state) {
  ScratchStore scratch;
  scratch.Store().SetInt("MoneyAmount", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(scratch.Store().GetInt("MoneyAmount"));
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteSetString1KB(benchmark::State& state) {
  ScratchStore scratch;
  std::string inventory(1024, 'x');
  char counter = 0;
  for (auto _ : state) {
    inventory[0] = ++counter;  // a changed value each time, as a real save would be
    scratch.Store().SetString("INVENTORY", inventory);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_SqliteSetString1KB);

// The store as the game sees it: many keys present while one is written.
void BM_SqliteSetIntAmongManyKeys(benchmark::State& state) {
  ScratchStore scratch;
  for (int i = 0; i < 500; ++i) scratch.Store().SetInt("Skin_Available_" + std::to_string(i), 1);
  std::int32_t money = 0;
  for (auto _ : state) scratch.Store().SetInt("MoneyAmount", ++money);
}
BENCHMARK(BM_SqliteSetIntAmongManyKeys);

}  // namespace
