// Damaged settings-store files thrown at the store: random bytes, and a good store file with
// bytes flipped, cut short or overwritten. Opening one never crashes and never loses the file:
// it is either kept where it was or set aside byte for byte; the read-only viewer never changes
// it; and an unchanged good file gives back every value it holds. Built as a libFuzzer target
// with clang (DROVANE_LIBFUZZER), and always as a seeded generator run for a count or a time.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/fuzz/FuzzMain.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "store fuzz: %s\n", what.c_str());
  std::abort();
}

// In memory where the system has a RAM disk: every open syncs the file, and a disk makes that
// the whole cost of a run.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("drovane-store-fuzz-" + std::to_string(::getpid()));
  }();
  return folder;
}

Bytes ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A store file as the game leaves it, made once: what the mutations start from.
const Bytes& GoodFile() {
  static const Bytes good = [] {
    // Every damaged file says so in the log; thousands of them would only slow the run.
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path file = Folder() / "prefs.db";
    {
      engine::PrefsStore store;
      if (!store.Open(file)) Fault("cannot make the good file");
      store.SetInt("haveCoins", 48000);
      store.SetFloat("ControllerSensitivity", 2.6f);
      store.SetString("PlayerName", "Soldier67402");
      for (int i = 0; i < 40; ++i)
        store.SetInt("Episode_" + std::to_string(i), i);
      store.Commit();
    }
    Bytes bytes = ReadAll(file);
    fs::remove_all(Folder());
    return bytes;
  }();
  return good;
}

void RunOne(const std::uint8_t* data, std::size_t size) {
  const Bytes& good = GoodFile();
  fs::remove_all(Folder());
  fs::create_directories(Folder());
  const fs::path file = Folder() / "prefs.db";
  WriteAll(file, data, size);
  const Bytes original(data, data + size);

  // The viewer looks without touching.
  engine::PrefsStore::Read(file);
  if (ReadAll(file) != original) Fault("the viewer changed the file");

  engine::PrefsStore store;
  store.Open(file);
  if (original == good) {
    if (store.GetInt("haveCoins") != 48000 || store.GetString("PlayerName") != "Soldier67402" ||
        store.GetInt("Episode_39") != 39)
      Fault("a good file lost its values");
  }
  store.GetFloat("ControllerSensitivity");
  store.SetInt("haveCoins", 1);
  store.Commit();
  store.Close();

  // Kept where it was, or set aside unchanged: never gone.
  if (const auto& aside = store.setAside()) {
    if (!fs::exists(*aside)) Fault("the damaged file was set aside and then lost");
    if (ReadAll(*aside) != original) Fault("the file set aside is not the player's file");
  } else if (!fs::exists(file)) {
    Fault("the file is gone");
  }
}

// Half the inputs are noise; the rest the good file with a few of its bytes changed.
void Make(std::mt19937_64& rng, Bytes& out) {
  const Bytes& good = GoodFile();
  switch (rng() % 4) {
    case 0:
      out.resize(rng() % 4096);
      for (auto& b : out)
        b = static_cast<std::uint8_t>(rng());
      return;
    case 1:  // a good file cut short
      out.assign(good.begin(), good.begin() + static_cast<long>(rng() % (good.size() + 1)));
      return;
    default: {  // bytes flipped or overwritten; now and then none, the good file itself
      out = good;
      const int changes = static_cast<int>(rng() % 9);
      for (int k = 0; k < changes; ++k) {
        std::uint8_t& b = out[rng() % out.size()];
        b = rng() % 2 ? static_cast<std::uint8_t>(b ^ (1u << (rng() % 8)))
                      : static_cast<std::uint8_t>(rng());
      }
      return;
    }
  }
}

}  // namespace

DROVANE_FUZZ_ENTRY(RunOne)

#ifndef DROVANE_LIBFUZZER
// drovane_store_fuzz [COUNT] [SECONDS] [SEED]
int main(int argc, char** argv) {
  const int code = fuzz::Drive(argc, argv, Make, RunOne);
  fs::remove_all(Folder());
  return code;
}
#endif
