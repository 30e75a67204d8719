// Writes the fuzzer's seed corpus from the case files: every case call,
// in the byte form of tests/fuzz/call_encoding.h, as OUT/MODULE/HASH
// (the hash of the bytes, so a call that appears twice gives one seed).
//
//   make_fuzz_seeds OUT CASEFILE...
//
// OUT is emptied first. Each seed is decoded again and must give back the
// same call; a call the encoding cannot hold (more than 5 inputs, a size
// beyond its table) or that mexhost cannot read (a call only Octave runs)
// is listed and left out. Exit status 1 when a seed does not decode to its
// call.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/mexhost/case_file.h"
#include "host/mexhost/parser.h"
#include "tests/fuzz/call_encoding.h"

namespace {

using mexhost::Value;

bool sameValue(const Value& a, const Value& b) {
  if (a.classId != b.classId || a.dims != b.dims || a.isComplex != b.isComplex ||
      a.logicalMark != b.logicalMark || a.isSparse != b.isSparse || a.re != b.re || a.im != b.im ||
      a.jc != b.jc || a.ir != b.ir || a.cells.size() != b.cells.size())
    return false;
  for (size_t k = 0; k < a.cells.size(); ++k)
    if (!sameValue(a.cells[k], b.cells[k])) return false;
  return true;
}

bool sameCall(const fuzzcall::Call& a, const fuzzcall::Call& b) {
  if (a.module != b.module || a.outputs != b.outputs || a.inputs.size() != b.inputs.size()) return false;
  for (size_t k = 0; k < a.inputs.size(); ++k)
    if (!sameValue(a.inputs[k], b.inputs[k])) return false;
  return true;
}

std::string hashName(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  for (uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_fuzz_seeds OUT CASEFILE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);

  int errors = 0;
  size_t skipped = 0;
  std::set<std::string> modules, seeds;
  for (int f = 2; f < argc; ++f) {
    std::ifstream in(argv[f]);
    if (!in) {
      std::cerr << argv[f] << ": cannot be read\n";
      return 2;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string where = std::string(argv[f]) + ":" + std::to_string(number);
      fuzzcall::Call call;
      try {
        const std::optional<mexhost::TestCase> testCase = mexhost::parseCaseLine(line);
        if (!testCase) continue;
        const mexhost::ParsedCall parsed = mexhost::parseCall(testCase->callText);
        call.module = parsed.module;
        call.outputs = int(parsed.outputNames.size());
        call.inputs = parsed.arguments;
      } catch (const std::exception& e) {
        std::cout << where << ": left out: " << e.what() << "\n";
        ++skipped;
        continue;
      }
      std::vector<uint8_t> bytes;
      std::string reason;
      if (!fuzzcall::encode(call, bytes, reason)) {
        std::cout << where << ": left out: " << reason << "\n";
        ++skipped;
        continue;
      }
      const fuzzcall::Call back = fuzzcall::decode(bytes.data(), bytes.size(), {call.module});
      if (!sameCall(call, back)) {
        std::cerr << where << ": the seed does not decode to its call\n";
        ++errors;
        continue;
      }
      const std::filesystem::path dir = out / call.module;
      std::filesystem::create_directories(dir);
      const std::string name = hashName(bytes);
      std::ofstream seed(dir / name, std::ios::binary);
      seed.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      modules.insert(call.module);
      seeds.insert(call.module + "/" + name);
    }
  }
  std::cout << seeds.size() << " seeds for " << modules.size() << " modules, " << skipped << " calls left out\n";
  return errors == 0 ? 0 : 1;
}
