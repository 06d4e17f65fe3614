// The temporary files that the program's data is written through (the registry's values, the
// files the program writes) carry the name of the copy that writes them, "<host>.<pid>", so a
// start can tell another copy's write still in flight (another login on the same home, on this
// machine or on another) from what a copy that was killed while writing left behind.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace wince {

// "<host>.<pid>" of this process; every character of the host name but a letter, a digit or
// "-" is written as "_", so the tag holds exactly one ".".
std::string copyTag();

// copyTag(), "." and a number that no earlier call in this process answered: the part of a
// temporary file's name after its prefix.
std::string newTemporaryTag();

// Whether the temporary file whose name goes on, after its own prefix, with `tagged` (a copy's
// tag, then "." and anything or nothing) was left by a copy that no longer runs: its tag names
// this host and a process that is gone, or the file was last changed more than an hour ago. A
// name without a tag of this host goes by its age alone.
bool isLeftBehind(std::string_view tagged, const struct stat& status);

}  // namespace wince
