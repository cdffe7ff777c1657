#pragma once
#include <string>

// The learner's data folder: ${XDG_DATA_HOME:-$HOME/.local/share}/orvanta,
// where a relative XDG_DATA_HOME is ignored, as the XDG base directories
// are meant to be read. The path as given, for the walk.

// False with *refusal (the line after "run: ") when neither names an
// absolute folder; *said holds a line to say (the ignored XDG_DATA_HOME),
// else stays empty.
bool LaunchData_Path(std::string* path, std::string* said, std::string* refusal);
