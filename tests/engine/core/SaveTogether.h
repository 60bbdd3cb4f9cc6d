#pragma once
// Several programs saving to one data folder at the same moments: child processes (each with
// its own store, as two copies of the game have) run round after round in lockstep.

#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qe::test {

// Forks `writers` children; each calls save(writer, round) for round 0, 1, ... rounds - 1. All
// of them are released together at the start of a round and the next round starts once every
// one has answered. True if every child ran every round and every save returned true.
inline bool saveTogether(int writers, int rounds, const std::function<bool(int, int)>& save) {
    struct Child {
        pid_t pid;
        int go, done; // the parent's ends of the two pipes
    };
    std::vector<Child> children;
    bool ok = true;
    for (int writer = 0; writer < writers && ok; ++writer) {
        int go[2], done[2];
        if (::pipe(go) != 0) return false;
        if (::pipe(done) != 0) return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (const Child& earlier : children) { // theirs alone, so they see the end
                ::close(earlier.go);
                ::close(earlier.done);
            }
            bool saved = true;
            char byte = 0;
            for (int round = 0; round < rounds; ++round) {
                if (::read(go[0], &byte, 1) != 1) ::_exit(2);
                saved = save(writer, round) && saved;
                if (::write(done[1], &byte, 1) != 1) ::_exit(2);
            }
            ::_exit(saved ? 0 : 1);
        }
        ::close(go[0]);
        ::close(done[1]);
        children.push_back({pid, go[1], done[0]});
        ok = pid > 0;
    }
    char byte = 'g';
    for (int round = 0; round < rounds && ok; ++round) {
        for (const Child& child : children)
            ok = ::write(child.go, &byte, 1) == 1 && ok;
        for (const Child& child : children)
            ok = ::read(child.done, &byte, 1) == 1 && ok;
    }
    for (const Child& child : children) {
        ::close(child.go); // a child still waiting for a round ends
        ::close(child.done);
        int status = 0;
        ok = child.pid > 0 && ::waitpid(child.pid, &status, 0) == child.pid && WIFEXITED(status) &&
             WEXITSTATUS(status) == 0 && ok;
    }
    return ok && static_cast<int>(children.size()) == writers;
}

} // namespace qe::test
