#include "calc/ListChoice.h"

namespace {

class НетВыбора final : public ВыборИзСписка {
public:
    std::optional<ЗапросВыбора::Пункт> выбрать(const ЗапросВыбора&) override { return std::nullopt; }
    bool доступен() const override { return false; }
};

НетВыбора нетВыбора;
ВыборИзСписка* установленный = nullptr;

}  // namespace

ВыборИзСписка& выборИзСписка() { return установленный ? *установленный : нетВыбора; }

void установитьВыборИзСписка(ВыборИзСписка* choice) { установленный = choice; }
