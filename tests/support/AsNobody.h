#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

// While it lives, a test run as root acts as nobody (user and group, with no
// other groups), whom permissions hold back as they hold any user: root
// passes every check of the mode bits, and its group owns root's files. A
// test run as another user goes on as that user.
class AsNobody {
public:
    static constexpr uid_t Nobody = 65534;
    static constexpr gid_t NoGroup = 65534;

    AsNobody() : Root(::geteuid() == 0)
    {
        if (!Root)
            return;
        const int count = ::getgroups(0, nullptr);
        Groups.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        if (::getgroups(static_cast<int>(Groups.size()), Groups.data()) != count)
            Groups.clear();
        Group = ::getegid();
        static_cast<void>(::setgroups(0, nullptr) == 0 && ::setegid(NoGroup) == 0 && ::seteuid(Nobody) == 0);
    }
    ~AsNobody()
    {
        if (!Root)
            return;
        static_cast<void>(::seteuid(0));
        static_cast<void>(::setegid(Group));
        static_cast<void>(::setgroups(Groups.size(), Groups.data()));
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

    // Whether the test now runs as a user whom permissions hold back.
    bool Restricted() const { return ::geteuid() != 0; }

private:
    bool Root;
    std::vector<gid_t> Groups;
    gid_t Group = 0;
};
