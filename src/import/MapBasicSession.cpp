/*
 * Keeps one replaceable session factory for the whole program; while none is set, creating a
 * session gives null.
 */
#include "import/MapBasicSession.h"

namespace {

ФабрикаСеансовMapBasic& фабрика() {
    static ФабрикаСеансовMapBasic factory;
    return factory;
}

}  // namespace

std::unique_ptr<СеансMapBasic> СоздатьСеансMapBasic() {
    return фабрика() ? фабрика()() : nullptr;
}

void УстановитьФабрикуСеансовMapBasic(ФабрикаСеансовMapBasic factory) { фабрика() = std::move(factory); }
