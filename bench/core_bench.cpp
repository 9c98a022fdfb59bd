// The engine core against the plain paths it wraps: a named message against a direct call,
// routine resumption, and settings-store writes against raw SQLite on the same data.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/Ratio.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

class Hurtable : public Behaviour {
  ENGINE_COMPONENT(Hurtable, Behaviour)

 public:
  float health = 1e9f;
  static void DeclareOperations(OperationBuilder<Hurtable>& ops) {
    ops.Add("Damage", &Hurtable::Damage);
  }
  void Damage(float amount) { health -= amount; }
};

class Ticker : public Behaviour {
  ENGINE_COMPONENT(Ticker, Behaviour)

 public:
  long ticks = 0;
  Routine Loop() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

// The target has a few other components, as a soldier's hit box would.
Hurtable* MakeTarget() {
  auto* go = GameObject::Create("Soldier");
  go->AddComponent<Ticker>();
  go->AddComponent<Behaviour>();
  return go->AddComponent<Hurtable>();
}

void BM_SendMessage(benchmark::State& state) {
  Runtime rt;
  Hurtable* h = MakeTarget();
  GameObject* go = h->gameObject();
  static constexpr Name kDamage("Damage");
  for (auto _ : state)
    go->SendMessage(kDamage, 1.0f);
  benchmark::DoNotOptimize(h->health);
}
BENCHMARK(BM_SendMessage);

void BM_DirectCall(benchmark::State& state) {
  Runtime rt;
  Hurtable* h = MakeTarget();
  for (auto _ : state) {
    h->Damage(1.0f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectCall);

void BM_RoutineResume(benchmark::State& state) {
  Runtime rt;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    t->StartCoroutine(t->Loop());
  }
  for (auto _ : state)
    rt.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

// The ratios. A message is a hashed look-up and a type-erased call: it will never be as cheap
// as a direct call, the ratio tells how far off it is.
void BM_RatioMessage(benchmark::State& state) {
  for (auto _ : state) {
    Runtime rt;
    Hurtable* h = MakeTarget();
    GameObject* go = h->gameObject();
    static constexpr Name kDamage("Damage");
    const auto t = benchratio::Compare([&](int) { go->SendMessage(kDamage, 1.0f); },
                                       [&](int) {
                                         h->Damage(1.0f);
                                         benchmark::ClobberMemory();
                                       },
                                       200000);
    benchratio::Print("message", t);
  }
}
BENCHMARK(BM_RatioMessage)->Iterations(1);

// A routine resumption against resuming the same bare coroutine by hand.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> h;
};
Bare BareLoop(long* ticks) {
  for (;;) {
    ++*ticks;
    co_await std::suspend_always{};
  }
}

void BM_RatioRoutine(benchmark::State& state) {
  for (auto _ : state) {
    const int n = 2000;
    Runtime rt;
    for (int i = 0; i < n; ++i) {
      auto* t = GameObject::Create("T")->AddComponent<Ticker>();
      t->StartCoroutine(t->Loop());
    }
    std::vector<long> ticks(n);
    std::vector<Bare> bare;
    for (int i = 0; i < n; ++i)
      bare.push_back(BareLoop(&ticks[static_cast<std::size_t>(i)]));
    // Each frame resumes every routine once; the frame's other steps are nearly empty.
    auto t = benchratio::Compare([&](int) { rt.Tick(1.0f / 60.0f); },
                                 [&](int) {
                                   for (auto& b : bare)
                                     b.h.resume();
                                 },
                                 200);
    for (auto& b : bare)
      b.h.destroy();
    for (benchratio::Timing* side : {&t.engine, &t.raw}) {
      side->best /= n;
      side->median /= n;
    }
    benchratio::Print("routine", t);
  }
}
BENCHMARK(BM_RatioRoutine)->Iterations(1);

// Store writes: a frame writes 20 keys and commits; raw SQLite does the same upserts in one
// transaction with a prepared statement, on a file with the same settings. Both files are open
// at once and take turns, so the disk's own flushes fall on either side alike.
void BM_RatioStore(benchmark::State& state) {
  for (auto _ : state) {
    auto dir = std::filesystem::temp_directory_path() /
               ("drovane-bench-store-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i)
      keys.push_back("Weapon" + std::to_string(i) + "Ammo");

    benchratio::Side t;
    {
      PrefsStore store;
      store.Open(dir / "prefs.db");
      sqlite3* db = nullptr;
      sqlite3_open((dir / "raw.db").c_str(), &db);
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                   "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)",
                   nullptr, nullptr, nullptr);
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db,
                         "INSERT INTO prefs (key, kind, value) VALUES (?1, 'int', ?2) ON "
                         "CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &st, nullptr);
      t = benchratio::Compare(
          [&](int frame) {
            for (std::size_t k = 0; k < keys.size(); ++k)
              store.SetInt(keys[k], frame * 31 + static_cast<int>(k));
            store.Commit();
          },
          [&](int frame) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (std::size_t k = 0; k < keys.size(); ++k) {
              sqlite3_reset(st);
              sqlite3_bind_text(st, 1, keys[k].data(), static_cast<int>(keys[k].size()),
                                SQLITE_TRANSIENT);
              sqlite3_bind_int(st, 2, frame * 31 + static_cast<int>(k));
              sqlite3_step(st);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
          },
          25, 41);
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    std::filesystem::remove_all(dir);
    benchratio::Print("store", t);
  }
}
BENCHMARK(BM_RatioStore)->Iterations(1);

}  // namespace
