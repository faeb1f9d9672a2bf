// The options every fuzz target runs with unless its command line gives them,
// so that a plain "fuzz_NAME CORPUS" runs as the test does. Leaks are not
// checked after each input: the targets keep caches (profiles, glyphs, the
// access table) from input to input, which the check takes for leaks, and it
// then runs after nearly every input. Where the build names a bound
// (KVD_FUZZ_MAX_LEN), inputs stay within it: an input's cost grows with its
// length, and the format reaches nothing new beyond it.
#include <vector>

namespace {

char g_noLeaks[] = "-detect_leaks=0";
#ifdef KVD_FUZZ_MAX_LEN
char g_maxLen[] = "-max_len=" KVD_FUZZ_MAX_LEN;
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // libFuzzer reads its options after this returns and a later one wins, so
    // the defaults go first and the command line overrides them.
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    if (args.empty()) return 0;
    args.insert(args.begin() + 1, g_noLeaks);
#ifdef KVD_FUZZ_MAX_LEN
    args.insert(args.begin() + 2, g_maxLen);
#endif
    args.push_back(nullptr);
    *argc = int(args.size() - 1);
    *argv = args.data();
    return 0;
}
