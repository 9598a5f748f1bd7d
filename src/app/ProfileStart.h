#pragma once

#include "app/CommandLine.h"
#include "terminal/ProfileFile.h"

#include <optional>
#include <string>
#include <vector>

// The profiles the command line's @NAME and the connect prompt may name.
struct ProfileBook {
    std::string File;                // where they were read from, for messages
    std::vector<Profile> Profiles;   // none when the file has a fault
    std::string Fault;               // the file's fault as one line (ProfileFaultLine); empty: none
};

// The keys a profile may hold besides its answer: the options' long names.
std::vector<std::string> ProfileKeys();

// The profiles read, each checked as the command line checks its options: a
// value the command line would refuse (alone or with the profile's others)
// is the file's fault at its line, and a file with a fault holds no profiles.
ProfileBook CheckedProfileBook(std::string file, ProfileFileRead read, PortEnumerator& ports);

// The file ProfileFileName in folder (nothing: no profiles), read and checked.
ProfileBook ReadProfileBook(const std::optional<std::string>& folder, PortEnumerator& ports);

// A command line read (ReadCommandLine) read again with the profile it names
// under its own arguments, which win: an option given on both takes the
// command line's value, and its PORT:BAUD the profile's answer's place. A
// profile the book does not hold sets fault (ProfileAnswerFault) and leaves
// the command line as it is.
CommandLine WithProfile(CommandLine read, const QStringList& arguments, const std::string& environmentAnswer,
                        PortEnumerator& ports, const ProfileBook& book, std::string& fault);

// What is wrong with taking the answer of the profile name: the book's own
// fault when it has one, no such profile, or none without an answer; empty when nothing is.
std::string ProfileAnswerFault(const ProfileBook& book, std::string_view name);
