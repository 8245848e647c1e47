// Writes preferences into the store given on the command line.
//   store_crash_writer FILE loop   continues the counter "n" from the store and, forever, writes
//                                  "s.<n>" = "value <n>" then "n" = n, printing n once both are set.
//   store_crash_writer FILE once   writes one value of each kind and exits.
#include "engine/store/SqliteStore.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    Loom::SqliteStore store(argv[1]);
    const std::string_view mode = argv[2];
    if (mode == "once") {
        store.SetInt("int", 42);
        store.SetFloat("float", 2.5f);
        store.SetString("string", "written by another process");
        return 0;
    }
    if (mode != "loop")
        return 2;
    for (int n = store.GetInt("n", 0) + 1;; ++n) {
        store.SetString("s." + std::to_string(n), "value " + std::to_string(n));
        store.SetInt("n", n);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
