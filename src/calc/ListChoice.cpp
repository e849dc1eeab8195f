/*
 * Fallback for the list choice service: it reports itself unavailable and answers every request as
 * if the user had cancelled.
 */
#include "calc/ListChoice.h"

namespace {

class НетВыбора final : public ВыборИзСписка {
public:
    std::optional<ЗапросВыбора::Пункт> выбрать(const ЗапросВыбора&) override { return std::nullopt; }
    bool доступен() const override { return false; }
};

НетВыбора нетВыбора;

}  // namespace

template <>
ВыборИзСписка& Service<ВыборИзСписка>::fallback() { return нетВыбора; }
