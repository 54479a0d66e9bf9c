/*
 * Runs write(0), write(1), ... for ever in a forked child and kills it with SIGKILL delayUs
 * microseconds after a byte on the pipe says write(0) has returned.
 */
#include "support/KilledWriter.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

bool killWriterAfterFirstWrite(const std::function<void(unsigned)>& write, unsigned delayUs)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    if (child == 0) {
        ::close(ready[0]);
        write(0);
        const char done = 1;
        (void)!::write(ready[1], &done, 1);
        ::close(ready[1]);
        for (unsigned n = 1;; ++n)
            write(n);
    }
    ::close(ready[1]);
    char done = 0;
    // End of file instead of the byte means the child ended before write(0) returned; it is still
    // killed and reaped.
    const bool wrote = ::read(ready[0], &done, 1) == 1;
    ::close(ready[0]);
    if (wrote)
        ::usleep(delayUs);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return wrote;
}
