// What the benchmarks share: a refusal to report figures without the historic pages, and the
// instructions a stretch of work took where the machine can count them.
#pragma once

#include <cstdint>
#include <string>

namespace kvd::bench {

// Runs the benchmarks of the program; a corpus that is missing or empty ends it with a message
// and exit code 1 instead of figures of nothing.
int RunWithCorpus(int argc, char** argv, const std::string& corpus, bool present);

// User-space instructions retired by this process from Start to Stop, read from the processor's
// counter; Available is false where the kernel offers none (many virtual machines), and the
// figure is then left to callgrind.
class InstructionCounter {
public:
    InstructionCounter();
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;
    bool Available() const { return fd_ >= 0; }
    void Start();
    uint64_t Stop();

private:
    int fd_ = -1;
};

}  // namespace kvd::bench
