// The first file of its batch: a build compiles it alone, so it is left to the build (and lacks
// <vector> here to show that the pass does not compile it).
#include <string>

std::vector<std::string> первые() { return {}; }
