// Writes the tables of the vector fast paths, computed with MPFR, as the
// headers of elementwise/vector/tables/:
//   make_tables DIRECTORY
// `cmake --build build --target vector_tables` runs it on the source tree's
// elementwise/vector/tables; vector_tables_test fails while a committed
// header differs from what this program writes.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/reference/vector_tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_tables DIRECTORY\n");
    return 2;
  }
  for (const vector_tables::Header& header : vector_tables::headers()) {
    const std::string path = std::string(argv[1]) + "/" + header.file;
    std::ofstream out(path, std::ios::binary);
    out << header.text;
    out.close();
    if (!out) {
      std::fprintf(stderr, "make_tables: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return 0;
}
