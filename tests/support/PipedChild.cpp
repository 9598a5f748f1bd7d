/*
 * Builds the argument list and spawns the program with one stream redirected into a pipe, whose
 * read end then belongs to the caller.
 */
#include "support/PipedChild.h"

#include <spawn.h>
#include <unistd.h>

extern char** environ;

PipedChild SpawnPiped(std::vector<std::string> words, int stream)
{
    PipedChild child;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return child;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // The pointers lead into words, a copy that lives until the spawn has returned; the null ends
    // the list.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], stream);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    if (::posix_spawn(&child.Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // Set even when the spawn failed, so the caller closes it in that case too.
    child.Output = pipeEnds[0];
    return child;
}
