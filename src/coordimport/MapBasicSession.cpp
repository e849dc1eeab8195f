/*
 * Creates a MapBasic session through the installed factory, or returns null without one.
 */
#include "coordimport/MapBasicSession.h"

std::unique_ptr<СеансMapBasic> СоздатьСеансMapBasic() {
    const ФабрикаСеансовMapBasic* factory = Service<ФабрикаСеансовMapBasic>::installed();
    return factory && *factory ? (*factory)() : nullptr;
}
