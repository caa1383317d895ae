// Builds and encodes the largest page COUNT times, for counting the
// instructions of one page under callgrind (bench/page_instructions.sh).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/largest_page.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    const html::PageDescription page = bench::LargestPage();
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) bytes += html::BuildPage(page).size();
    std::printf("%zu bytes\n", bytes);
}
