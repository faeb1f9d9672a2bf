/*
 * Guards the start of a benchmark program and wraps one kernel performance counter. The
 * constructor opens the counter stopped, Start zeroes and enables it, Stop disables and reads it;
 * after a failed open Start does nothing and Stop returns 0.
 */
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace kvd::bench {

int RunWithCorpus(int argc, char** argv, const std::string& corpus, bool present)
{
    if (!present) {
        std::fprintf(stderr, "%s: no pages in %s: the benchmark needs the historic pages\n", argv[0], corpus.c_str());
        return 1;
    }
    // Initialize takes the options it knows out of argv, so it has to run before the check for
    // unrecognized ones.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

InstructionCounter::InstructionCounter()
{
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    // Process 0 and processor -1 count the calling thread on whichever processor it runs.
    fd_ = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
}

InstructionCounter::~InstructionCounter()
{
    if (fd_ >= 0) close(fd_);
}

void InstructionCounter::Start()
{
    if (fd_ < 0) return;
    ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
}

uint64_t InstructionCounter::Stop()
{
    uint64_t count = 0;
    if (fd_ < 0) return 0;
    ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    if (read(fd_, &count, sizeof count) != ssize_t(sizeof count)) return 0;
    return count;
}

}  // namespace kvd::bench
