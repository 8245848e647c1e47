/* Loaded into the game with LD_PRELOAD by scripts/memory-run.sh --heap: twice a second a thread of
 * its own writes what the C library's allocator holds (mallinfo2) next to the resident memory, so a
 * long session shows whether resident memory that grows is memory in use or free space kept inside
 * the allocator's heap.
 *
 *   gcc -O2 -shared -fPIC -o heap-sampler.so scripts/heap-sampler.c -lpthread
 *   HEAP_SAMPLES=FILE LD_PRELOAD=./heap-sampler.so build/app/loom ...
 *
 * Each line of FILE.PID: seconds since start, resident bytes, the main heap's size (arena), bytes in
 * use in it, free bytes kept in it, bytes in separately mapped blocks. */
#define _GNU_SOURCE
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void* sample(void* unused) {
    (void)unused;
    const char* base = getenv("HEAP_SAMPLES");
    char path[4096];
    snprintf(path, sizeof path, "%s.%d", base, (int)getpid());
    FILE* out = fopen(path, "w");
    if (out == NULL)
        return NULL;
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const long page = sysconf(_SC_PAGESIZE);
    for (;;) {
        const struct mallinfo2 m = mallinfo2();
        long pages = 0, resident = 0;
        FILE* statm = fopen("/proc/self/statm", "r");
        if (statm != NULL) {
            if (fscanf(statm, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            fclose(statm);
        }
        clock_gettime(CLOCK_MONOTONIC, &now);
        fprintf(out, "%.2f %ld %zu %zu %zu %zu\n",
                (double)(now.tv_sec - start.tv_sec) + (double)(now.tv_nsec - start.tv_nsec) / 1e9,
                resident * page, m.arena, m.uordblks, m.fordblks, m.hblkhd);
        fflush(out);
        usleep(500000);
    }
    return NULL;
}

__attribute__((constructor)) static void start_sampling(void) {
    if (getenv("HEAP_SAMPLES") == NULL)
        return;
    pthread_t thread;
    if (pthread_create(&thread, NULL, sample, NULL) == 0)
        pthread_detach(thread);
}
