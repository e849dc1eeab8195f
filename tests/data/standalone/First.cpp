// The first file of its batch: the batch's compile sees its errors but not what it gives alone
// under the batch's command; an unused variable shows that the pass compiles it too.
#include <string>
#include <vector>

std::vector<std::string> первые() {
    int неиспользуемая = 0;
    return {};
}
