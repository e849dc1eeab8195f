#include "subdoc/PlanRequestNumbers.h"

НомераЗапросовПлана& номераЗапросовПлана() {
    static НомераЗапросовПлана номера;
    return номера;
}
