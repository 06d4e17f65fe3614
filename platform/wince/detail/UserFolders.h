// The user's folders that the stand-ins keep the program's own data in, after the XDG base
// directory rules (a variable that is unset, empty or not an absolute path is ignored).
#pragma once

#include <string>

namespace wince {

// $XDG_DATA_HOME/sunnybeads, else ~/.local/share/sunnybeads: the files the program writes.
// Empty when no home folder is known.
std::string dataFolder();

// $XDG_CONFIG_HOME/sunnybeads, else ~/.config/sunnybeads: the registry lives below it.
std::string configFolder();

// $XDG_CACHE_HOME/sunnybeads, else ~/.cache/sunnybeads: the last place for the guard against a
// second copy (see InstanceLock.h).
std::string cacheFolder();

}  // namespace wince
