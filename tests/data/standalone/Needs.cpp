// Uses std::vector without including <vector>: only an earlier file of its batch does.
std::vector<int> нужные() { return {1, 2}; }
