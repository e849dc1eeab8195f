#include "platform/SecretInput.h"

#include "platform/Prompter.h"

namespace {

class ВводЧерезПодсказчик final : public ВводСекрета {
public:
    std::optional<QString> спросить(const QString& prompt) override { return prompter().input(prompt); }
};

ВводЧерезПодсказчик поУмолчанию;
ВводСекрета* текущий = &поУмолчанию;

}  // namespace

ВводСекрета& вводСекрета() { return *текущий; }

void установитьВводСекрета(ВводСекрета* input) { текущий = input ? input : &поУмолчанию; }
