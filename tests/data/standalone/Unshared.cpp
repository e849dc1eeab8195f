// Uses GoogleTest without including it, after files of its batch that include it and are compiled
// behind a shared header of it: it reaches only <string> alone, so it is compiled without one.
#include <string>

TEST(Без, Заголовка) { EXPECT_EQ(std::string("без").size(), 6u); }
