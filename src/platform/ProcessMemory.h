#pragma once

namespace zentu {

// How the process's heap gives memory back.
class ProcessMemory {
public:
    ProcessMemory() = delete;

    // Start-up step, before the first thread starts: large blocks (decoded pictures, network
    // buffers) go back to the system when they are freed. GNU libc otherwise keeps them in
    // the heap of the thread that made them (the picture decoders' threads) after the
    // picture has moved to the graphics side; other systems' heaps already do this.
    static void returnLargeBlocksWhenFreed();
};

} // namespace zentu
