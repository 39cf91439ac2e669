#pragma once
#include <string>
#include <vector>

// The suite's stroked font files live in <prefix>/share/pcsuite/bgi when installed and
// in <build>/bgi in the build tree. A program finds them from its own executable, so an
// installed prefix can be moved; VPC_BGI_DIR still overrides whatever initgraph is given.

// A program of one's own built against the installed package gets the package's font
// directory as PCSUITE_INSTALLED_BGI_DIR.
#ifndef PCSUITE_INSTALLED_BGI_DIR
#define PCSUITE_INSTALLED_BGI_DIR "."
#endif

namespace pc {

// The first of the candidates (each relative to the directory holding executable, or
// absolute) that is an existing directory; empty when none is.
std::string firstDirectoryBeside(const std::string& executable, const std::vector<std::string>& candidates);

// The driver directory a graphics program passes to initgraph: the suite's fonts found
// beside the running executable (a program in <prefix>/libexec/pcsuite or <prefix>/bin,
// or in the build tree's bin), else fallback.
const char* suiteDriverDirectory(const char* fallback = PCSUITE_INSTALLED_BGI_DIR);

}  // namespace pc
