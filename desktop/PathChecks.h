#pragma once
#include <string>

namespace desktop {

// The host's files are checked before the first frame, so a run never plays
// to its end only to find it cannot keep what it made. Each check gives ""
// when the path can be used, else a sentence saying why not.

// A file the run will write (a screenshot, a trace): its folder exists and
// takes new files, or the file exists and can be written. An existing file
// is left as it is.
std::string outputFileProblem(const std::string& path);

// The folder for saved values and pictures, made (with its parents) when
// missing: it is a folder and takes new files.
std::string writableFolderProblem(const std::string& dir);

}  // namespace desktop
