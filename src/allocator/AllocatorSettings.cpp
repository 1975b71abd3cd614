// jemalloc's settings for the programs, read by the allocator when the process starts (the
// MALLOC_CONF environment variable still wins). Freed pages go back to the system after a
// quarter of a second instead of ten seconds, which keeps a search's peak memory near what it
// uses.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "dirty_decay_ms:250,muzzy_decay_ms:0";
}
